#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Manager.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"

namespace lumora {

// Serves sprites of atlas bundles by bundle and sprite name. The first request for a bundle
// opens it through the resource manager and indexes its sprites by name (cut before the last
// full stop: "icon.png" is "icon"). Unloading an atlas unloads its bundle, and unloading the
// bundle drops its atlas.
class TPAtlasManager : public Manager {
public:
    using SpriteMap = std::map<std::string, std::shared_ptr<engine::Sprite>>;
    const char* TypeName() const override { return "TPAtlasManager"; }

    // Loaded atlases in the order they were loaded (the unload-all walks them backwards).
    std::vector<std::pair<std::string, SpriteMap>> mAtlasMap;
    std::map<std::string, std::shared_ptr<engine::Texture2D>> mTexMap;

    static std::string SpriteName(const std::string& assetName);

    std::shared_ptr<engine::Sprite> GetSprite(const std::string& abname,
                                              const std::string& sprName);
    // The atlas's sprites by name, or null when the bundle has none.
    const SpriteMap* LoadAtlas(const std::string& abname);
    // The name is used as given (not lower-cased).
    void UnloadAtlas(const std::string& abname);
    void UnloadAllAtlas();

private:
    SpriteMap* Find(const std::string& key);
};

}  // namespace lumora
