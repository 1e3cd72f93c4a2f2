#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lumora {

// One entry of a resource list ("files.txt", "<P>.txt"): path|md5|size, fields as they stand
// in the line (the path untrimmed: it is appended to base URLs as it is).
struct ResourceLine {
    std::string_view path;
    std::string_view md5;
    std::string_view size;
    size_t fields = 0;
};

// One line as the tools write it.
struct ResourceEntry {
    std::string path;
    std::string md5;
    uint64_t size = 0;
    bool operator==(const ResourceEntry&) const = default;
};

class ResourceListError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The resource lists, read by the player and written by the tools, with the rules that keep a list
// inside the data folder: a list comes from a server, so its paths are outside input.
class ResourceList {
public:
    // Splits at "\n" only: a text ending in "\n" gives one empty last line.
    static std::vector<std::string_view> SplitLines(std::string_view text);
    // Splits at "\r\n", "\n" or "\r", with no empty line after a final line break.
    static std::vector<std::string_view> ReadAllLines(std::string_view text);
    static std::string Join(const std::vector<std::string_view>& lines, std::string_view sep);

    // The fields of one line split at "|".
    static ResourceLine Parse(std::string_view line);
    // Blanks, tabs and line breaks cut from both ends.
    static std::string_view Trim(std::string_view s);
    // A decimal size with blanks (and a "\r") allowed around it; false otherwise.
    static bool ParseSize(std::string_view s, int64_t& out);

    // Whether a relative path stays inside the folder it is appended to: not empty, not
    // absolute (no leading "/" or "\", no drive letter), no ".." segment, no NUL.
    static bool IsSafeRelative(std::string_view rel);
    // root + rel, trimmed as the lists' local paths are; empty when the result would leave root.
    static std::string LocalPath(const std::string& root, std::string_view rel);

    // One entry per line, each ended by "\n"; a path holding '|' or a line break throws.
    static ResourceEntry ForBytes(std::string path, std::span<const uint8_t> bytes);
    static std::string Format(const std::vector<ResourceEntry>& entries);
    // Every entry of a list the tools wrote: blank lines skipped, md5 and size trimmed; a line
    // with fewer than three fields or a bad size throws ResourceListError naming the line.
    static std::vector<ResourceEntry> ParseEntries(std::string_view text);
};

}  // namespace lumora
