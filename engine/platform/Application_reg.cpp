/*
 * Describes three static classes, Application, Screen and SystemInfo, and the NetworkReachability
 * enum to the reflection layer. Each class registrar takes a name and a generic lambda that fills
 * in the builder it is handed. The accessors inside capture nothing: they receive the Engine as
 * their first argument and forward to its application(), screen() or systemInfo() object, so no
 * state lives here. Enum values cross to scripts as plain ints, which makes the numbers in
 * PlatformTypes.h part of what a script can depend on.
 */
#include "engine/core/Engine.h"
#include "engine/log/LogMessageStream.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "engine/reflect/ClassBuilder.h"

namespace lumora::engine {
namespace {

// Empty tag types: the classes below have static members only, so there is no C++ object to wrap,
// and each registrar just needs a type of its own as template argument.
struct ApplicationTag {};

struct ScreenTag {};

struct SystemInfoTag {};

}  // namespace

// The registrars are locals and end with this call. The accessors must therefore keep capturing
// nothing from this scope and reach everything through the Engine argument.
void RegisterApplicationClasses() {
    ClassRegistrar<ApplicationTag> appReg{
        "Application", [](auto& c) {
            c.Static().Doc("The running application: platform, folders, frame rate and quitting");
            // The two lambdas are the add and remove sides of the event. The subscribers are held
            // by the engine's log message stream, not by Application, and removal is given a
            // script function just as adding is.
            c.StaticEvent(
                 "logMessageReceived",
                 [](Engine& eng, const std::shared_ptr<ScriptFunction>& f) {
                     eng.logMessages().AddScript(f);
                 },
                 [](Engine& eng, const std::shared_ptr<ScriptFunction>& f) {
                     eng.logMessages().RemoveScript(f);
                 })
                .Doc("Every console message (text, stack trace, LogType), on the main thread",
                     {"condition", "stackTrace", "type"});
            // The enum's values have gaps, so the int is an identifier and not a position: Android
            // arrives as 11 and LinuxPlayer as 13.
            c.StaticProperty("platform", [](Engine& eng) {
                 return static_cast<int>(eng.application().platform());
             }).Doc("The platform it runs on, as a RuntimePlatform number");
            c.StaticProperty("isEditor", [](Engine& eng) {
                 return eng.application().isEditor();
             }).Doc("Whether it runs in the editor profile");
            c.StaticProperty("isMobilePlatform", [](Engine& eng) {
                 return eng.application().isMobilePlatform();
             }).Doc("Whether the platform is a phone or tablet");
            // Constant true, because Application::isPlaying has no other answer.
            c.StaticProperty("isPlaying", [](Engine& eng) {
                 return eng.application().isPlaying();
             }).Doc("Whether the player is running");
            c.StaticProperty("dataPath", [](Engine& eng) {
                 return eng.application().dataPath();
             }).Doc("The folder of the application's own data");
            c.StaticProperty("persistentDataPath", [](Engine& eng) {
                 return eng.application().persistentDataPath();
             }).Doc("The writable folder kept between runs (downloads, saved files)");
            c.StaticProperty("streamingAssetsPath", [](Engine& eng) {
                 return eng.application().streamingAssetsPath();
             }).Doc("The read-only folder of files shipped with the application");
            c.StaticProperty("temporaryCachePath", [](Engine& eng) {
                 return eng.application().temporaryCachePath();
             }).Doc("A writable folder for files that may be cleared");
            // SystemLanguage is numbered by declaration order, so English is 10 and
            // ChineseSimplified 40. Inserting a language in the middle of the enum would shift the
            // numbers scripts see for all later ones.
            c.StaticProperty("systemLanguage", [](Engine& eng) {
                 return static_cast<int>(eng.application().systemLanguage());
             }).Doc("The device's language, as a SystemLanguage number");
            // Asks Application instead of reading the profile's field, since the value may be
            // measured and not forced. The ints match the names registered at the end of this
            // function.
            c.StaticProperty("internetReachability", [](Engine& eng) {
                 return static_cast<int>(eng.application().internetReachability());
             }).Doc("How the device reaches the network, as a NetworkReachability value");
            c.StaticProperty(
                 "targetFrameRate", [](Engine& eng) { return eng.application().targetFrameRate(); },
                 [](Engine& eng, int fps) {
                     // The rate has to go to two places. Application stores it in the profile,
                     // which is what the getter above reads back; the second call tells the engine
                     // itself. Without the first a script would read its old value, without the
                     // second the engine would not hear of the change.
                     eng.application().setTargetFrameRate(fps);
                     eng.setTargetFrameRate(fps);
                 })
                .Doc("The frames per second the loop aims for");
            c.StaticProperty("productName", [](Engine& eng) {
                 return eng.application().productName();
             }).Doc("The product's name");
            c.StaticProperty("companyName", [](Engine& eng) {
                 return eng.application().companyName();
             }).Doc("The company's name");
            c.StaticProperty("version", [](Engine& eng) {
                 return eng.application().version();
             }).Doc("The application's version text");
            c.StaticProperty("identifier", [](Engine& eng) {
                 return eng.application().identifier();
             }).Doc("The application's bundle identifier");
            // Whether a browser opens depends on the handler installed in Application; the URL is
            // recorded either way.
            c.StaticMethod("OpenURL", [](Engine& eng, const std::string& url) {
                 eng.application().OpenURL(url);
             }).Doc("Opens an address in the device's browser", {"url"});
            // Quit is registered twice because a lambda does not carry over the default argument
            // of Application::Quit. This form takes no argument and ends up with exit code 0; the
            // next one passes the script's code on.
            c.StaticMethod("Quit", [](Engine& eng) {
                 eng.application().Quit();
             }).Doc("Quits the application (ignored in the editor)");
            c.StaticMethod("Quit", [](Engine& eng, int code) { eng.application().Quit(code); })
                .Doc("Quits the application with this exit code (ignored in the editor)",
                     {"exitCode"});
        }};

    ClassRegistrar<ScreenTag> screenReg{
        "Screen", [](auto& c) {
            c.Static().Doc("The display: size, density, orientation and sleep");
            c.StaticProperty("width", [](Engine& eng) {
                 return eng.screen().width();
             }).Doc("The screen's width in pixels");
            c.StaticProperty("height", [](Engine& eng) {
                 return eng.screen().height();
             }).Doc("The screen's height in pixels");
            c.StaticProperty("dpi", [](Engine& eng) {
                 return eng.screen().dpi();
             }).Doc("The screen's pixel density in dots per inch");
            // The setter changes the flag alone. Width and height stay as they are; SetResolution
            // is the call that sets all three together.
            c.StaticProperty(
                 "fullScreen", [](Engine& eng) { return eng.screen().fullScreen(); },
                 [](Engine& eng, bool on) { eng.screen().setFullScreen(on); })
                .Doc("Whether the window fills the screen");
            // On Android and iPhone the setter can also swap width and height, so a script should
            // read the size again afterwards: 1920x1080 set to Portrait (1) becomes 1080x1920.
            c.StaticProperty(
                 "orientation",
                 [](Engine& eng) { return static_cast<int>(eng.screen().orientation()); },
                 [](Engine& eng, int o) {
                     eng.screen().setOrientation(static_cast<ScreenOrientation>(o));
                 })
                .Doc("The screen's orientation, as a ScreenOrientation number");
            c.StaticProperty(
                 "sleepTimeout", [](Engine& eng) { return eng.screen().sleepTimeout(); },
                 [](Engine& eng, int t) { eng.screen().setSleepTimeout(t); })
                .Doc("Seconds before the screen sleeps; -1 never, -2 the system setting");
            // A width or height below 1 makes the whole call a no-op: SetResolution(0, 720, true)
            // leaves the full-screen flag unchanged too, and the script gets no return value to
            // tell.
            c.StaticMethod("SetResolution",
                           [](Engine& eng, int w, int h, bool full) {
                               eng.screen().SetResolution(w, h, full);
                           })
                .Doc("Sets the screen's size and full-screen mode",
                     {"width", "height", "fullScreen"});
        }};

    ClassRegistrar<SystemInfoTag> systemInfoReg{
        "SystemInfo", [](auto& c) {
            c.Static().Doc("The device: identifier, model, system and hardware");
            // Reading this can write: when the profile's identifier is empty, the first read
            // measures one and stores it there. operatingSystem below works the same way.
            c.StaticProperty("deviceUniqueIdentifier", [](Engine& eng) {
                 return eng.systemInfo().deviceUniqueIdentifier();
             }).Doc("An identifier unique to this device");
            c.StaticProperty("deviceModel", [](Engine& eng) {
                 return eng.systemInfo().deviceModel();
             }).Doc("The device's model");
            c.StaticProperty("deviceName", [](Engine& eng) {
                 return eng.systemInfo().deviceName();
             }).Doc("The device's user-given name");
            c.StaticProperty("operatingSystem", [](Engine& eng) {
                 return eng.systemInfo().operatingSystem();
             }).Doc("The operating system and its version");
            // At least 1, even when the hardware count is not known.
            c.StaticProperty("processorCount", [](Engine& eng) {
                 return eng.systemInfo().processorCount();
             }).Doc("How many processors the device has");
            // 0 means the size could not be determined, so a script should not take it for a very
            // small device.
            c.StaticProperty("systemMemorySize", [](Engine& eng) {
                 return eng.systemInfo().systemMemorySize();
             }).Doc("The device's memory in megabytes");
        }};

    // Gives scripts names for the ints that Application.internetReachability returns. The numbers
    // are written out by hand, so they must be kept equal to those of the C++ enum.
    EnumRegistrar reachability{"NetworkReachability",
                               {{"NotReachable", 0},
                                {"ReachableViaCarrierDataNetwork", 1},
                                {"ReachableViaLocalAreaNetwork", 2}},
                               "How the device reaches the network"};
}

}  // namespace lumora::engine
