/*
 * Converts the platform, language and reachability enums to text and back. Names come from
 * constant tables or literals, so the returned pointers stay valid for the whole run. The parsers
 * ignore case, return false for null or unknown text, and write their output only on a match, so a
 * caller's default survives a failed parse.
 */
#include "engine/platform/PlatformTypes.h"

#include <strings.h>

#include <cstring>

namespace lumora::engine {

namespace {
struct PlatformName {
    RuntimePlatform value;
    const char* name;
};
// Searched by value and not indexed, because the enum's numbers have gaps. A platform added to the
// enum needs a row here, or it is named "Unknown" and its full name cannot be parsed.
constexpr PlatformName kPlatforms[] = {
    {RuntimePlatform::OSXEditor, "OSXEditor"},
    {RuntimePlatform::OSXPlayer, "OSXPlayer"},
    {RuntimePlatform::WindowsPlayer, "WindowsPlayer"},
    {RuntimePlatform::WindowsEditor, "WindowsEditor"},
    {RuntimePlatform::IPhonePlayer, "IPhonePlayer"},
    {RuntimePlatform::Android, "Android"},
    {RuntimePlatform::LinuxPlayer, "LinuxPlayer"},
    {RuntimePlatform::LinuxEditor, "LinuxEditor"},
    {RuntimePlatform::WebGLPlayer, "WebGLPlayer"},
    {RuntimePlatform::WSAPlayerX86, "WSAPlayerX86"},
    {RuntimePlatform::WSAPlayerX64, "WSAPlayerX64"},
    {RuntimePlatform::WSAPlayerARM, "WSAPlayerARM"},
};
// Used for parsing only; RuntimePlatformName gives the long form. "editor" means WindowsEditor, so
// LinuxEditor has to be written in full.
constexpr PlatformName kPlatformShort[] = {
    {RuntimePlatform::Android, "android"},       {RuntimePlatform::IPhonePlayer, "ios"},
    {RuntimePlatform::WindowsPlayer, "windows"}, {RuntimePlatform::WindowsEditor, "editor"},
    {RuntimePlatform::LinuxPlayer, "linux"},     {RuntimePlatform::WebGLPlayer, "webgl"},
    {RuntimePlatform::OSXPlayer, "osx"},         {RuntimePlatform::OSXEditor, "osxeditor"},
};

// Indexed by the enum's value, so the order must be exactly that of SystemLanguage: entry 10 is
// "English", as SystemLanguage::English is 10.
constexpr const char* kLanguages[] = {
    "Afrikaans",
    "Arabic",
    "Basque",
    "Belarusian",
    "Bulgarian",
    "Catalan",
    "Chinese",
    "Czech",
    "Danish",
    "Dutch",
    "English",
    "Estonian",
    "Faroese",
    "Finnish",
    "French",
    "German",
    "Greek",
    "Hebrew",
    "Hungarian",
    "Icelandic",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Latvian",
    "Lithuanian",
    "Norwegian",
    "Polish",
    "Portuguese",
    "Romanian",
    "Russian",
    "SerboCroatian",
    "Slovak",
    "Slovenian",
    "Spanish",
    "Swedish",
    "Thai",
    "Turkish",
    "Ukrainian",
    "Vietnamese",
    "ChineseSimplified",
    "ChineseTraditional",
    "Unknown",
};
// Catches a language added on one side only: Unknown is 42, so 43 names are needed. It checks the
// count, not the order.
static_assert(sizeof(kLanguages) / sizeof(kLanguages[0]) ==
              static_cast<int>(SystemLanguage::Unknown) + 1);
}  // namespace

const char* RuntimePlatformName(RuntimePlatform p) {
    for (auto& e : kPlatforms)
        if (e.value == p) return e.name;
    return "Unknown";
}

// Full names are tried before short ones. "Unknown", which RuntimePlatformName may return, is in
// neither table and does not parse back.
bool ParseRuntimePlatform(const char* text, RuntimePlatform& out) {
    if (!text) return false;
    // The comma expression assigns the output first and then returns true.
    for (auto& e : kPlatforms)
        if (strcasecmp(e.name, text) == 0) return out = e.value, true;
    for (auto& e : kPlatformShort)
        if (strcasecmp(e.name, text) == 0) return out = e.value, true;
    return false;
}

const char* SystemLanguageName(SystemLanguage l) {
    int i = static_cast<int>(l);
    // Guards the table against ints cast to the enum, such as -1 or 43.
    if (i < 0 || i > static_cast<int>(SystemLanguage::Unknown)) return "Unknown";
    return kLanguages[i];
}

// The loop includes Unknown itself, so the text "unknown" parses successfully; a true result does
// not mean that a real language was given.
bool ParseSystemLanguage(const char* text, SystemLanguage& out) {
    if (!text) return false;
    for (int i = 0; i <= static_cast<int>(SystemLanguage::Unknown); ++i)
        if (strcasecmp(kLanguages[i], text) == 0) return out = static_cast<SystemLanguage>(i), true;
    return false;
}

const char* NetworkReachabilityName(NetworkReachability r) {
    switch (r) {
        case NetworkReachability::NotReachable:
            return "NotReachable";
        case NetworkReachability::ReachableViaCarrierDataNetwork:
            return "ReachableViaCarrierDataNetwork";
        case NetworkReachability::ReachableViaLocalAreaNetwork:
            return "ReachableViaLocalAreaNetwork";
    }
    // Reached only by a value outside the enum. The switch has no default, which lets a compiler
    // warn when an enumerator is added without a case.
    return "NotReachable";
}

// Several words share a value, so parsing and naming are not exact inverses: "wifi" and "lan" both
// come back as "ReachableViaLocalAreaNetwork".
bool ParseNetworkReachability(const char* text, NetworkReachability& out) {
    if (!text) return false;
    struct {
        const char* name;
        NetworkReachability value;
    } names[] = {
        {"NotReachable", NetworkReachability::NotReachable},
        {"none", NetworkReachability::NotReachable},
        {"off", NetworkReachability::NotReachable},
        {"ReachableViaCarrierDataNetwork", NetworkReachability::ReachableViaCarrierDataNetwork},
        {"carrier", NetworkReachability::ReachableViaCarrierDataNetwork},
        {"ReachableViaLocalAreaNetwork", NetworkReachability::ReachableViaLocalAreaNetwork},
        {"wifi", NetworkReachability::ReachableViaLocalAreaNetwork},
        {"lan", NetworkReachability::ReachableViaLocalAreaNetwork},
    };
    for (auto& e : names)
        if (strcasecmp(e.name, text) == 0) return out = e.value, true;
    return false;
}

}  // namespace lumora::engine
