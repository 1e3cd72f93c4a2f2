/*
 * Splits, checks and writes resource lists of path, md5 and size fields. Reading goes from a line
 * splitter to Parse, which cuts a line into fields, and then to ParseSize and LocalPath, which
 * decide whether the values can be used. The splitters, Parse and Trim return views into the
 * caller's text, so that text has to outlive them. Writing goes from ForBytes to Format, and
 * ParseEntries reads that output back.
 */
#include "content/ResourceList.h"

#include <charconv>

#include "content/Md5.h"

namespace lumora {

// "a\nb\n" gives "a", "b" and "", and an empty text gives one empty line. A "\r" before the break
// stays in the line.
std::vector<std::string_view> ResourceList::SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (;;) {
        size_t nl = text.find('\n', start);
        if (nl == std::string_view::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, nl - start));
        start = nl + 1;
    }
}

std::vector<std::string_view> ResourceList::ReadAllLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0, i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\n' || c == '\r') {
            lines.push_back(text.substr(start, i - start));
            // Steps over the "\n" of a "\r\n" pair, which would otherwise count as a second, empty
            // line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = ++i;
            continue;
        }
        ++i;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

std::string ResourceList::Join(const std::vector<std::string_view>& lines, std::string_view sep) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) out += sep;
        out += lines[i];
    }
    return out;
}

ResourceLine ResourceList::Parse(std::string_view line) {
    ResourceLine r;
    std::string_view* slots[3] = {&r.path, &r.md5, &r.size};
    size_t start = 0;
    for (;;) {
        size_t bar = line.find('|', start);
        std::string_view field = line.substr(
            start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
        // Fields past the third are counted but not stored, so "a|b|c|d" reports four and a caller
        // can tell it from a proper line.
        if (r.fields < 3) *slots[r.fields] = field;
        ++r.fields;
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    return r;
}

std::string_view ResourceList::Trim(std::string_view s) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    size_t b = s.find_first_not_of(blanks);
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(blanks);
    return s.substr(b, e - b + 1);
}

// out may already be overwritten when this returns false, as with "12x" or "-5", so use it only
// after true.
bool ResourceList::ParseSize(std::string_view s, int64_t& out) {
    s = Trim(s);
    if (s.empty()) return false;
    // from_chars does not accept a leading plus sign, so it is removed first.
    if (s.front() == '+') s.remove_prefix(1);
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out >= 0;
}

// Splits at both kinds of slash on any platform, so a "..\" segment is caught as well as "../".
bool ResourceList::IsSafeRelative(std::string_view rel) {
    if (rel.empty() || rel.find('\0') != std::string_view::npos) return false;
    if (rel.front() == '/' || rel.front() == '\\') return false;
    if (rel.size() >= 2 && rel[1] == ':') return false;
    size_t start = 0;
    for (;;) {
        size_t sep = rel.find_first_of("/\\", start);
        std::string_view seg =
            rel.substr(start, sep == std::string_view::npos ? std::string_view::npos : sep - start);
        // The segment is trimmed first, so ".. " is refused too, while a name such as "..b"
        // passes.
        if (Trim(seg) == "..") return false;
        if (sep == std::string_view::npos) return true;
        start = sep + 1;
    }
}

// root and rel are joined without a separator, so root must bring its own. "data/" with "a.txt\r"
// gives "data/a.txt"; a blank rel gives an empty result.
std::string ResourceList::LocalPath(const std::string& root, std::string_view rel) {
    std::string full = root;
    full += rel;
    std::string_view t = Trim(full);
    std::string_view inside;
    if (root.empty())
        inside = t;
    else if (t.data() == full.data() && t.size() > root.size())
        inside = t.substr(root.size());  // trimming cut blanks off the relative part only
    else
        return {};
    if (!IsSafeRelative(inside)) return {};
    return std::string(t);
}

// The writing side, and the tools' strict reading of their own lists. The line rule is the
// player's (Parse, Trim, ParseSize above), so what one writes the other reads the same way.

ResourceEntry ResourceList::ForBytes(std::string path, std::span<const uint8_t> bytes) {
    // Either character would make Parse or SplitLines cut the written line in the wrong place.
    if (path.find('|') != std::string::npos || path.find('\n') != std::string::npos)
        throw ResourceListError("a listed path cannot hold '|' or a line break: " + path);
    return {std::move(path), Md5Hex(bytes), bytes.size()};
}

std::string ResourceList::Format(const std::vector<ResourceEntry>& entries) {
    std::string out;
    for (const auto& e : entries) out += e.path + "|" + e.md5 + "|" + std::to_string(e.size) + "\n";
    return out;
}

std::vector<ResourceEntry> ResourceList::ParseEntries(std::string_view text) {
    std::vector<ResourceEntry> out;
    size_t lineNo = 0;
    for (std::string_view line : SplitLines(text)) {
        ++lineNo;
        // Blank lines are skipped after lineNo has counted them, so the number in an error matches
        // the text.
        if (Trim(line).empty()) continue;
        ResourceLine r = Parse(line);
        if (r.fields < 3)
            throw ResourceListError("resource list line " + std::to_string(lineNo) +
                                    " has fewer than three fields");
        int64_t size = 0;
        // A line with more than three fields is also reported as a bad size. In a list with "\r\n"
        // breaks the "\r" ends up in the size field, where ParseSize trims it.
        if (r.fields > 3 || !ParseSize(r.size, size))
            throw ResourceListError("resource list line " + std::to_string(lineNo) +
                                    " has a bad size");
        out.push_back({std::string(r.path), std::string(Trim(r.md5)), static_cast<uint64_t>(size)});
    }
    return out;
}

}  // namespace lumora
