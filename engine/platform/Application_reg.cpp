#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "engine/reflect/ClassBuilder.h"

namespace lumora::engine {
namespace {

// The static script surface reads the live engine.
Engine& Live() {
    Engine* e = Engine::Current();
    if (!e) throw ReflectError("no engine is running");
    return *e;
}
Application& App() {
    return Live().application();
}
Screen& Scr() {
    return Live().screen();
}

struct ApplicationTag {};

struct ScreenTag {};

struct SystemInfoTag {};

}  // namespace

void RegisterApplicationClasses() {
    ClassRegistrar<ApplicationTag> appReg{
        "Application", [](auto& c) {
            c.Static();
            c.StaticProperty("platform", [] { return static_cast<int>(App().platform()); });
            c.StaticProperty("isEditor", [] { return App().isEditor(); });
            c.StaticProperty("isMobilePlatform", [] { return App().isMobilePlatform(); });
            c.StaticProperty("isPlaying", [] { return App().isPlaying(); });
            c.StaticProperty("dataPath", [] { return App().dataPath(); });
            c.StaticProperty("persistentDataPath", [] { return App().persistentDataPath(); });
            c.StaticProperty("streamingAssetsPath", [] { return App().streamingAssetsPath(); });
            c.StaticProperty("temporaryCachePath", [] { return App().temporaryCachePath(); });
            c.StaticProperty("systemLanguage",
                             [] { return static_cast<int>(App().systemLanguage()); });
            c.StaticProperty("internetReachability",
                             [] { return static_cast<int>(App().internetReachability()); });
            c.StaticProperty(
                "targetFrameRate", [] { return App().targetFrameRate(); },
                [](int fps) {
                    App().setTargetFrameRate(fps);
                    Live().setTargetFrameRate(fps);
                });
            c.StaticProperty("productName", [] { return App().productName(); });
            c.StaticProperty("companyName", [] { return App().companyName(); });
            c.StaticProperty("version", [] { return App().version(); });
            c.StaticProperty("identifier", [] { return App().identifier(); });
            c.StaticMethod("OpenURL", [](const std::string& url) { App().OpenURL(url); });
            c.StaticMethod("Quit", [] { App().Quit(); });
            c.StaticMethod("Quit", [](int code) { App().Quit(code); });
        }};

    ClassRegistrar<ScreenTag> screenReg{
        "Screen", [](auto& c) {
            c.Static();
            c.StaticProperty("width", [] { return Scr().width(); });
            c.StaticProperty("height", [] { return Scr().height(); });
            c.StaticProperty("dpi", [] { return Scr().dpi(); });
            c.StaticProperty(
                "fullScreen", [] { return Scr().fullScreen(); },
                [](bool on) { Scr().setFullScreen(on); });
            c.StaticProperty(
                "orientation", [] { return static_cast<int>(Scr().orientation()); },
                [](int o) { Scr().setOrientation(static_cast<ScreenOrientation>(o)); });
            c.StaticProperty(
                "sleepTimeout", [] { return Scr().sleepTimeout(); },
                [](int t) { Scr().setSleepTimeout(t); });
            c.StaticMethod("SetResolution",
                           [](int w, int h, bool full) { Scr().SetResolution(w, h, full); });
        }};

    ClassRegistrar<SystemInfoTag> systemInfoReg{
        "SystemInfo", [](auto& c) {
            c.Static();
            c.StaticProperty("deviceUniqueIdentifier",
                             [] { return Live().systemInfo().deviceUniqueIdentifier(); });
            c.StaticProperty("deviceModel", [] { return Live().systemInfo().deviceModel(); });
            c.StaticProperty("deviceName", [] { return Live().systemInfo().deviceName(); });
            c.StaticProperty("operatingSystem",
                             [] { return Live().systemInfo().operatingSystem(); });
            c.StaticProperty("processorCount", [] { return Live().systemInfo().processorCount(); });
            c.StaticProperty("systemMemorySize",
                             [] { return Live().systemInfo().systemMemorySize(); });
        }};

    EnumRegistrar reachability{"NetworkReachability",
                               {{"NotReachable", 0},
                                {"ReachableViaCarrierDataNetwork", 1},
                                {"ReachableViaLocalAreaNetwork", 2}}};
}

}  // namespace lumora::engine
