/*
 * Tests the atlas packer from images in memory and from a folder on disk. Patterned images are
 * packed, then unpacked and compared byte for byte, while other tests look at the geometry: page
 * limits, trimming, pivots and the gaps between sprites. The folder test goes the whole way, from
 * PNG files and settings through a scrambled bundle to loaded sprites. The last test checks that
 * unusable input ends in a ToolError.
 */
#include <gtest/gtest.h>

#include <random>

#include "ToolsFixture.h"
#include "content/Scrambler.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "tools/AtlasPacker.h"
#include "tools/ToolError.h"

using namespace lumora;
using namespace lumora::tools;
using namespace lumora::tools::test;
using engine::Texture2D;

namespace {

// Every opaque pixel tells its image and place; `clear` rows and columns of (0,0,0,0) around.
std::shared_ptr<Texture2D> Image(int w, int h, uint8_t id, int clear = 0) {
    // Image(10, 6, 9, 4) is 18 by 14 pixels, with the pattern in columns 4 to 13 and rows 4 to 9.
    // The colour sums wrap at 256.
    auto t = std::make_shared<Texture2D>(w + 2 * clear, h + 2 * clear);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t->SetPixel32(x + clear, y + clear, {uint8_t(x * 7 + id), uint8_t(y * 3), id, 255});
    return t;
}

bool SamePixels(const Texture2D& a, const Texture2D& b) {
    // The sizes must be compared too: a 2 by 8 and a 4 by 4 image of one colour hold the same
    // bytes.
    return a.width() == b.width() && a.height() == b.height() &&
           a.GetRawTextureData() == b.GetRawTextureData();
}

struct Case {
    const char* what;
    std::vector<AtlasPacker::Input> inputs;
};

std::vector<Case> Cases() {
    std::vector<Case> cases;
    cases.push_back({"one pixel", {{"dot.png", Image(1, 1, 1)}}});
    // 300 pixels can't fit the 128-pixel limit the test sets, so this case reaches the packer's
    // handling of oversized images.
    cases.push_back(
        {"wider than the page", {{"wide.png", Image(300, 10, 2)}, {"small.png", Image(5, 5, 3)}}});
    // 60 images of 16 by 16 cover 15360 of the 16384 pixels of a 128-pixel page, before any
    // extrusion or padding.
    Case equal{"many equal", {}};
    for (int i = 0; i < 60; ++i)
        equal.inputs.push_back({"e" + std::to_string(i) + ".png", Image(16, 16, uint8_t(i))});
    cases.push_back(std::move(equal));
    // The second image has no opaque pixel at all, so trimming finds nothing to keep, yet the
    // sprite must still come back at 7 by 7.
    cases.push_back({"transparent borders",
                     {{"framed.png", Image(10, 6, 9, 4)},
                      {"clear.png", std::make_shared<Texture2D>(7, 7)},
                      {"lopsided.png", Image(3, 12, 5, 1)}}});
    return cases;
}

}  // namespace

TEST(AtlasPacker, EverySpriteComesBackPixelExactAndPagesKeepTheLimit) {
    AtlasOptions o;
    o.maxSize = 128;
    for (const Case& c : Cases()) {
        AtlasResult r = AtlasPacker::Pack(c.inputs, o);
        ASSERT_EQ(r.sprites.size(), c.inputs.size()) << c.what;
        for (const auto& in : c.inputs) {
            // Looked up by name, so the packer is free to return the sprites in another order.
            auto s = std::find_if(r.sprites.begin(), r.sprites.end(),
                                  [&](const PackedSprite& p) { return p.name == in.name; });
            ASSERT_NE(s, r.sprites.end()) << c.what << " " << in.name;
            EXPECT_TRUE(SamePixels(*AtlasPacker::Unpack(r, *s), *in.image))
                << c.what << " " << in.name;
            // Extrusion: the pixel left of the sprite repeats its left edge.
            const Texture2D& page = *r.pages[size_t(s->page)];
            EXPECT_EQ(page.GetPixel32(s->rect[0] - 1, s->rect[1]),
                      page.GetPixel32(s->rect[0], s->rect[1]))
                << c.what << " " << in.name;
        }
        // An image larger than the limit can't keep it, so pages are held to the limit only when
        // the packer gave no warning.
        if (r.warnings.empty()) {
            for (const auto& p : r.pages)
                EXPECT_LE(std::max(p->width(), p->height()), o.maxSize) << c.what;
        }
    }
}

