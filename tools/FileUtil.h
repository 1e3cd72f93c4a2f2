#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lumora::tools {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Whole-file reads and writes; failures throw ToolError naming the path.
Bytes ReadFile(const fs::path& path);
std::string ReadText(const fs::path& path);
// Creates the parent folders; replaces the file.
void WriteFile(const fs::path& path, std::span<const std::uint8_t> bytes);
void WriteText(const fs::path& path, std::string_view text);

// Regular files below root, as "/"-separated paths relative to root, sorted bytewise.
// Hidden entries (names starting with ".") are skipped.
std::vector<std::string> ListFiles(const fs::path& root);

std::string ToLower(std::string_view s);
bool EndsWith(std::string_view s, std::string_view suffix);

// The scrambler key setting must be sound before anything is packed with it.
void RequireKeySetting();

}  // namespace lumora::tools
