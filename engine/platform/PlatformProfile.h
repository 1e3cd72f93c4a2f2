#pragma once

#include <string>

#include "engine/platform/PlatformTypes.h"

namespace lumora::engine {

// Everything the engine reports about the device it runs on. The player fills it from its command
// line, tests fill it directly; Application, Screen and SystemInfo read and write it.
struct PlatformProfile {
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;

    // Folders without a trailing "/". An empty persistentDataPath keeps preferences in memory.
    std::string dataPath;
    std::string persistentDataPath;
    std::string streamingAssetsPath;  // a "file://" URL on Android, a plain folder elsewhere
    std::string temporaryCachePath;

    SystemLanguage systemLanguage = SystemLanguage::English;

    // Forced unless measureReachability: tests of the "network off" paths set NotReachable.
    NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    bool measureReachability = false;

    // Empty: derived from the machine (a hash of its machine id).
    std::string deviceUniqueIdentifier;
    std::string deviceModel = "Lumora Linux device";
    std::string deviceName = "lumora";
    std::string operatingSystem;  // empty: measured (uname)

    std::string productName = "Lumora";
    std::string companyName = "Lumora";
    std::string version = "1.0.0";
    std::string identifier = "com.lumora.hall";

    int screenWidth = 1280;
    int screenHeight = 720;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    int sleepTimeout = SleepTimeout::SystemSetting;
    float dpi = 160.f;
    bool fullScreen = false;

    int targetFrameRate = -1;  // -1: the platform default
    bool realClock = false;    // the player runs on the real clock, tests on the manual one

    // Where mixed audio goes: "device", "wav:FILE" or "none" (tests and tools stay silent
    // unless they ask; the player asks for the device).
    std::string audioOutput = "none";
    int audioSampleRate = 48000;

    // A profile for `platform` with every folder below `root`, laid out as that platform does
    // (the streaming-assets folder is a URL on Android, "<data>/Raw" on iOS).
    static PlatformProfile ForPlatform(RuntimePlatform platform, const std::string& root);
};

// The language of the process locale (LC_ALL, LC_MESSAGES, LANG): "zh_CN" is ChineseSimplified,
// "zh_TW"/"zh_HK" ChineseTraditional, "en_US" English; Unknown when unset or unrecognised.
SystemLanguage DetectSystemLanguage();

// Reachability from the machine's interfaces: any non-loopback interface up with an address
// counts as local-area; a loopback-only machine is NotReachable.
NetworkReachability MeasureReachability();

}  // namespace lumora::engine
