#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace lumora::app {

// The smallest hall `publish`, `serve` and `run` accept as it is: the project settings, the
// built-in templates (UI root with its four layers, update panel, logo panel), one panel with a
// button in its own bundle, both entry scripts and a README. Written by `lumora new DIR`.
struct HallScaffold {
    struct File {
        std::string path;  // relative to the hall's folder
        std::string text;
    };
    static const std::vector<File>& Files();
    // Writes every file below dir (created). Throws std::runtime_error, writing nothing, when
    // dir exists and is not an empty folder.
    static void Write(const std::filesystem::path& dir);
};

}  // namespace lumora::app
