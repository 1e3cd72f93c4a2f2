#pragma once

#include <string>
#include <vector>

#include "content/ResourceList.h"
#include "tools/FileUtil.h"

namespace lumora::tools {

// The resource list of a folder as the publisher writes it.
class FolderList {
public:
    // Every file below root (sorted), hashed; `exclude` names relative paths left out. Throws
    // ToolError for a path no list can hold.
    static std::vector<ResourceEntry> Of(const fs::path& root,
                                         const std::vector<std::string>& exclude = {});
};

}  // namespace lumora::tools
