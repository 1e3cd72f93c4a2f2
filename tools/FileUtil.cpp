/*
 * Gives the tools whole-file reading and writing, a recursive folder listing and a few string
 * helpers. Failures the functions detect are thrown as ToolError with a message naming the path,
 * so callers need not check stream states or error codes. The text functions pass through the byte
 * functions, so no newline or encoding is converted.
 */
#include "tools/FileUtil.h"

#include <algorithm>
#include <fstream>

#include "content/Scrambler.h"
#include "tools/ToolError.h"

namespace lumora::tools {

Bytes ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ToolError("cannot read " + path.string());
    in.seekg(0, std::ios::end);
    auto size = in.tellg();
    if (size < 0) throw ToolError("cannot read " + path.string());
    in.seekg(0);
    Bytes bytes(static_cast<std::size_t>(size));
    // An empty file skips the read and yields an empty vector. A file that shrank since it was
    // measured fails here instead of returning a partly filled buffer.
    if (!bytes.empty() && !in.read(reinterpret_cast<char*>(bytes.data()), size))
        throw ToolError("cannot read " + path.string());
    return bytes;
}

std::string ReadText(const fs::path& path) {
    Bytes b = ReadFile(path);
    return {b.begin(), b.end()};
}

void WriteFile(const fs::path& path, std::span<const std::uint8_t> bytes) {
    std::error_code ec;
    // A bare name such as "a.bin" has no parent to create; folders that already exist are not an
    // error.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    if (ec) throw ToolError("cannot create " + path.parent_path().string() + ": " + ec.message());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw ToolError("cannot write " + path.string());
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Writes are buffered, so a full disk may show only when close flushes; the stream is
    // therefore checked afterwards.
    out.close();
    if (!out) throw ToolError("cannot write " + path.string());
}

void WriteText(const fs::path& path, std::string_view text) {
    WriteFile(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

// Returns sorted paths relative to root with forward slashes, such as "a/b.txt". Names starting
// with a dot are left out, and links to folders are not entered.
std::vector<std::string> ListFiles(const fs::path& root) {
    std::error_code ec;
    if (!fs::is_directory(root, ec)) throw ToolError(root.string() + " is not a folder");
    std::vector<std::string> out;
    fs::recursive_directory_iterator it(root, ec), end;
    if (ec) throw ToolError("cannot list " + root.string() + ": " + ec.message());
    for (; it != end; it.increment(ec)) {
        if (ec) throw ToolError("cannot list " + root.string() + ": " + ec.message());
        const auto name = it->path().filename().string();
        if (!name.empty() && name[0] == '.') {
            // Without this the iterator would still descend into the hidden folder, and "continue"
            // would skip only its own entry.
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file()) out.push_back(fs::relative(it->path(), root).generic_string());
    }
    // Directory order is unspecified, so sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

// Changes ASCII letters only, whatever the locale; bytes of UTF-8 multibyte characters stay as
// they are.
std::string ToLower(std::string_view s) {
    std::string out(s);
    for (auto& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool EndsWith(std::string_view s, std::string_view suffix) {
    // The size test must come first: for a longer suffix the subtraction would wrap and substr
    // would throw.
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// Turns a non-empty message from the scrambler into a ToolError; an empty one lets the caller go
// on.
void RequireKeySetting() {
    if (auto e = Scrambler::SettingError(); !e.empty()) throw ToolError(e);
}

}  // namespace lumora::tools
