#pragma once

#include <cstdint>
#include <span>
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

// The reading side of the resource lists, with the rules that keep a list inside the data
// folder: a list comes from a server, so its paths are outside input.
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

    // Util::md5file without the exception: `exists` says whether the file is there (false only
    // when it is missing); any failure to read it gives "".
    static std::string Md5File(const std::string& path, bool& exists);
};

}  // namespace lumora
