#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/BundleManifest.h"

namespace lumora::engine {

// Builds an asset bundle: a zip of entries plus manifest.json naming each asset, its type and
// its entry. The output is deterministic: entries sorted by name, fixed timestamps and
// attributes, fixed compression, so the same inputs give the same bytes on every machine.
//
//   AssetBundleWriter w("hall");
//   w.AddFile("HallPanel", "GameObject", "prefabs/HallPanel.prefab.json", jsonText);
//   w.AddFile("bg", "Texture2D", "textures/bg.png", pngBytes);
//   w.AddEntry("atlas/icons.png", pngBytes);                  // one texture ...
//   w.AddSprite("coin", "atlas/icons.png", {0, 0, 32, 32});   // ... many sprites
//   std::vector<uint8_t> bytes = w.Build(error);              // empty + error on failure
class AssetBundleWriter {
public:
    explicit AssetBundleWriter(std::string bundleName);

    // A zip entry; adding the same entry again replaces its bytes. "manifest.json" is reserved.
    void AddEntry(const std::string& entry, std::vector<uint8_t> bytes);
    void AddEntry(const std::string& entry, std::string_view bytes);
    // Names an asset backed by an entry (which must be added before Build).
    void AddAsset(const std::string& name, const std::string& type, const std::string& entry);
    // AddEntry + AddAsset.
    void AddFile(const std::string& name, const std::string& type, const std::string& entry,
                 std::vector<uint8_t> bytes);
    void AddFile(const std::string& name, const std::string& type, const std::string& entry,
                 std::string_view bytes);
    // A sprite cut from the PNG in `textureEntry`: rect in pixels from the lower left corner
    // (width 0 = whole texture), pivot from 0 to 1.
    void AddSprite(const std::string& name, const std::string& textureEntry,
                   std::array<float, 4> rect = {0, 0, 0, 0},
                   std::array<float, 2> pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.f);

    // A sprite record as it stands (borders, a packer's trim).
    void AddSprite(AssetRecord record);

    const std::string& bundleName() const { return m_manifest.bundleName; }
    // The zip bytes; empty with `error` set if an asset names a missing entry, a name and type
    // pair repeats, or the archive cannot be written.
    std::vector<uint8_t> Build(std::string& error) const;
    // Build and write to a file (replacing it).
    bool WriteTo(const std::string& path, std::string& error) const;

private:
    BundleManifest m_manifest;
    std::map<std::string, std::vector<uint8_t>> m_entries;
};

}  // namespace lumora::engine
