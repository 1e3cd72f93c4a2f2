/*
 * Turns a folder on disk into hashed list entries, in the order ListFiles gives, with list errors
 * rethrown as ToolError.
 */
#include "tools/FolderList.h"

#include <algorithm>

#include "tools/ToolError.h"

namespace lumora::tools {

std::vector<ResourceEntry> FolderList::Of(const fs::path& root,
                                          const std::vector<std::string>& exclude) {
    std::vector<ResourceEntry> out;
    for (const auto& rel : ListFiles(root)) {
        // The match is exact, and an excluded file is not read at all.
        if (std::find(exclude.begin(), exclude.end(), rel) != exclude.end()) continue;
        try {
            out.push_back(ResourceList::ForBytes(rel, ReadFile(root / rel)));
        } catch (const ResourceListError& e) {
            throw ToolError(e.what());
        }
    }
    return out;
}

}  // namespace lumora::tools
