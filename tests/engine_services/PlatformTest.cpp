/*
 * Covers Application, Screen and SystemInfo, which are built on a PlatformProfile, and the
 * functions that parse or detect platform values. Application and Screen work on the caller's
 * profile, not on a copy: their setters show up in it, and a later change to it shows in their
 * getters. The profile must therefore outlive them. Device id and reachability can come either
 * from the profile or from measuring the machine.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"

using namespace lumora::engine;

// An editor does not count as mobile, and of the platforms listed just Android and IPhonePlayer
// do. WebGLPlayer and the desktop players are neither.
TEST(Application, PlatformFlagsFollowTheProfile) {
    struct Case {
        RuntimePlatform platform;
        bool editor, mobile;
    } cases[] = {
        {RuntimePlatform::Android, false, true},
        {RuntimePlatform::IPhonePlayer, false, true},
        {RuntimePlatform::WindowsPlayer, false, false},
        {RuntimePlatform::WindowsEditor, true, false},
        {RuntimePlatform::OSXEditor, true, false},
        {RuntimePlatform::OSXPlayer, false, false},
        {RuntimePlatform::WebGLPlayer, false, false},
        {RuntimePlatform::LinuxPlayer, false, false},
    };
    for (auto& c : cases) {
        PlatformProfile p;
        p.platform = c.platform;
        Application app(p);
        EXPECT_EQ(app.platform(), c.platform);
        EXPECT_EQ(app.isEditor(), c.editor) << RuntimePlatformName(c.platform);
        EXPECT_EQ(app.isMobilePlatform(), c.mobile) << RuntimePlatformName(c.platform);
    }
}

TEST(Application, FoldersLanguageAndFrameRateComeFromTheProfile) {
    PlatformProfile p = PlatformProfile::ForPlatform(RuntimePlatform::Android, "/tmp/dev/");
    p.systemLanguage = SystemLanguage::ChineseSimplified;
    Application app(p);
    EXPECT_EQ(app.persistentDataPath(), "/tmp/dev/files");
    EXPECT_EQ(app.streamingAssetsPath(), "file:///tmp/dev/assets");
    EXPECT_EQ(app.temporaryCachePath(), "/tmp/dev/cache");
    EXPECT_EQ(app.systemLanguage(), SystemLanguage::ChineseSimplified);
    // The profile starts with -1 as its frame rate; the setter below then writes 30 through to p
    // itself.
    EXPECT_EQ(app.targetFrameRate(), -1);
    app.setTargetFrameRate(30);
    EXPECT_EQ(p.targetFrameRate, 30);

    PlatformProfile ios = PlatformProfile::ForPlatform(RuntimePlatform::IPhonePlayer, "/r");
    EXPECT_EQ(ios.streamingAssetsPath, "/r/Data/Raw");
    PlatformProfile win = PlatformProfile::ForPlatform(RuntimePlatform::WindowsPlayer, "/w");
    EXPECT_EQ(win.dataPath, "/w/Data");
    EXPECT_EQ(win.streamingAssetsPath, "/w/Data/StreamingAssets");
}

// The value set by hand is returned until the profile asks for measuring, and from then on the
// measurement replaces the forced carrier value. Comparing with a second call of
// MeasureReachability keeps the test independent of the network the machine has, as long as that
// does not change between the two calls.
TEST(Application, ReachabilityIsForcedOrMeasured) {
    PlatformProfile p;
    Application app(p);
    EXPECT_EQ(app.internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    app.SetInternetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(app.internetReachability(), NetworkReachability::NotReachable);
    app.SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(app.internetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
    p.measureReachability = true;
    EXPECT_EQ(app.internetReachability(), MeasureReachability());
    EXPECT_EQ(static_cast<int>(NetworkReachability::ReachableViaLocalAreaNetwork), 2);
}

// The handlers take the place of a real browser and a real exit. The URL is both recorded and
// handed on. quitCode starts at -100, a value that Quit is not given here, so a 3 proves that the
// handler ran with the code.
TEST(Application, OpenURLAndQuitAreRecordedAndHandled) {
    PlatformProfile p;
    p.platform = RuntimePlatform::Android;
    Application app(p);
    std::vector<std::string> opened;
    int quitCode = -100;
    app.SetOpenURLHandler([&](const std::string& u) { opened.push_back(u); });
    app.SetQuitHandler([&](int code) { quitCode = code; });
    app.OpenURL("https://example.invalid/pay");
    app.Quit(3);
    EXPECT_EQ(app.openedURLs(), std::vector<std::string>{"https://example.invalid/pay"});
    EXPECT_EQ(opened, app.openedURLs());
    EXPECT_TRUE(app.quitRequested());
    EXPECT_EQ(app.exitCode(), 3);
    EXPECT_EQ(quitCode, 3);
}

// With an editor platform the request is recorded, but the quit handler is not called. Code that
// waits for the handler alone would not notice this request.
TEST(Application, EditorRecordsQuitButKeepsRunning) {
    PlatformProfile p;
    p.platform = RuntimePlatform::WindowsEditor;
    Application app(p);
    bool stopped = false;
    app.SetQuitHandler([&](int) { stopped = true; });
    app.Quit();
    EXPECT_TRUE(app.quitRequested());
    EXPECT_FALSE(stopped);
}

// SystemOpenURL is static and needs no profile; a refusal is the false it returns.
TEST(Application, SystemOpenerRefusesNonWebSchemes) {
    EXPECT_FALSE(Application::SystemOpenURL("file:///etc/passwd"));
    EXPECT_FALSE(Application::SystemOpenURL("; rm -rf /"));
}

// Tracks one Android screen from 1920x1080. Turning to Portrait swaps the two sides, and
// PortraitUpsideDown keeps them since the screen is upright already. A zero width makes
// SetResolution leave the size alone, so 1080 still holds before 800x600 is taken. The sleep
// timeout goes straight into the profile.
TEST(Screen, SizeOrientationAndSleepTimeout) {
    PlatformProfile p = PlatformProfile::ForPlatform(RuntimePlatform::Android, "/x");
    Screen s(p);
    EXPECT_EQ(s.width(), 1920);
    EXPECT_EQ(s.height(), 1080);
    s.setOrientation(ScreenOrientation::Portrait);
    EXPECT_EQ(s.orientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(s.width(), 1080);
    EXPECT_EQ(s.height(), 1920);
    s.setOrientation(ScreenOrientation::PortraitUpsideDown);
    EXPECT_EQ(s.width(), 1080);
    s.setSleepTimeout(SleepTimeout::NeverSleep);
    EXPECT_EQ(p.sleepTimeout, -1);
    s.SetResolution(0, 100, false);
    EXPECT_EQ(s.width(), 1080);
    s.SetResolution(800, 600, true);
    EXPECT_EQ(s.width(), 800);
    EXPECT_TRUE(s.fullScreen());

    PlatformProfile desk;
    Screen d(desk);
    d.setOrientation(ScreenOrientation::Portrait);
    EXPECT_EQ(d.width(), 1280);  // a desktop window does not rotate
}

// Without an id in the profile it is measured, as 40 lower-case hex digits that come out the same
// on a second measurement. An id set in the profile is returned as it stands and need not have
// that form.
TEST(SystemInfo, DeviceIdIsStableHexAndProfileWins) {
    PlatformProfile p;
    SystemInfo info(p);
    std::string id = info.deviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 40u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(SystemInfo::MeasureDeviceUniqueIdentifier(), id);
    PlatformProfile fixed;
    fixed.deviceUniqueIdentifier = "device-42";
    EXPECT_EQ(SystemInfo(fixed).deviceUniqueIdentifier(), "device-42");
    EXPECT_FALSE(info.operatingSystem().empty());
    EXPECT_GE(info.processorCount(), 1);
}

// The parsers take short names such as "ios" and "off" as well as enum names, fill the second
// argument and return true. An unknown name returns false.
TEST(PlatformTypes, NamesParseBack) {
    RuntimePlatform rp{};
    EXPECT_TRUE(ParseRuntimePlatform("ios", rp));
    EXPECT_EQ(rp, RuntimePlatform::IPhonePlayer);
    EXPECT_TRUE(ParseRuntimePlatform("WindowsEditor", rp));
    EXPECT_EQ(rp, RuntimePlatform::WindowsEditor);
    EXPECT_FALSE(ParseRuntimePlatform("amiga", rp));
    SystemLanguage l{};
    EXPECT_TRUE(ParseSystemLanguage("ChineseTraditional", l));
    EXPECT_EQ(l, SystemLanguage::ChineseTraditional);
    EXPECT_STREQ(SystemLanguageName(SystemLanguage::Chinese), "Chinese");
    NetworkReachability r{};
    EXPECT_TRUE(ParseNetworkReachability("off", r));
    EXPECT_EQ(r, NetworkReachability::NotReachable);
}

// For Chinese the region picks the script: CN gives simplified, TW traditional, and "zh" alone the
// general value. The "C" locale and unknown language codes end as Unknown.
TEST(PlatformTypes, LanguageFromLocale) {
    struct Case {
        const char* lang;
        SystemLanguage want;
    } cases[] = {
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh", SystemLanguage::Chinese},
        {"en_US.UTF-8", SystemLanguage::English},
        {"C", SystemLanguage::Unknown},
        {"xx_YY", SystemLanguage::Unknown},
    };
    // LC_ALL belongs to the whole process, so it is put back for later tests. The text is copied
    // first because setenv may invalidate the pointer that getenv returned.
    const char* saved = std::getenv("LC_ALL");
    std::string keep = saved ? saved : "";
    for (auto& c : cases) {
        setenv("LC_ALL", c.lang, 1);
        EXPECT_EQ(DetectSystemLanguage(), c.want) << c.lang;
    }
    // The old pointer is only tested here, not read. It tells a variable that was unset from one
    // that was set but empty, which the copy alone could not.
    if (saved)
        setenv("LC_ALL", keep.c_str(), 1);
    else
        unsetenv("LC_ALL");
}
