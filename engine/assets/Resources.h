#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Object.h"

namespace lumora::engine {

// Assets built into the application: files below the installation's resource folder, named by
// path without extension ("LoadPrefabs/UpdatePanel" is LoadPrefabs/UpdatePanel.prefab.json).
// The folder is the explicit root when one is set, else <dataPath>/Resources of the current
// engine's platform profile. Loaded objects are cached per path and type until
// UnloadUnusedAssets or Reset. Main thread only.
class Resources {
public:
    // Extensions tried for each type, in order: GameObject .prefab.json .prefab .json; Texture2D
    // and Sprite .png; AudioClip .wav .ogg; Material .mat.json .mat; TextAsset .txt .bytes .lua
    // .json and the bare name; any type: all of these.
    static std::shared_ptr<Object> Load(const std::string& path, const std::string& type = "");
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return std::dynamic_pointer_cast<T>(Load(path, AssetTypeOf<T>()));
    }

    // Installation root override ("" returns to <dataPath>/Resources).
    static void SetRoot(std::string folder);
    static std::string root();
    // dataPath when no root is set; without it, the current engine's profile's dataPath.
    static void SetDataPath(std::string dataPath);

    // The file a path and type would load from, or "" (for tools and messages).
    static std::string ResolveFile(const std::string& path, const std::string& type,
                                   std::string* foundType = nullptr);
    // Reads a file below the root; false with `error` for a path outside it or a missing file.
    static bool ReadFile(const std::string& relative, std::vector<uint8_t>& out,
                         std::string& error);

    // Drops cached objects nothing else holds.
    static void UnloadUnusedAssets();
    // Back to the start state (tests).
    static void Reset();
};

}  // namespace lumora::engine
