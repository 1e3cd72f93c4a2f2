#pragma once

#include <string>
#include <vector>

namespace lumora::engine {

// The project's sorting layers, drawn in list order ("Default" is always there). A project
// setting shared by every engine of the process, as the layer list of a build is.
struct SortingLayer {
    // Replaces the list; "Default" is added first when missing.
    static void SetLayers(std::vector<std::string> names);
    static const std::vector<std::string>& layers();
    // Draw order of a layer name; an unknown name draws as "Default".
    static int GetLayerValueFromName(const std::string& name);
    static int NameToID(const std::string& name) { return GetLayerValueFromName(name); }
    static std::string IDToName(int id);
};

}  // namespace lumora::engine
