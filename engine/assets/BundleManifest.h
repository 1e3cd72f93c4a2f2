#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumora::engine {

// One asset named by a bundle's manifest.json: its name, its type and the zip entry holding it.
// Sprites add their rectangle (pixels, origin bottom-left), pivot (0..1), pixels per unit and
// the border a sliced image keeps unstretched.
struct AssetRecord {
    std::string name;
    std::string type;
    std::string entry;
    std::array<float, 4> rect{0, 0, 0, 0};  // x, y, width, height; width 0 = whole texture
    std::array<float, 2> pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.f;
    // Nine-slice borders in pixels: left, bottom, right, top.
    std::array<float, 4> border{0, 0, 0, 0};
    // A packer's trim: where the rect lay in the untrimmed image (x, y from its lower left) and
    // that image's width and height; all zeros for an untrimmed sprite.
    std::array<float, 4> trim{0, 0, 0, 0};
};

// manifest.json of an asset bundle:
//   {"bundle": "hall", "version": 1,
//    "assets": [{"name": "bg", "type": "Texture2D", "entry": "textures/bg.png"}, ...]}
struct BundleManifest {
    static constexpr const char* kEntryName = "manifest.json";
    static constexpr int kVersion = 1;

    std::string bundleName;
    std::vector<AssetRecord> assets;

    // Records with a missing field or an unknown type are reported in `warnings` and left out;
    // a manifest that is not an object with a bundle name fails as a whole.
    static std::optional<BundleManifest> Parse(std::string_view json, std::string& error,
                                               std::vector<std::string>* warnings = nullptr);
    std::string Serialize() const;
};

// The asset types a bundle can hold, as manifests and LoadAsset name them.
bool IsKnownAssetType(std::string_view type);
// The type a content tool gives a file by its extension ("bg.png" -> Texture2D).
std::string AssetTypeForEntry(std::string_view entry);

}  // namespace lumora::engine
