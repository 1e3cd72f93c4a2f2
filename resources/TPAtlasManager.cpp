/*
 * Indexes the sprites of atlas bundles by name and serves them from memory. A request for an
 * unknown atlas passes from GetSprite through LoadAtlas to the resource manager, and the result
 * stays in mAtlasMap until it is unloaded. mTexMap keeps one texture per atlas under the same
 * lower-cased key, and UnloadAtlas clears both before it closes the bundle.
 */
#include "resources/TPAtlasManager.h"

#include "core/Facade.h"
#include "core/ManagerName.h"
#include "engine/log/Console.h"
#include "resources/ResourceManager.h"

namespace lumora {

using engine::Debug;

std::string TPAtlasManager::SpriteName(const std::string& assetName) {
    // Only the last extension goes: "a.b.png" becomes "a.b". A sole leading full stop is kept, as
    // cutting there would leave an empty name.
    const size_t dot = assetName.rfind('.');
    return dot == std::string::npos || dot == 0 ? assetName : assetName.substr(0, dot);
}

namespace {

// Whether `name` lower-cased as bundle keys are (ASCII letters only) is `key`.
bool SameKey(const std::string& key, const std::string& name) {
    if (key.size() != name.size()) return false;
    for (size_t i = 0; i < key.size(); ++i) {
        char c = name[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != key[i]) return false;
    }
    return true;
}

}  // namespace

TPAtlasManager::SpriteMap* TPAtlasManager::Find(const std::string& key) {
    for (auto& [name, sprites] : mAtlasMap)
        if (name == key) return &sprites;
    return nullptr;
}

const TPAtlasManager::SpriteMap* TPAtlasManager::LoadAtlas(const std::string& abname) {
    const std::string key = ResourceManager::BundleKey(abname);
    if (SpriteMap* loaded = Find(key)) return loaded;
    auto resources = Facade::GetManager<ResourceManager>(enginePtr(), ManagerName::Resource);
    auto bundle = resources ? resources->LoadAssetBundle(key) : nullptr;
    if (!bundle) return nullptr;
    auto sprites = bundle->LoadAllAssets<engine::Sprite>();
    // Nothing is recorded for a bundle without sprites, so the next request looks through it
    // again.
    if (sprites.empty()) return nullptr;
    SpriteMap map;
    std::shared_ptr<engine::Texture2D> texture;
    for (auto& sprite : sprites) {
        texture = sprite->texture();
        const std::string name = SpriteName(sprite->name());
        // The first sprite of a name wins: "icon.png" and "icon.jpg" both become "icon", and the
        // second is skipped with a warning.
        if (map.count(name)) {
            Debug::LogWarning("同名圖片 : " + name);
            continue;
        }
        map.emplace(name, std::move(sprite));
    }
    mAtlasMap.emplace_back(key, std::move(map));
    if (texture) mTexMap[key] = texture;
    // Valid until the next atlas is loaded or unloaded, since either can move the vector's
    // elements.
    return &mAtlasMap.back().second;
}

std::shared_ptr<engine::Sprite> TPAtlasManager::GetSprite(const std::string& abname,
                                                          const std::string& sprName) {
    // The hot path: scripts ask for sprites of open atlases many times a frame, so the name is
    // matched against the lower-cased keys without making the key.
    const SpriteMap* map = nullptr;
    for (const auto& [name, sprites] : mAtlasMap)
        if (SameKey(name, abname)) {
            map = &sprites;
            break;
        }
    // Stays empty on a hit; the key is needed just for loading and for the error text.
    const std::string key = map ? std::string() : ResourceManager::BundleKey(abname);
    if (!map) map = LoadAtlas(key);
    if (!map) {
        Debug::LogError("can't load find atlas " + key);
        return nullptr;
    }
    // An unknown sprite in a loaded atlas gives null without a log entry, unlike a missing atlas.
    auto it = map->find(sprName);
    return it == map->end() ? nullptr : it->second;
}

void TPAtlasManager::UnloadAtlas(const std::string& abname) {
    auto it = mAtlasMap.begin();
    while (it != mAtlasMap.end() && it->first != abname) ++it;
    // The comparison is exact and the keys are lower-cased, so "Icons" does not find "icons" and
    // ends here.
    if (it == mAtlasMap.end()) {
        Debug::LogWarning("can not find " + abname + " to be unload");
        return;
    }
    SpriteMap sprites = std::move(it->second);
    // The entry leaves the list before the bundle is closed, because closing a bundle drops its
    // atlas in turn and must not find this one again.
    mAtlasMap.erase(it);
    for (auto& [name, sprite] : sprites) {
        sprite->ReleaseTexture();
        sprite->MarkDestroyed();
    }
    sprites.clear();
    if (auto tex = mTexMap.find(abname); tex != mTexMap.end()) {
        if (tex->second) tex->second->MarkDestroyed();
        mTexMap.erase(tex);
    }
    if (auto resources = Facade::GetManager<ResourceManager>(enginePtr(), ManagerName::Resource))
        resources->UnloadAssetBundle(abname);
}

void TPAtlasManager::UnloadAllAtlas() {
    // The names are copied first because UnloadAtlas erases from mAtlasMap, which would invalidate
    // an iterator walking it.
    std::vector<std::string> names;
    for (auto& [name, sprites] : mAtlasMap) names.push_back(name);
    for (auto n = names.rbegin(); n != names.rend(); ++n) UnloadAtlas(*n);
    mAtlasMap.clear();
}

}  // namespace lumora
