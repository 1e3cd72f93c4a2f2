/*
 * Checks that a glyph atlas can grow without spoiling glyphs already in it. The first test works
 * on the atlas directly: it takes one glyph, adds others until the texture is larger and compares
 * pixels with a fresh rasterization. The second goes through the whole renderer, comparing a
 * label's part of the screen before, during and after growth. Both load a font instance of their
 * own and are skipped where none is available.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/core/Engine.h"
#include "engine/render/FrameRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/GlyphAtlas.h"

using namespace lumora::engine;

namespace {

// `count` distinct ideographs from `first`, as UTF-8.
std::string Ideographs(char32_t first, int count) {
    // Each code point is written as three bytes, which is right only from 0x800 to 0xFFFF. For
    // example 0x4E00 becomes E4 B8 80.
    std::string s;
    for (int i = 0; i < count; ++i) {
        const char32_t cp = first + static_cast<char32_t>(i);
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

}  // namespace

TEST(GlyphAtlasTest, GrowsFromSmallAndKeepsEveryGlyphsPixels) {
    auto font = Font::Load(Font::Default() ? Font::Default()->path() : "", 0, nullptr);
    if (!font) GTEST_SKIP() << "no font installed";
    GlyphAtlas atlas(*font);
    ASSERT_EQ(atlas.texture()->width(), GlyphAtlas::kInitialSize);
    // A copy, not a reference, so the size and place from before the growth stay available for
    // comparison.
    const AtlasGlyph first = atlas.Get(U'游', 48);
    ASSERT_TRUE(first.present);
    for (int i = 0; i < 40; ++i) atlas.Get(0x4E00 + i, 48);
    const int size = atlas.texture()->width();
    EXPECT_GT(size, GlyphAtlas::kInitialSize);
    EXPECT_GE(atlas.generation(), 1);

    // The first glyph keeps its pixels; its coordinates now measure against the larger texture.
    const AtlasGlyph& now = atlas.Get(U'游', 48);
    // Pixel positions must not change, only the divisor: a glyph at x = 64 would go from u = 0.25
    // to 0.125 if the width went from 256 to 512.
    EXPECT_FLOAT_EQ(now.u0, static_cast<float>(first.x) / size);
    EXPECT_FLOAT_EQ(now.v1, static_cast<float>(first.y + first.h) / size);
    std::vector<uint8_t> coverage;
    int w = 0, h = 0;
    ASSERT_TRUE(font->Rasterize(U'游', 48, coverage, w, h));
    ASSERT_EQ(w, first.w);
    ASSERT_EQ(h, first.h);
    int differing = 0;
    // Coverage rows run from the top and texture rows from the bottom, so row y is looked up at h
    // - 1 - y. The coverage is held in the alpha channel, index 3.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (atlas.texture()->GetPixel32(first.x + x, first.y + h - 1 - y)[3] !=
                coverage[static_cast<size_t>(y) * w + x])
                ++differing;
    EXPECT_EQ(differing, 0);
}

// A label drawn before another text makes the atlas grow, in that frame and after it, looks
// as it did before.
TEST(GlyphAtlasTest, TextDrawnBeforeTheAtlasGrowsKeepsItsLook) {
    // A face of its own, so its atlas starts small whatever other tests drew.
    auto font = Font::Load(Font::Default() ? Font::Default()->path() : "", 0, nullptr);
    if (!font) GTEST_SKIP() << "no font installed";
    PlatformProfile profile;
    profile.screenWidth = 400;
    profile.screenHeight = 300;
    Engine engine{profile};
    engine.console().SetPrintEnabled(false);
    FrameRenderer* renderer = FrameRenderer::Ensure(engine);
    ASSERT_NE(renderer, nullptr);
    auto canvas = GameObject::CreateUI("Canvas", engine);
    canvas->AddComponent<Canvas>();
    auto label = GameObject::CreateUI("Label", engine);
    label->transform()->SetParent(canvas->transform(), false);
    label->rectTransform()->setAnchoredPosition({0, 120});
    label->rectTransform()->setSizeDelta({300, 40});
    auto a = label->AddComponent<Text>();
    a->setFont(font);
    a->setFontSize(20);
    a->setText("游戏大厅 Hall");

    auto frame = [&] {
        engine.Step(1.f / 60);
        Texture2D t(0, 0);
        std::string error;
        EXPECT_TRUE(renderer->ReadPixels(t, error)) << error;
        return t;
    };
    // The label's band of the screen (rows from the bottom).
    auto band = [](const Texture2D& t) {
        // The label's centre is 120 above the middle of a 300 pixel high screen, at y = 270, and
        // it is 40 high, which gives rows 250 to 289. Its width of 300 around x = 200 gives
        // columns 50 to 349.
        std::vector<uint8_t> rows;
        for (int y = 250; y < 290; ++y)
            for (int x = 50; x < 350; ++x) {
                auto p = t.GetPixel32(x, y);
                rows.insert(rows.end(), p.begin(), p.end());
            }
        return rows;
    };
    const std::vector<uint8_t> before = band(frame());
    ASSERT_GT(std::count_if(before.begin(), before.end(), [](uint8_t v) { return v > 128; }), 0);
    const int sizeBefore = font->atlas().texture()->width();

    auto big = GameObject::CreateUI("Big", engine);
    big->transform()->SetParent(canvas->transform(), false);
    // This text covers rows 10 to 169, well below the label's band, so a change in the band can
    // come only from the label itself.
    big->rectTransform()->setAnchoredPosition({0, -60});
    big->rectTransform()->setSizeDelta({400, 160});
    auto b = big->AddComponent<Text>();
    b->setFont(font);
    b->setFontSize(40);
    b->setText(Ideographs(0x5000, 60));

    // This is the frame in which the atlas grows. The label asked for its glyphs before that, so
    // its coordinates were measured against the smaller texture and must still draw correctly.
    EXPECT_EQ(band(frame()), before);
    EXPECT_GT(font->atlas().texture()->width(), sizeBefore);
    // One more frame covers the label once the larger texture is already in place.
    EXPECT_EQ(band(frame()), before);
}
