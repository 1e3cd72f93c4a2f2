/*
 * Renders small UI and world scenes at 160 by 120 and checks them against stored pictures, probed
 * pixels and draw call counts. The fixture makes the engine and renderer only; the tests build
 * their scenes, mostly with MakeCanvas, Child and Box, then call Frame to step once and read the
 * result. UI positions are offsets from the parent's centre and pixel rows count from the bottom,
 * so a probe is 80, 60 plus the offsets along the way. A scene must be complete before Frame,
 * because that is the step that draws it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "GoldenImage.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Engine.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/SortingLayer.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/render/FrameRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

using namespace lumora::engine;
using lumora::test::MatchesGolden;

namespace {

PlatformProfile Small() {
    PlatformProfile p;
    p.screenWidth = 160;
    p.screenHeight = 120;
    return p;
}

// Four coloured quarters, so orientation and texture coordinates show.
std::shared_ptr<Texture2D> Quarters() {
    auto t = std::make_shared<Texture2D>(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // Row 0 is the bottom one, so y of 4 and more is the upper half.
            bool right = x >= 4, top = y >= 4;
            t->SetPixel32(x, y,
                          top ? (right ? std::array<uint8_t, 4>{255, 255, 0, 255}
                                       : std::array<uint8_t, 4>{255, 0, 0, 255})
                              : (right ? std::array<uint8_t, 4>{0, 0, 255, 255}
                                       : std::array<uint8_t, 4>{0, 200, 0, 255}));
        }
    return t;
}

struct RenderTest : ::testing::Test {
    Engine engine{Small()};
    FrameRenderer* renderer = nullptr;
    void SetUp() override {
        renderer = FrameRenderer::Ensure(engine);
        ASSERT_NE(renderer, nullptr);
    }
    std::shared_ptr<GameObject> MakeCanvas(int order = 0) {
        auto go = GameObject::CreateUI("Canvas", engine);
        go->AddComponent<Canvas>()->sortingOrder = order;
        return go;
    }
    std::shared_ptr<GameObject> Child(const std::shared_ptr<GameObject>& parent, Vector2 pos,
                                      Vector2 size) {
        auto go = GameObject::CreateUI("Node", engine);
        go->transform()->SetParent(parent->transform(), false);
        go->rectTransform()->setAnchoredPosition(pos);
        go->rectTransform()->setSizeDelta(size);
        return go;
    }
    std::shared_ptr<Image> Box(const std::shared_ptr<GameObject>& parent, Vector2 pos, Vector2 size,
                               Color c) {
        // With no sprite set, the image draws as a plain rectangle of colour c.
        auto img = Child(parent, pos, size)->AddComponent<Image>();
        img->setColor(c);
        return img;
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

TEST_F(RenderTest, ImagesTexturesAndAlphaBlending) {
    auto canvas = MakeCanvas();
    Box(canvas, {0, 0}, {160, 120}, {0.15f, 0.15f, 0.2f, 1});
    auto raw = Child(canvas, {-45, 20}, {60, 60})->AddComponent<RawImage>();
    raw->setTexture(Quarters());
    auto half = Child(canvas, {30, 20}, {60, 60})->AddComponent<RawImage>();
    half->setTexture(Quarters());
    half->setUvRect(Rect(0.5f, 0.5f, 0.5f, 0.5f));       // the yellow quarter only
    Box(canvas, {-10, -25}, {70, 40}, {1, 1, 1, 0.5f});  // half-transparent white over both
    auto sprite = Sprite::Create(Quarters(), {0, 0, 8, 8});
    auto filled = Box(canvas, {50, -40}, {40, 20}, {1, 1, 1, 1});
    filled->setSprite(sprite);
    filled->setType(Image::Type::Filled);
    filled->setFillAmount(0.5f);
    Texture2D f = Frame();
    // The white box at half alpha over the dark background.
    auto px = f.GetPixel32(80 - 10 - 30, 60 - 25 - 15);
    // The probe at 40, 20 is inside the white box, which spans x 35 to 105 and y 15 to 55, and
    // below the textures, which start at y 50. Background red is 0.15 * 255 = 38, so half of white
    // and half of that is 146.
    EXPECT_NEAR(px[0], (255 + 38) / 2, 3);
    EXPECT_TRUE(MatchesGolden(f, "images"));
}

TEST_F(RenderTest, TextWithChineseAndRichColour) {
    auto canvas = MakeCanvas();
    Box(canvas, {0, 0}, {160, 120}, {1, 1, 1, 1});
    auto t = Child(canvas, {0, 0}, {150, 100})->AddComponent<Text>();
    t->setFontSize(22);
    t->setColor({0.1f, 0.1f, 0.1f, 1});
    t->setAlignment(TextAnchor::MiddleCenter);
    t->setText("游戏大厅\n<color=#e02020>Hall</color> OK");
    Texture2D f = Frame();
    // Some red ink in the lower half, none of it in the upper half.
    int redLow = 0, redHigh = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x) {
            auto p = f.GetPixel32(x, y);
            // White paper has high green and the dark glyphs, edges included, stay grey, so just
            // the coloured word passes both limits. Its colour is 224 red and 32 green, and it
            // stands on the second line, hence in the lower half.
            if (p[0] > 180 && p[1] < 90) (y < 60 ? redLow : redHigh)++;
        }
    EXPECT_GT(redLow, 20);
    EXPECT_EQ(redHigh, 0);
    EXPECT_TRUE(MatchesGolden(f, "text"));
}

TEST_F(RenderTest, RectMaskCutsItsChildren) {
    auto canvas = MakeCanvas();
    auto mask = Child(canvas, {0, 0}, {80, 40});
    mask->AddComponent<RectMask2D>();
    // The mask covers x 40 to 120 and y 40 to 80. The child is centred 30, 10 from the mask's
    // centre, so it spans x 60 to 160 and y 40 to 100: the probe at 100 lies in both, the one at
    // 130 in the child alone.
    auto inner = Box(mask, {30, 10}, {100, 60}, {0.9f, 0.5f, 0.1f, 1});
    Texture2D f = Frame();
    EXPECT_NEAR(f.GetPixel32(100, 70)[0], 229, 1);  // inside the mask
    EXPECT_EQ(f.GetPixel32(130, 70)[0], 0);         // the child goes on, the mask does not
    EXPECT_TRUE(MatchesGolden(f, "mask"));
}

// Group alphas multiply down the tree. Over white, red at 0.5 leaves green and blue at 127.5, and
// blue at 0.5 * 0.5 = 0.25 leaves red and green at 0.75 * 255 = 191. The four boxes do not
// overlap, so each probe mixes one box with the white backdrop.
TEST_F(RenderTest, CanvasGroupsFadeEverythingBelowThem) {
    auto canvas = MakeCanvas();
    Box(canvas, {0, 0}, {160, 120}, {1, 1, 1, 1});
    auto panel = Child(canvas, {0, 0}, {160, 120});
    panel->AddComponent<CanvasGroup>()->setAlpha(0.5f);
    Box(panel, {-40, 20}, {50, 40}, {1, 0, 0, 1});
    auto faded = Child(panel, {0, 0}, {160, 120});
    faded->AddComponent<CanvasGroup>()->setAlpha(0.5f);
    Box(faded, {20, 20}, {50, 40}, {0, 0, 1, 1});
    auto solid = Child(panel, {0, 0}, {160, 120});
    solid->AddComponent<CanvasGroup>()->setIgnoreParentGroups(true);
    Box(solid, {-40, -30}, {50, 40}, {0, 1, 0, 1});
    // A nested canvas drawn on its own still takes the group above it.
    auto nested = Child(panel, {0, 0}, {160, 120});
    auto nestedCanvas = nested->AddComponent<Canvas>();
    nestedCanvas->overrideSorting = true;
    nestedCanvas->sortingOrder = 1;
    Box(nested, {20, -30}, {50, 40}, {0, 0, 0, 1});
    Texture2D f = Frame();
    auto near = [](std::array<uint8_t, 4> p, int r, int g, int b) {
        return std::abs(p[0] - r) <= 2 && std::abs(p[1] - g) <= 2 && std::abs(p[2] - b) <= 2;
    };
    EXPECT_TRUE(near(f.GetPixel32(40, 80), 255, 128, 128));   // red at half
    EXPECT_TRUE(near(f.GetPixel32(100, 80), 191, 191, 255));  // blue at a quarter
    EXPECT_TRUE(near(f.GetPixel32(40, 30), 0, 255, 0));       // green ignores the panel
    EXPECT_TRUE(near(f.GetPixel32(100, 30), 128, 128, 128));  // black at half
    EXPECT_TRUE(MatchesGolden(f, "canvas_group"));
}

TEST_F(RenderTest, CanvasesDrawBySortingOrderThenHierarchy) {
    auto front = MakeCanvas(5);
    Box(front, {-15, 0}, {60, 60}, {0.9f, 0.1f, 0.1f, 1});
    auto back = MakeCanvas(0);  // made later, drawn first
    Box(back, {15, 0}, {60, 60}, {0.1f, 0.2f, 0.9f, 1});
    Box(back, {25, -10}, {60, 60}, {0.1f, 0.8f, 0.2f, 1});  // later sibling above its sister
    Texture2D f = Frame();
    // Pixel 80, 60 lies in all three boxes and shows the front canvas's red of 229. Pixel 110, 40
    // is outside the red box but in both others; its green reads 204, where the blue box on top
    // would give 51.
    EXPECT_GT(f.GetPixel32(80, 60)[0], 200);
    EXPECT_GT(f.GetPixel32(110, 40)[1], 150);
    EXPECT_TRUE(MatchesGolden(f, "sorting"));
    // Three quads, two canvases, one untextured batch each way: one call per canvas change.
    EXPECT_LE(renderer->drawCalls(), 2);
}

TEST_F(RenderTest, CameraCanvasAndSpritesBySortingLayer) {
    // The layer list is static state that does not belong to this engine, so the test sets an
    // empty list again at its end.
    SortingLayer::SetLayers({"Back", "Default", "Front"});
    auto camGo = GameObject::Create("Main Camera", engine);
    camGo->transform()->setPosition({0, 0, -10});
    auto cam = camGo->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 3;
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = {0.2f, 0.25f, 0.3f, 1};
    auto tex = Quarters();
    auto sprite = Sprite::Create(tex, {0, 0, 8, 8}, {0.5f, 0.5f}, 4);  // 2 units
    struct S {
        const char* layer;
        float x;
        int order;
    };
    // Made front to back: drawn back to front by layer.
    for (S s : {S{"Front", 1.f, 0}, S{"Default", 0.f, 0}, S{"Back", -1.f, 9}}) {
        auto go = GameObject::Create(s.layer, engine);
        go->transform()->setPosition({s.x, s.x * 0.5f, 0});
        auto sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = sprite;
        sr->sortingOrder = s.order;
        sr->setSortingLayerName(s.layer);
    }
    auto flipped = GameObject::Create("Flipped", engine);
    flipped->transform()->setPosition({-2.5f, -1.8f, 0});
    auto fr = flipped->AddComponent<SpriteRenderer>();
    fr->sprite = sprite;
    fr->flipX = true;
    fr->color = {1, 1, 1, 0.6f};

    auto canvasGo = GameObject::CreateUI("CamCanvas", engine);
    auto canvas = canvasGo->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = cam;
    // The camera stands at z -10, so the plane lies at z -5, in front of the sprites at 0.
    canvas->planeDistance = 5;
    Box(canvasGo, {55, 40}, {40, 30}, {1, 1, 1, 0.8f});
    Texture2D f = Frame();
    EXPECT_TRUE(MatchesGolden(f, "world"));
    SortingLayer::SetLayers({});
}

TEST_F(RenderTest, BatchesShareOneCallPerTextureAndClip) {
    auto canvas = MakeCanvas();
    auto tex = Quarters();
    // Ten columns, five rows: i = 23 is column 3, row 2, at -28, 0. Steps of 14 and 20 leave gaps
    // between the 12-pixel boxes, so no overlap forces an order, and one shared texture with no
    // clip fits a single batch.
    for (int i = 0; i < 50; ++i) {
        auto r = Child(canvas, {float(i % 10) * 14 - 70, float(i / 10) * 20 - 40}, {12, 12})
                     ->AddComponent<RawImage>();
        r->setTexture(tex);
    }
    Frame();
    EXPECT_EQ(renderer->drawCalls(), 1);
}

TEST_F(RenderTest, ScreenshotToAMissingFolderFailsWithOneError) {
    MakeCanvas();
    Frame();
    // A failed write is told by the return value; the frame before it means there is already a
    // picture to save.
    EXPECT_FALSE(renderer->WriteScreenshot("/nonexistent-folder/shot.png"));
    auto dir = std::filesystem::temp_directory_path() / "lumora_render_shot.png";
    renderer->RequestScreenshot(dir.string());
    Frame();
    std::error_code ec;
    EXPECT_GT(std::filesystem::file_size(dir, ec), 0u);
    std::filesystem::remove(dir, ec);
}
