#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "tools/FileUtil.h"

namespace lumora::engine {
class Texture2D;
}

namespace lumora::tools {

struct AtlasOptions {
    int maxSize = 2048;  // page width and height limit in pixels
    int padding = 2;     // transparent pixels between neighbours
    int extrude = 1;     // edge pixels repeated around each sprite, so filtering never bleeds
    bool trim = true;    // cut fully transparent borders before packing
};

// One input image and where it went. Page coordinates run from the page's lower left corner.
struct PackedSprite {
    std::string name;
    int page = 0;
    std::array<int, 4> rect{};  // x, y, width, height of the kept pixels on the page
    std::array<int, 4> trim{};  // where they lay in the input image, and its width and height
    std::array<float, 2> pivot{0.5f, 0.5f};  // within rect
    std::array<float, 4> border{0, 0, 0, 0};
};

struct AtlasResult {
    std::vector<std::shared_ptr<engine::Texture2D>> pages;
    std::vector<PackedSprite> sprites;
    std::vector<std::string> warnings;
    // Kept sprite pixels over page pixels.
    double fill() const;
};

// Packs images into atlas pages with stb_rect_pack's skyline packer: transparent borders
// trimmed, each sprite extruded and padded, pages no larger than maxSize (an image that cannot
// fit one gets a page of its own, with a warning). A folder packs into a bundle of one
// Texture2D entry per page and one Sprite record per image, named by its path below the
// folder (so "icons/coin.png" is the sprite "icons/coin.png"). An optional "atlas.json" in the
// folder gives pivots (0..1 of the untrimmed image) and nine-slice borders (pixels):
//   {"sprites": {"button.png": {"pivot": [0.5, 0], "border": [8, 8, 8, 8]}}}
class AtlasPacker {
public:
    static constexpr const char* kSettingsFile = "atlas.json";

    struct Input {
        std::string name;
        std::shared_ptr<engine::Texture2D> image;
        std::array<float, 2> pivot{0.5f, 0.5f};
        std::array<float, 4> border{0, 0, 0, 0};
    };
    static AtlasResult Pack(const std::vector<Input>& inputs, const AtlasOptions& options);

    // The folder's PNGs (ToolError for an unreadable one or an empty folder).
    static std::vector<Input> ReadFolder(const fs::path& dir);
    // The plain bundle bytes of a packed result.
    static Bytes BuildBundle(const AtlasResult& result, const std::string& bundleName);
    // ReadFolder, Pack, BuildBundle, scramble, write; the result for the caller's report.
    static AtlasResult PackTo(const fs::path& dir, const fs::path& outFile,
                              const AtlasOptions& options);
    // The sprite's pixels put back into an image of the input's size (tests, tools).
    static std::shared_ptr<engine::Texture2D> Unpack(const AtlasResult& result,
                                                     const PackedSprite& sprite);
};

}  // namespace lumora::tools
