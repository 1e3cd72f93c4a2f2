#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/BundleManifest.h"
#include "engine/core/Object.h"

namespace lumora::engine {

class Engine;
class ZipReader;
class Texture2D;
class GameObject;
class AssetBundleCreateRequest;
class AssetBundleRequest;

// The manifest type name of an asset class (Texture2D -> "Texture2D"); "" matches any type.
template <class T>
constexpr const char* AssetTypeOf() {
    return T::kAssetType;
}
template <>
constexpr const char* AssetTypeOf<Object>() {
    return "";
}
template <>
constexpr const char* AssetTypeOf<GameObject>() {
    return "GameObject";
}

// A zip archive opened from memory, with manifest.json naming each asset, its type and its
// entry. Assets decode on first load and stay cached (one object per asset) until Unload.
// Two open bundles never share an internal name: the second open fails.
class AssetBundle : public Object {
public:
    static constexpr const char* kAssetType = "AssetBundle";

    // Null, with the reason in the engine console, for anything that is not a bundle. Its
    // templates (GameObject assets) are built in `templatesIn`; a bundle opened without an engine
    // (scripts, tools) serves every other type and fails its templates.
    static std::shared_ptr<AssetBundle> LoadFromMemory(std::vector<uint8_t> bytes,
                                                       Engine* templatesIn = nullptr);
    static std::shared_ptr<AssetBundle> LoadFromMemory(const uint8_t* data, size_t size,
                                                       Engine* templatesIn = nullptr);
    // Opens on a worker thread; the request's assetBundle() is set once isDone().
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromMemoryAsync(
        std::vector<uint8_t> bytes, Engine* templatesIn = nullptr);
    // Every bundle open now, in the order they were opened.
    static std::vector<std::shared_ptr<AssetBundle>> GetAllLoadedAssetBundles();

    ~AssetBundle() override;
    const char* TypeName() const override { return "AssetBundle"; }

    // The internal name from the manifest (the key for "already open").
    const std::string& bundleName() const { return m_manifest.bundleName; }
    const BundleManifest& manifest() const { return m_manifest; }
    bool isUnloaded() const { return m_unloaded; }

    // The asset of that name (case-insensitive) and type ("" or "Object": any type); null if the
    // bundle has none or it does not decode (logged).
    std::shared_ptr<Object> LoadAsset(const std::string& name, const std::string& type = "");
    template <class T>
    std::shared_ptr<T> LoadAsset(const std::string& name) {
        return std::dynamic_pointer_cast<T>(LoadAsset(name, AssetTypeOf<T>()));
    }
    // All assets of the type, in manifest order (assets that fail to decode are left out).
    std::vector<std::shared_ptr<Object>> LoadAllAssets(const std::string& type = "");
    template <class T>
    std::vector<std::shared_ptr<T>> LoadAllAssets() {
        std::vector<std::shared_ptr<T>> out;
        for (auto& o : LoadAllAssets(AssetTypeOf<T>()))
            if (auto t = std::dynamic_pointer_cast<T>(o)) out.push_back(std::move(t));
        return out;
    }
    std::shared_ptr<AssetBundleRequest> LoadAssetAsync(const std::string& name,
                                                       const std::string& type = "");
    // Every asset of the type ("" any) but scenes; its progress rises with each one decoded.
    std::shared_ptr<AssetBundleRequest> LoadAllAssetsAsync(const std::string& type = "");
    std::vector<std::string> GetAllAssetNames() const;
    bool Contains(const std::string& name) const;

    // The raw bytes of an entry (templates and scenes read theirs through this).
    bool ReadEntry(const std::string& entry, std::vector<uint8_t>& out, std::string& error) const;
    // The record of an asset, or null.
    const AssetRecord* FindRecord(const std::string& name, const std::string& type) const;

    // Closes the bundle and frees its name. With true, every object loaded from it is destroyed
    // (scripts then see it as absent); with false, loaded objects live on.
    void Unload(bool unloadAllLoadedObjects);

private:
    friend class AssetBundleCreateRequest;
    void BuildTemplatesIn(Engine* e);
    AssetBundle() = default;
    // Opens the archive and reads the manifest; no global state is touched, so it may run on a
    // worker.
    static std::shared_ptr<AssetBundle> Open(std::shared_ptr<std::vector<uint8_t>> bytes,
                                             std::string& error);
    // Claims the internal name; false (and the error logged) if another open bundle holds it.
    bool Register();
    std::shared_ptr<Object> Decode(const AssetRecord& r, std::string& error);
    std::shared_ptr<Texture2D> TextureForEntry(const std::string& entry, const std::string& name,
                                               std::string& error);

    std::weak_ptr<Engine* const> m_engine;  // where templates are built
    std::shared_ptr<std::vector<uint8_t>> m_bytes;
    std::unique_ptr<ZipReader> m_zip;
    BundleManifest m_manifest;
    std::map<std::string, std::vector<size_t>> m_byName;  // lower-case name -> record indexes
    std::map<size_t, std::shared_ptr<Object>> m_loaded;   // record index -> decoded asset
    std::map<std::string, std::shared_ptr<Texture2D>>
        m_textures;                        // entry -> texture shared by sprites
    std::set<size_t> m_decoding;           // records being decoded right now
    mutable std::recursive_mutex m_mutex;  // background asset loads share the bundle
    bool m_unloaded = false;
    bool m_registered = false;
};

}  // namespace lumora::engine
