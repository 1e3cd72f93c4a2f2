#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Object.h"

namespace lumora::engine {

class Engine;

// Assets built into the application: files below the installation's resource folder, named by
// path without extension ("LoadPrefabs/UpdatePanel" is LoadPrefabs/UpdatePanel.prefab.json).
// The folder is the explicit root when one is set, else <dataPath>/Resources of the engine's
// platform profile. One per engine (Engine::resources()): loaded objects are cached per path and
// type until UnloadUnusedAssets or the engine goes. Main thread only.
class Resources {
public:
    explicit Resources(Engine& engine) : m_engine(engine) {}
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    // Extensions tried for each type, in order: GameObject .prefab.json .prefab .json; Texture2D
    // and Sprite .png; AudioClip .wav .ogg; Material .mat.json .mat; TextAsset .txt .bytes .lua
    // .json and the bare name; any type: all of these.
    std::shared_ptr<Object> Load(const std::string& path, const std::string& type = "");
    template <class T>
    std::shared_ptr<T> Load(const std::string& path) {
        return std::dynamic_pointer_cast<T>(Load(path, AssetTypeOf<T>()));
    }

    // Installation root override ("" returns to <dataPath>/Resources).
    void SetRoot(std::string folder) { m_root = std::move(folder); }
    std::string root() const;

    // The file a path and type would load from, or "" (for tools and messages).
    std::string ResolveFile(const std::string& path, const std::string& type,
                            std::string* foundType = nullptr) const;
    // Reads a file below the root; false with `error` for a path outside it or a missing file.
    bool ReadFile(const std::string& relative, std::vector<uint8_t>& out, std::string& error) const;

    // Drops cached objects nothing else holds.
    void UnloadUnusedAssets();
    // Drops every cached object (the engine's teardown).
    void Clear() { m_cache.clear(); }

private:
    std::shared_ptr<Object> Decode(const std::string& path, const std::string& type,
                                   const std::string& file, std::vector<uint8_t>& bytes,
                                   std::string& error);

    Engine& m_engine;
    std::string m_root;
    std::map<std::pair<std::string, std::string>, std::shared_ptr<Object>> m_cache;
};

}  // namespace lumora::engine
