// The renderer's drawing copy of a texture after writes of every kind: whole-image changes,
// rectangles marked with TouchRect, and the two mixed between refreshes.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "engine/assets/Texture2D.h"
#include "engine/core/Engine.h"
#include "engine/render/FrameRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"

using namespace lumora::engine;

namespace {

// Screen, image and texture share this size, so one texel lands on one pixel and a stale texel
// shows up exactly.
constexpr int kSize = 8;

struct Refresh : ::testing::Test {
    Engine engine{[] {
        PlatformProfile p;
        p.screenWidth = kSize;
        p.screenHeight = kSize;
        return p;
    }()};
    FrameRenderer* renderer = nullptr;
    std::shared_ptr<Texture2D> tex = std::make_shared<Texture2D>(kSize, kSize);
    void SetUp() override {
        engine.console().SetPrintEnabled(false);
        renderer = FrameRenderer::Ensure(engine);
        ASSERT_NE(renderer, nullptr);
        auto canvas = GameObject::CreateUI("Canvas", engine);
        canvas->AddComponent<Canvas>();
        auto go = GameObject::CreateUI("Image", engine);
        go->transform()->SetParent(canvas->transform(), false);
        go->rectTransform()->setSizeDelta({kSize, kSize});
        raw = go->AddComponent<RawImage>();
        raw->setTexture(tex);
        Fill({0, 0, 255, 255});
        // Fill writes through rawData, so the renderer has to be told that the whole image
        // changed.
        tex->Touch();
    }
    void Fill(std::array<uint8_t, 4> c) {
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) Raw(x, y, c);
    }
    // Sets four bytes and marks nothing; the caller decides how the change is announced. (2, 3)
    // starts at byte (3 * 8 + 2) * 4 = 104.
    void Raw(int x, int y, std::array<uint8_t, 4> c) {
        uint8_t* p = tex->rawData() + (static_cast<size_t>(y) * kSize + x) * 4;
        for (int k = 0; k < 4; ++k) p[k] = c[k];
    }
    std::shared_ptr<RawImage> raw;
    // The next frame as drawn.
    Texture2D Frame() {
        engine.Step(1.f / 60);
        Texture2D out(0, 0);
        std::string error;
        EXPECT_TRUE(renderer->ReadPixels(out, error)) << error;
        return out;
    }
    // The next frame, checked against the same pixels in a new texture (uploaded whole).
    void ExpectAsUploadedWhole(const char* when) {
        // The drawn picture has to be taken first, while raw still shows tex with its pending
        // marks. The copy is a new texture, so no earlier drawing copy of it exists to be out of
        // date. Putting tex back keeps the next check on the texture under test.
        Texture2D drawn = Frame();
        auto copy = std::make_shared<Texture2D>(kSize, kSize);
        copy->CopyPixels(*tex, 0, 0, kSize, kSize, 0, 0);
        raw->setTexture(copy);
        Texture2D whole = Frame();
        raw->setTexture(tex);
        EXPECT_EQ(drawn.GetRawTextureData(), whole.GetRawTextureData()) << when;
    }
    static uint8_t Red(const Texture2D& t, int x, int y) { return t.GetPixel32(x, y)[0]; }
};

TEST_F(Refresh, MarkedRectanglesReachTheCopyAndEarlierPartsStay) {
    // This frame creates the all-blue drawing copy; without it the marks below would meet a first
    // full upload and prove nothing.
    Frame();
    Raw(2, 3, {255, 0, 0, 255});
    tex->TouchRect(2, 3, 1, 1);
    ExpectAsUploadedWhole("one rectangle");
    Raw(5, 5, {255, 0, 0, 255});
    Raw(6, 1, {0, 255, 0, 255});
    tex->TouchRect(5, 5, 1, 1);
    tex->TouchRect(6, 1, 1, 1);
    ExpectAsUploadedWhole("two rectangles in one frame");
}

TEST_F(Refresh, AWholeImageChangeBetweenMarkedRectanglesRefreshesEverything) {
    Frame();
    Raw(1, 1, {255, 0, 0, 255});
    tex->TouchRect(1, 1, 1, 1);
    // The later small mark must not narrow the pending refresh to its own pixel, or 7, 7 would
    // stay blue.
    tex->SetPixel32(7, 7, {255, 0, 0, 255});  // a whole-image write
    Raw(4, 4, {255, 0, 0, 255});
    tex->TouchRect(4, 4, 1, 1);
    ExpectAsUploadedWhole("mixed writes");
}

TEST_F(Refresh, ARectangleOutsideTheImageIsClampedAndAnEmptyOneChangesNothing) {
    Frame();
    Raw(0, 7, {255, 0, 0, 255});
    Raw(3, 3, {255, 0, 0, 255});  // written, but only an empty rectangle is marked
    // Cut to the image this is x 0 to 7 and y 5 to 7, which takes in 0, 7 but not 3, 3.
    tex->TouchRect(-50, 5, 60, 100);
    tex->TouchRect(3, 3, 0, 0);
    Frame();
    // Had the empty mark copied 3, 3, the drawing copy would hold red while tex is blue again, and
    // the comparison would fail. This write is unmarked too, so it does not hide such a stale
    // pixel.
    Raw(3, 3, {0, 0, 255, 255});  // the drawn copy must still hold the old pixel
    ExpectAsUploadedWhole("clamped");
}

}  // namespace
