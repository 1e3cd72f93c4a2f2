/*
 * Draws UI images of the sliced, tiled and filled types through the renderer and checks the
 * picture twice: a few probed pixels state the rule in numbers, then MatchesGolden compares the
 * whole frame. Each test puts its images on the fixture's canvas with Place, sets them up, and
 * then calls Frame, which steps the engine once and reads the pixels back. Probe positions are
 * image offsets added to the screen centre at 120, 80.
 */
#include <gtest/gtest.h>

#include "GoldenImage.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Engine.h"
#include "engine/render/FrameRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

using namespace lumora::engine;
using lumora::test::MatchesGolden;

namespace {

using Px = std::array<uint8_t, 4>;

// A 12-pixel button face: a 3-pixel dark frame with light corners marked, a mid-blue middle.
std::shared_ptr<Texture2D> Framed() {
    auto t = std::make_shared<Texture2D>(12, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            // Pixel (1, 1) meets both the column and the row test and is a corner; (5, 1) meets
            // just the row test and is plain edge.
            const bool edge = x < 3 || x >= 9 || y < 3 || y >= 9;
            const bool corner = (x < 3 || x >= 9) && (y < 3 || y >= 9);
            t->SetPixel32(x, y,
                          corner ? Px{240, 200, 40, 255}
                                 : (edge ? Px{30, 30, 60, 255} : Px{90, 140, 230, 255}));
        }
    return t;
}

// An 8-pixel tile: a red quarter in its top left, the rest white, so each repeat shows.
std::shared_ptr<Texture2D> Tile() {
    auto t = std::make_shared<Texture2D>(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            t->SetPixel32(x, y, x < 4 && y >= 4 ? Px{220, 40, 40, 255} : Px{250, 250, 250, 255});
    return t;
}

PlatformProfile Board() {
    PlatformProfile p;
    p.screenWidth = 240;
    p.screenHeight = 160;
    return p;
}

struct ImageTypesPicture : ::testing::Test {
    // Declared first because canvas below is built from it, and members are initialised in
    // declaration order.
    Engine engine{Board()};
    FrameRenderer* renderer = nullptr;
    std::shared_ptr<GameObject> canvas = GameObject::CreateUI("Canvas", engine);

    void SetUp() override {
        renderer = FrameRenderer::Ensure(engine);
        ASSERT_NE(renderer, nullptr);
        canvas->AddComponent<Canvas>();
        // A backdrop over the full screen, placed first so that later siblings draw above it.
        Place({0, 0}, {240, 160})->setColor({0.2f, 0.2f, 0.22f, 1});
    }
    // Positions count from the canvas centre with y upwards, as the probe arithmetic in the tests
    // relies on: {-60, 40} lands at pixel 60, 120.
    std::shared_ptr<Image> Place(Vector2 pos, Vector2 size) {
        auto go = GameObject::CreateUI("Image", engine);
        go->transform()->SetParent(canvas->transform(), false);
        go->rectTransform()->setAnchoredPosition(pos);
        go->rectTransform()->setSizeDelta(size);
        return go->AddComponent<Image>();
    }
    Texture2D Frame() {
        engine.Step(1.f / 60);
        Texture2D t(0, 0);
        std::string error;
        EXPECT_TRUE(renderer->ReadPixels(t, error)) << error;
        return t;
    }
};

}  // namespace

TEST_F(ImageTypesPicture, SlicedAndTiled) {
    auto framed = Sprite::Create(Framed(), {0, 0, 12, 12});
    framed->setBorder({3, 3, 3, 3});
    auto sliced = Place({-60, 40}, {100, 50});
    sliced->setSprite(framed);
    sliced->setType(Image::Type::Sliced);
    auto hollow = Place({60, 40}, {100, 50});
    hollow->setSprite(framed);
    hollow->setType(Image::Type::Sliced);
    hollow->fillCenter = false;
    auto tiled = Place({-60, -35}, {100, 60});
    tiled->setSprite(Sprite::Create(Tile(), {0, 0, 8, 8}, {0.5f, 0.5f}, 100.f / 2.5f));
    tiled->setType(Image::Type::Tiled);
    auto tiledFrame = Place({60, -35}, {100, 60});
    tiledFrame->setSprite(framed);
    tiledFrame->setType(Image::Type::Tiled);
    Texture2D f = Frame();
    // The sliced frame stays 3 pixels thick however wide the image is.
    const int sx = 120 - 60 - 50, sy = 80 + 40;  // the left edge of the first image, mid height
    // A plain stretch of 12 pixels to 100 would make the frame 25 wide, and both probes would read
    // its blue of 60; sliced, x 11 is frame and x 15 is already the middle's 230.
    EXPECT_NEAR(f.GetPixel32(sx + 1, sy)[2], 60, 30);
    EXPECT_NEAR(f.GetPixel32(sx + 5, sy)[2], 230, 30);
    EXPECT_TRUE(MatchesGolden(f, "image_sliced_tiled"));
}

TEST_F(ImageTypesPicture, RadialFillsAtSeveralAmounts) {
    struct Fill {
        Image::FillMethod method;
        int origin;
        float amount;
        Vector2 pos;
    };
    using M = Image::FillMethod;
    const Fill fills[] = {
        {M::Radial360, 2, 0.2f, {-80, 40}}, {M::Radial360, 2, 0.5f, {0, 40}},
        {M::Radial360, 2, 0.85f, {80, 40}}, {M::Radial180, 0, 0.35f, {-80, -40}},
        {M::Radial180, 0, 0.7f, {0, -40}},  {M::Radial90, 0, 0.6f, {80, -40}},
    };
    for (const Fill& fl : fills) {
        auto img = Place(fl.pos, {64, 64});
        img->setColor({0.3f, 0.85f, 0.4f, 1});
        img->setType(Image::Type::Filled);
        img->fillMethod = fl.method;
        img->fillOrigin = fl.origin;
        img->setFillAmount(fl.amount);
    }
    Texture2D f = Frame();
    // Top-origin clockwise at 0.2: the upper right is filled, the upper left is not.
    EXPECT_GT(f.GetPixel32(120 - 80 + 10, 80 + 40 + 25)[1], 180);
    // Both probes lie 25 above the centre of the first image. Ten to the right is about 22 degrees
    // clockwise from the top, inside the 72 that 0.2 of a turn covers; ten to the left is about
    // 338. Filled green is 0.85 * 255 = 217, the backdrop's 51.
    EXPECT_LT(f.GetPixel32(120 - 80 - 10, 80 + 40 + 25)[1], 100);
    EXPECT_TRUE(MatchesGolden(f, "image_radial"));
}
