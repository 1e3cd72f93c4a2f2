#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lumora::engine {

// Whole-file reads that never throw. The standard streams raise from deep inside their buffers
// on a path that opens but cannot be read (a folder, a read error), and size a buffer from what
// the seek reports, so every whole-file read of the shell goes through here instead.
class FileReader {
public:
    enum class Status {
        Ok,
        Missing,     // nothing at the path (or a path component is not a folder)
        Unreadable,  // something is there but it is not a regular file, or reading it failed
    };
    // The whole file into `out`. On failure `out` is empty and `error` holds the cause and path.
    static Status Read(const std::string& path, std::vector<uint8_t>& out, std::string& error);
    static Status Read(const std::string& path, std::string& out, std::string& error);
};

}  // namespace lumora::engine
