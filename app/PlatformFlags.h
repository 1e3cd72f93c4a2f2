#pragma once

#include <CLI/CLI.hpp>
#include <string>

#include "engine/platform/PlatformProfile.h"

namespace lumora::app {

// The platform-profile options shared by the commands that run the shell (run, lua, prefs):
//   --platform android|ios|windows|editor|linux|webgl|osx (or an engine platform name)
//   --data DIR      root of the persistent and cache folders (laid out as the platform does)
//   --install DIR   installation folder: packaged content and built-in templates
//   --language L    system language (English, Chinese, ChineseSimplified, ...)
//   --network N     none|wifi|carrier|measure
//   --frames N      frames to run before quitting (0: until quit)
//   --audio A       device|wav:FILE|none (with --frames)
struct PlatformFlags {
    std::string platform = "linux";
    std::string data;
    std::string install;
    std::string language;
    std::string network;
    int frames = 0;
    std::string audio = "device";

    // Adds the options to a subcommand; withFrames false leaves --frames out.
    void Add(CLI::App& cmd, bool withFrames = true);
    // The profile the flags describe; throws std::invalid_argument with a one-line message.
    engine::PlatformProfile Profile() const;
    // --data, or the default data root ($XDG_DATA_HOME/lumora, else ~/.local/share/lumora).
    std::string DataRoot() const;
};

}  // namespace lumora::app