TEST(AtlasPacker, TrimmedSpritesKeepTheirPivotOnTheSamePixel) {
    AtlasResult r = AtlasPacker::Pack({{"f.png", Image(10, 6, 9, 4), {0.5f, 0.5f}}}, {});
    const PackedSprite& s = r.sprites.at(0);
    // The trim holds the offset of the kept part, 4 and 4, then the size of the whole image, 18 by
    // 14.
    EXPECT_EQ(s.trim, (std::array<int, 4>{4, 4, 18, 14}));
    EXPECT_EQ(s.rect[2], 10);
    // The pivot is stored relative to the trimmed part. The full centre is x = 9, which is 5 into
    // the 10 kept columns, hence 0.5; adding the 4 trimmed columns leads back to 9.
    EXPECT_FLOAT_EQ(s.pivot[0] * 10 + 4, 9.f);  // the centre of the 18-wide image
    EXPECT_FLOAT_EQ(s.pivot[1] * 6 + 4, 7.f);
}

TEST(AtlasPacker, PaddingKeepsExtrudedSpritesApart) {
    AtlasOptions o;
    o.padding = 2;
    o.extrude = 1;
    std::vector<AtlasPacker::Input> in;
    for (int i = 0; i < 20; ++i) in.push_back({std::to_string(i), Image(9, 5 + i % 4, 1)});
    AtlasResult r = AtlasPacker::Pack(in, o);
    for (size_t i = 0; i < r.sprites.size(); ++i)
        for (size_t j = i + 1; j < r.sprites.size(); ++j) {
            const auto& a = r.sprites[i].rect;
            const auto& b = r.sprites[j].rect;
            // Each neighbour brings its own extruded edge and the padding lies between them: 2 * 1
            // + 2 = 4. A sprite at x = 10 and 9 wide keeps the next one in its row at 23 or
            // beyond.
            const int gap = 2 * o.extrude + o.padding;
            // Being apart along one axis is enough, so any one of the four sides may hold the gap.
            const bool apart = a[0] + a[2] + gap <= b[0] || b[0] + b[2] + gap <= a[0] ||
                               a[1] + a[3] + gap <= b[1] || b[1] + b[3] + gap <= a[1];
            EXPECT_TRUE(apart) << i << " " << j;
        }
}

TEST(AtlasPacker, AFolderPacksIntoABundleOfNamedSprites) {
    TempDir src, out;
    WriteFile(src / "icons/coin.png", Image(12, 12, 1, 2)->EncodeToPNG());
    WriteFile(src / "button.png", Image(30, 20, 2)->EncodeToPNG());
    WriteTextFile(src / "atlas.json",
                  R"({"sprites": {"button.png": {"pivot": [0.5, 0], "border": [4, 5, 6, 7]}}})");
    // Must be passed over: neither this file nor the settings file may count as a sprite, which
    // leaves two.
    WriteTextFile(src / "notes.txt", "not an image");
    AtlasResult r = AtlasPacker::PackTo(src.path(), out / "FishAtlas.vxb", {});
    EXPECT_EQ(r.sprites.size(), 2u);
    Bytes bytes = ReadFile(out / "FishAtlas.vxb");
    Scrambler::DecodeInPlace(bytes);
    auto bundle = engine::AssetBundle::LoadFromMemory(bytes);
    ASSERT_TRUE(bundle);
    // The bundle takes its name from the output file, without the extension and in lower case.
    EXPECT_EQ(bundle->bundleName(), "fishatlas");
    auto coin = bundle->LoadAsset<engine::Sprite>("icons/coin.png");
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->rect().width, 12.f);
    // Two clear pixels on each side make the 12-pixel image 16 wide and high, with the kept part
    // at 2, 2.
    EXPECT_EQ(coin->trim(), (std::array<float, 4>{2, 2, 16, 16}));
    auto button = bundle->LoadAsset<engine::Sprite>("button.png");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->border(), engine::Vector4(4, 5, 6, 7));
    EXPECT_EQ(button->pivotNormalized(), (std::array<float, 2>{0.5f, 0}));
    EXPECT_EQ(coin->texture(), button->texture());  // one page
}

TEST(AtlasPacker, BadFoldersAreOneClearError) {
    TempDir src;
    EXPECT_THROW(AtlasPacker::ReadFolder(src.path()), ToolError);  // no images
    // The folder now has an image, so this failure comes from decoding it and not from finding
    // none.
    WriteTextFile(src / "broken.png", "not a png");
    EXPECT_THROW(AtlasPacker::ReadFolder(src.path()), ToolError);
    AtlasOptions o;
    o.maxSize = 0;
    EXPECT_THROW(AtlasPacker::Pack({{"a", Image(1, 1, 1)}}, o), ToolError);
}
