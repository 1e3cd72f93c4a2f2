#include "engine/core/Engine.h"
#include "engine/log/LogMessageStream.h"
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
            c.Static().Doc("The running application: platform, folders, frame rate and quitting");
            c.StaticEvent(
                 "logMessageReceived",
                 [](const std::shared_ptr<ScriptFunction>& f) {
                     Live().logMessages().AddScript(f);
                 },
                 [](const std::shared_ptr<ScriptFunction>& f) {
                     Live().logMessages().RemoveScript(f);
                 })
                .Doc("Every console message (text, stack trace, LogType), on the main thread",
                     {"condition", "stackTrace", "type"});
            c.StaticProperty("platform", [] {
                 return static_cast<int>(App().platform());
             }).Doc("The platform it runs on, as a RuntimePlatform number");
            c.StaticProperty("isEditor", [] {
                 return App().isEditor();
             }).Doc("Whether it runs in the editor profile");
            c.StaticProperty("isMobilePlatform", [] {
                 return App().isMobilePlatform();
             }).Doc("Whether the platform is a phone or tablet");
            c.StaticProperty("isPlaying", [] {
                 return App().isPlaying();
             }).Doc("Whether the player is running");
            c.StaticProperty("dataPath", [] {
                 return App().dataPath();
             }).Doc("The folder of the application's own data");
            c.StaticProperty("persistentDataPath", [] {
                 return App().persistentDataPath();
             }).Doc("The writable folder kept between runs (downloads, saved files)");
            c.StaticProperty("streamingAssetsPath", [] {
                 return App().streamingAssetsPath();
             }).Doc("The read-only folder of files shipped with the application");
            c.StaticProperty("temporaryCachePath", [] {
                 return App().temporaryCachePath();
             }).Doc("A writable folder for files that may be cleared");
            c.StaticProperty("systemLanguage", [] {
                 return static_cast<int>(App().systemLanguage());
             }).Doc("The device's language, as a SystemLanguage number");
            c.StaticProperty("internetReachability", [] {
                 return static_cast<int>(App().internetReachability());
             }).Doc("How the device reaches the network, as a NetworkReachability value");
            c.StaticProperty(
                 "targetFrameRate", [] { return App().targetFrameRate(); },
                 [](int fps) {
                     App().setTargetFrameRate(fps);
                     Live().setTargetFrameRate(fps);
                 })
                .Doc("The frames per second the loop aims for");
            c.StaticProperty("productName", [] {
                 return App().productName();
             }).Doc("The product's name");
            c.StaticProperty("companyName", [] {
                 return App().companyName();
             }).Doc("The company's name");
            c.StaticProperty("version", [] {
                 return App().version();
             }).Doc("The application's version text");
            c.StaticProperty("identifier", [] {
                 return App().identifier();
             }).Doc("The application's bundle identifier");
            c.StaticMethod("OpenURL", [](const std::string& url) {
                 App().OpenURL(url);
             }).Doc("Opens an address in the device's browser", {"url"});
            c.StaticMethod("Quit", [] {
                 App().Quit();
             }).Doc("Quits the application (ignored in the editor)");
            c.StaticMethod("Quit", [](int code) { App().Quit(code); })
                .Doc("Quits the application with this exit code (ignored in the editor)",
                     {"exitCode"});
        }};

    ClassRegistrar<ScreenTag> screenReg{
        "Screen", [](auto& c) {
            c.Static().Doc("The display: size, density, orientation and sleep");
            c.StaticProperty("width", [] {
                 return Scr().width();
             }).Doc("The screen's width in pixels");
            c.StaticProperty("height", [] {
                 return Scr().height();
             }).Doc("The screen's height in pixels");
            c.StaticProperty("dpi", [] {
                 return Scr().dpi();
             }).Doc("The screen's pixel density in dots per inch");
            c.StaticProperty(
                 "fullScreen", [] { return Scr().fullScreen(); },
                 [](bool on) { Scr().setFullScreen(on); })
                .Doc("Whether the window fills the screen");
            c.StaticProperty(
                 "orientation", [] { return static_cast<int>(Scr().orientation()); },
                 [](int o) { Scr().setOrientation(static_cast<ScreenOrientation>(o)); })
                .Doc("The screen's orientation, as a ScreenOrientation number");
            c.StaticProperty(
                 "sleepTimeout", [] { return Scr().sleepTimeout(); },
                 [](int t) { Scr().setSleepTimeout(t); })
                .Doc("Seconds before the screen sleeps; -1 never, -2 the system setting");
            c.StaticMethod("SetResolution",
                           [](int w, int h, bool full) { Scr().SetResolution(w, h, full); })
                .Doc("Sets the screen's size and full-screen mode",
                     {"width", "height", "fullScreen"});
        }};

    ClassRegistrar<SystemInfoTag> systemInfoReg{
        "SystemInfo", [](auto& c) {
            c.Static().Doc("The device: identifier, model, system and hardware");
            c.StaticProperty("deviceUniqueIdentifier", [] {
                 return Live().systemInfo().deviceUniqueIdentifier();
             }).Doc("An identifier unique to this device");
            c.StaticProperty("deviceModel", [] {
                 return Live().systemInfo().deviceModel();
             }).Doc("The device's model");
            c.StaticProperty("deviceName", [] {
                 return Live().systemInfo().deviceName();
             }).Doc("The device's user-given name");
            c.StaticProperty("operatingSystem", [] {
                 return Live().systemInfo().operatingSystem();
             }).Doc("The operating system and its version");
            c.StaticProperty("processorCount", [] {
                 return Live().systemInfo().processorCount();
             }).Doc("How many processors the device has");
            c.StaticProperty("systemMemorySize", [] {
                 return Live().systemInfo().systemMemorySize();
             }).Doc("The device's memory in megabytes");
        }};

    EnumRegistrar reachability{"NetworkReachability",
                               {{"NotReachable", 0},
                                {"ReachableViaCarrierDataNetwork", 1},
                                {"ReachableViaLocalAreaNetwork", 2}},
                               "How the device reaches the network"};
}

}  // namespace lumora::engine
