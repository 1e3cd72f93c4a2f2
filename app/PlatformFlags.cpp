/*
 * Turns command-line options into the `PlatformProfile` the engine runs with. `Add` binds the
 * options to the fields; once they are parsed, `Profile` starts from the chosen platform's
 * defaults over `DataRoot` and lays the given options on top. Options left empty keep the
 * platform's value, except the language, which is detected. Bad values throw
 * std::invalid_argument, which the calling command has to report.
 */
#include "app/PlatformFlags.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace lumora::app {

using engine::RuntimePlatform;

void PlatformFlags::Add(CLI::App& cmd, bool withFrames) {
    cmd.add_option("--platform", platform,
                   "Platform to run as: android, ios, windows, editor, linux, webgl, osx")
        ->capture_default_str();
    cmd.add_option("--data", data,
                   "Root of the persistent and cache folders (default: ~/.local/share/lumora)");
    cmd.add_option("--install", install,
                   "Installation folder with the packaged content and built-in templates");
    cmd.add_option("--language", language,
                   "System language (English, Chinese, ChineseSimplified, ...)");
    cmd.add_option("--network", network, "Reachability: none, wifi, carrier or measure");
    // Commands without a frame loop skip both options; the fields then keep 0 and "device", which
    // pass the checks in `Profile`.
    if (withFrames) {
        cmd.add_option("--frames", frames, "Frames to run before quitting (0: until quit)");
        cmd.add_option("--audio", audio,
                       "Sound output: device (falls back to none), wav:FILE (what was mixed) "
                       "or none")
            ->capture_default_str();
    }
}

std::string PlatformFlags::DataRoot() const {
    if (!data.empty()) return std::filesystem::absolute(data).lexically_normal().string();
    // The first usable source wins, and a variable set to an empty string counts as unset. With
    // XDG_DATA_HOME=/d the root is /d/lumora; with neither variable it is lumora-data under the
    // current folder.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/lumora";
    if (const char* h = std::getenv("HOME"); h && *h)
        return std::string(h) + "/.local/share/lumora";
    return std::filesystem::absolute("lumora-data").string();
}

engine::PlatformProfile PlatformFlags::Profile() const {
    RuntimePlatform p;
    if (!engine::ParseRuntimePlatform(platform.c_str(), p))
        throw std::invalid_argument("unknown platform: " + platform);
    auto profile = engine::PlatformProfile::ForPlatform(p, DataRoot());
    if (!install.empty()) {
        // Normalising keeps a trailing slash, so "/opt/app/" is cut to "/opt/app" before suffixes
        // are joined on; the size test leaves "/" itself intact.
        std::string dir = std::filesystem::absolute(install).lexically_normal().string();
        while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
        profile.dataPath = dir;
        // The packaged content inside the installation, where each platform keeps it.
        switch (p) {
            case RuntimePlatform::Android:
                profile.streamingAssetsPath = "file://" + dir + "/assets";
                break;
            case RuntimePlatform::IPhonePlayer:
                profile.streamingAssetsPath = dir + "/Raw";
                break;
            default:
                profile.streamingAssetsPath = dir + "/StreamingAssets";
                break;
        }
    }
    if (!language.empty()) {
        if (!engine::ParseSystemLanguage(language.c_str(), profile.systemLanguage))
            throw std::invalid_argument("unknown language: " + language);
    } else {
        // Detection may come back as Unknown, in which case English is used, so leaving out
        // --language does not result in an Unknown language.
        profile.systemLanguage = engine::DetectSystemLanguage();
        if (profile.systemLanguage == engine::SystemLanguage::Unknown)
            profile.systemLanguage = engine::SystemLanguage::English;
    }
    if (network == "measure") {
        // "measure" is handled before parsing because it is not a reachability value but a switch
        // on the profile.
        profile.measureReachability = true;
    } else if (!network.empty()) {
        if (!engine::ParseNetworkReachability(network.c_str(), profile.internetReachability))
            throw std::invalid_argument("unknown network: " + network +
                                        " (none, wifi, carrier or measure)");
    }
    if (frames < 0) throw std::invalid_argument("--frames must be 0 or more");
    // `rfind` from position 0 tests only the prefix. "wav:out.wav" passes, while a bare "wav:" has
    // size 4, names no file and is refused.
    if (audio != "device" && audio != "none" && (audio.rfind("wav:", 0) != 0 || audio.size() == 4))
        throw std::invalid_argument("unknown audio output: " + audio +
                                    " (device, wav:FILE or none)");
    profile.audioOutput = audio;
    return profile;
}

}  // namespace lumora::app
