/*
 * Makes, writes and reads resource lists, one line per file with path, MD5 and byte size separated
 * by '|'. FromFolder hashes files through ForBytes, Format turns entries into text, and Parse
 * reads such text back. ForBytes refuses the characters in a path that would break this round
 * trip.
 */
#include "tools/ResourceList.h"

#include <algorithm>
#include <charconv>

#include "content/Md5.h"
#include "tools/ToolError.h"

namespace lumora::tools {

namespace {
std::string_view Trim(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}
}  // namespace

ResourceEntry ResourceList::ForBytes(std::string path, std::span<const std::uint8_t> bytes) {
    if (path.find('|') != std::string::npos || path.find('\n') != std::string::npos)
        throw ToolError("a listed path cannot hold '|' or a line break: " + path);
    return {std::move(path), Md5Hex(bytes), bytes.size()};
}

std::vector<ResourceEntry> ResourceList::FromFolder(const fs::path& root,
                                                    const std::vector<std::string>& exclude) {
    std::vector<ResourceEntry> out;
    for (const auto& rel : ListFiles(root)) {
        if (std::find(exclude.begin(), exclude.end(), rel) != exclude.end()) continue;
        out.push_back(ForBytes(rel, ReadFile(root / rel)));
    }
    return out;
}

std::string ResourceList::Format(const std::vector<ResourceEntry>& entries) {
    std::string out;
    for (const auto& e : entries) out += e.path + "|" + e.md5 + "|" + std::to_string(e.size) + "\n";
    return out;
}

std::vector<ResourceEntry> ResourceList::Parse(std::string_view text) {
    std::vector<ResourceEntry> out;
    std::size_t lineNo = 0;
    while (!text.empty()) {
        ++lineNo;
        auto nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        // Without a final line break the rest is the last line, and the empty view ends the loop.
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        // Blank lines are skipped but still counted, so error messages name the real line.
        if (Trim(line).empty()) continue;
        auto p1 = line.find('|');
        auto p2 = p1 == std::string_view::npos ? p1 : line.find('|', p1 + 1);
        if (p2 == std::string_view::npos)
            throw ToolError("resource list line " + std::to_string(lineNo) +
                            " has fewer than three fields");
        ResourceEntry e;
        // The path is kept exactly, blanks included; trimming the other two fields lets lines
        // ending in \r\n pass.
        e.path = std::string(line.substr(0, p1));
        e.md5 = std::string(Trim(line.substr(p1 + 1, p2 - p1 - 1)));
        auto sizeText = Trim(line.substr(p2 + 1));
        auto [ptr, ec] =
            std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), e.size);
        // The whole field must be a number: "12x" stops at x, and a fourth field leaves its '|' in
        // this text, so both are refused.
        if (ec != std::errc{} || ptr != sizeText.data() + sizeText.size())
            throw ToolError("resource list line " + std::to_string(lineNo) + " has a bad size");
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace lumora::tools
