/*
 * Builds default device profiles and measures two facts about the host: its language and whether
 * it has a network. The three functions are independent of each other; a caller that wants
 * measured values in a profile has to put them there or ask for them.
 */
#include "engine/platform/PlatformProfile.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <cstdlib>
#include <cstring>

namespace lumora::engine {

// Starts from the struct's defaults and overrides only what differs by platform. Nothing is
// created on disk; the folders are just composed as text.
PlatformProfile PlatformProfile::ForPlatform(RuntimePlatform platform, const std::string& root) {
    PlatformProfile p;
    p.platform = platform;
    // Trailing slashes go so that "/data/" and "/data" give the same folders; the size check keeps
    // a root of "/" from becoming empty.
    std::string base = root;
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    switch (platform) {
        case RuntimePlatform::Android:
            p.dataPath = base + "/base.apk";
            p.persistentDataPath = base + "/files";
            p.temporaryCachePath = base + "/cache";
            p.streamingAssetsPath = "file://" + base + "/assets";
            p.orientation = ScreenOrientation::LandscapeLeft;
            p.screenWidth = 1920;
            p.screenHeight = 1080;
            p.deviceModel = "Lumora Android device";
            break;
        case RuntimePlatform::IPhonePlayer:
            p.dataPath = base + "/Data";
            p.persistentDataPath = base + "/Documents";
            p.temporaryCachePath = base + "/Library/Caches";
            p.streamingAssetsPath = base + "/Data/Raw";
            // Wider than high, which agrees with the default orientation, LandscapeLeft, that this
            // case leaves in place.
            p.screenWidth = 2532;
            p.screenHeight = 1170;
            p.deviceModel = "Lumora iPhone";
            break;
        // All other platforms, editors included, share this layout and keep the default size of
        // 1280x720.
        default:
            p.dataPath = base + "/Data";
            p.persistentDataPath = base + "/persistent";
            p.temporaryCachePath = base + "/cache";
            p.streamingAssetsPath = base + "/Data/StreamingAssets";
            p.orientation = ScreenOrientation::Unknown;
            break;
    }
    return p;
}

SystemLanguage DetectSystemLanguage() {
    const char* v = nullptr;
    // The first variable that is set and not empty wins, so LC_ALL overrides LANG.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* s = std::getenv(name);
        if (s && *s) {
            v = s;
            break;
        }
    }
    if (!v || std::strcmp(v, "C") == 0 || std::strcmp(v, "POSIX") == 0)
        return SystemLanguage::Unknown;
    auto starts = [v](const char* p) { return std::strncmp(v, p, std::strlen(p)) == 0; };
    // The Chinese variants are tested before the table, whose "zh" entry would otherwise take
    // them: "zh_TW.UTF-8" stops here, while a bare "zh" falls through to Chinese.
    if (starts("zh_TW") || starts("zh_HK") || starts("zh_MO") || starts("zh-Hant"))
        return SystemLanguage::ChineseTraditional;
    if (starts("zh_CN") || starts("zh_SG") || starts("zh-Hans"))
        return SystemLanguage::ChineseSimplified;
    struct {
        const char* code;
        SystemLanguage lang;
    } codes[] = {
        {"zh", SystemLanguage::Chinese},    {"en", SystemLanguage::English},
        {"fr", SystemLanguage::French},     {"de", SystemLanguage::German},
        {"es", SystemLanguage::Spanish},    {"it", SystemLanguage::Italian},
        {"ja", SystemLanguage::Japanese},   {"ko", SystemLanguage::Korean},
        {"pt", SystemLanguage::Portuguese}, {"ru", SystemLanguage::Russian},
        {"th", SystemLanguage::Thai},       {"vi", SystemLanguage::Vietnamese},
        {"id", SystemLanguage::Indonesian}, {"tr", SystemLanguage::Turkish},
        {"ar", SystemLanguage::Arabic},     {"nl", SystemLanguage::Dutch},
        {"pl", SystemLanguage::Polish},     {"sv", SystemLanguage::Swedish},
    };
    // The third character must end the language code. "en_US" and "en" are English, but "eng" is
    // not matched. Reading v[2] is within the string because two characters have already matched.
    for (auto& c : codes)
        if (starts(c.code) && (v[2] == '\0' || v[2] == '_' || v[2] == '.' || v[2] == '-'))
            return c.lang;
    return SystemLanguage::Unknown;
}

// Never reports a carrier network; a failed interface query counts as NotReachable.
NetworkReachability MeasureReachability() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool up = false;
    for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
        // An interface may be listed without an address, so the pointer is checked before its
        // family is read.
        if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK)) continue;
        // IFF_UP says the interface is enabled, IFF_RUNNING that it is operational; both are
        // required.
        if (!(a->ifa_flags & IFF_UP) || !(a->ifa_flags & IFF_RUNNING)) continue;
        int family = a->ifa_addr->sa_family;
        if (family == AF_INET || family == AF_INET6) up = true;
    }
    freeifaddrs(list);
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork
              : NetworkReachability::NotReachable;
}

}  // namespace lumora::engine
