#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace lumora {

// File writes of the hot update. Each file is written under a temporary name beside it and
// renamed into place, so an interrupted write never leaves a truncated file under its real
// name (the next start would take it for content).
class SafeFile {
public:
    // false with the cause in `error`; the temporary file is removed on failure.
    static bool Write(const std::string& path, std::span<const uint8_t> bytes, std::string& error);
    static bool Write(const std::string& path, std::span<const uint8_t> bytes);
    // Creates the folder (and its parents) when missing; true when it was created.
    static bool CreateFolder(const std::string& folder);
    // The folder part of a path ("a/b/c.txt" -> "a/b"), empty for a bare name.
    static std::string FolderOf(const std::string& path);
    static bool Exists(const std::string& path);
    static bool Delete(const std::string& path);
    // rename(2), with the cause in `error` on failure.
    static bool Rename(const std::string& from, const std::string& to, std::string& error);
    // The temporary name a write of `path` uses.
    static std::string TempName(const std::string& path) { return path + ".part~"; }
};

}  // namespace lumora
