/*
 * Holds one process-wide list of layer names behind a mutex, where a layer's position is both its
 * ID and its draw order.
 */
#include "engine/graphics/SortingLayer.h"

#include <algorithm>
#include <mutex>

namespace lumora::engine {

namespace {
std::mutex g_mutex;
std::vector<std::string>& Layers() {
    static std::vector<std::string> layers{"Default"};
    return layers;
}
}  // namespace

void SortingLayer::SetLayers(std::vector<std::string> names) {
    std::lock_guard lock(g_mutex);
    // Keeping "Default" present is what lets the lookup below always find a fallback: {"Back",
    // "Front"} becomes {"Default", "Back", "Front"}.
    if (std::find(names.begin(), names.end(), "Default") == names.end())
        names.insert(names.begin(), "Default");
    Layers() = std::move(names);
}

const std::vector<std::string>& SortingLayer::layers() {
    return Layers();
}

int SortingLayer::GetLayerValueFromName(const std::string& name) {
    std::lock_guard lock(g_mutex);
    const auto& l = Layers();
    auto it = std::find(l.begin(), l.end(), name);
    if (it == l.end()) it = std::find(l.begin(), l.end(), "Default");
    // With that list "Front" gives 2 and an unknown name 0.
    return static_cast<int>(it - l.begin());
}

std::string SortingLayer::IDToName(int id) {
    std::lock_guard lock(g_mutex);
    const auto& l = Layers();
    return id >= 0 && id < static_cast<int>(l.size()) ? l[static_cast<size_t>(id)] : std::string();
}

}  // namespace lumora::engine
