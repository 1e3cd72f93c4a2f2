// Any text as a resource list from the update server (path|md5|size lines): split both ways,
// every line parsed, its size read and its path checked and joined to the data folder. A path
// the check lets through must stay inside that folder.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "content/ResourceList.h"

using lumora::ResourceList;

namespace {

const std::string kRoot = "/data/lumora/";

void Line(std::string_view line) {
    auto entry = ResourceList::Parse(line);
    int64_t size = 0;
    ResourceList::ParseSize(entry.size, size);
    ResourceList::Trim(entry.md5);
    ResourceList::IsSafeRelative(entry.path);
    const std::string local = ResourceList::LocalPath(kRoot, entry.path);
    if (!local.empty() &&
        (local.compare(0, kRoot.size(), kRoot) != 0 ||
         !ResourceList::IsSafeRelative(std::string_view(local).substr(kRoot.size()))))
        __builtin_trap();  // a listed path escaped the data folder
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto lines = ResourceList::SplitLines(text);
    for (auto line : lines) Line(line);
    for (auto line : ResourceList::ReadAllLines(text)) Line(line);
    ResourceList::Join(lines, "\n");
    return 0;
}
