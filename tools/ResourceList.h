#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/FileUtil.h"

namespace lumora::tools {

// One line of a resource list: path|md5|size, path relative to the list's folder with "/".
struct ResourceEntry {
    std::string path;
    std::string md5;
    std::uint64_t size = 0;
    bool operator==(const ResourceEntry&) const = default;
};

class ResourceList {
public:
    // Every file below root (sorted), hashed; `exclude` names relative paths left out.
    static std::vector<ResourceEntry> FromFolder(const fs::path& root,
                                                 const std::vector<std::string>& exclude = {});
    static ResourceEntry ForBytes(std::string path, std::span<const std::uint8_t> bytes);
    // One entry per line, each ended by "\n".
    static std::string Format(const std::vector<ResourceEntry>& entries);
    // The reading side: blank lines skipped, fields trimmed; a malformed line throws ToolError.
    static std::vector<ResourceEntry> Parse(std::string_view text);
};

}  // namespace lumora::tools
