/*
 * Draws one word on a small strip with a single text effect applied and compares the pixels with a
 * stored picture. EffectPicture builds the backdrop and the label; each test adds and tunes its
 * effect, then calls Matches, which steps the engine, reads the frame back and compares it under
 * the given name. The effect must be set before Matches, since that is where the frame is made.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"
#include "engine/render/FrameRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine_render/GoldenImage.h"
#include "widgets/CircleOutline.h"
#include "widgets/Gradient.h"
#include "widgets/Outline8.h"
#include "widgets/TextSpacing.h"
#include "widgets/TextVerticalGradientThreeColor.h"
#include "widgets/TextVerticalGradientTwoColor.h"

using namespace lumora;
using namespace lumora::engine;

namespace {

// The same 200 x 64 as the background in SetUp; the two sizes have to change together.
PlatformProfile Strip() {
    PlatformProfile p;
    p.screenWidth = 200;
    p.screenHeight = 64;
    return p;
}

// One word on a plain background, with the effect under test beside it.
struct EffectPicture : ::testing::Test {
    // Members are initialised in the order they are declared, so the engine must stay above the
    // canvas, which is created in it.
    Engine engine{Strip()};
    FrameRenderer* renderer = nullptr;
    std::shared_ptr<GameObject> canvas = GameObject::CreateUI("Canvas", engine);
    std::shared_ptr<GameObject> label;
    std::shared_ptr<Text> text;

    void SetUp() override {
        renderer = FrameRenderer::Ensure(engine);
        // A fatal failure here makes the test framework skip the test body, so Matches does not
        // run on a null renderer.
        ASSERT_NE(renderer, nullptr);
        canvas->AddComponent<Canvas>();
        auto bg = GameObject::CreateUI("Background", engine);
        bg->transform()->SetParent(canvas->transform(), false);
        bg->rectTransform()->setSizeDelta({200, 64});
        bg->AddComponent<Image>()->setColor({0.85f, 0.87f, 0.9f, 1});
        label = GameObject::CreateUI("Label", engine);
        label->transform()->SetParent(canvas->transform(), false);
        label->rectTransform()->setSizeDelta({190, 56});
        text = label->AddComponent<Text>();
        text->setFontSize(34);
        text->setAlignment(TextAnchor::MiddleCenter);
        text->setColor({1, 0.85f, 0.2f, 1});
        text->setText("Lumora");
    }
    ::testing::AssertionResult Matches(const std::string& name) {
        engine.Step(1.f / 60);
        Texture2D f(0, 0);
        std::string error;
        // A failed read is reported with the renderer's own message, not as a picture mismatch.
        if (!renderer->ReadPixels(f, error)) return ::testing::AssertionFailure() << error;
        return test::MatchesGoldenIn(std::string(LUMORA_SOURCE_DIR) + "/tests/widgets/golden", f,
                                     name);
    }
};

}  // namespace

TEST_F(EffectPicture, Shadow) {
    auto s = label->AddComponent<Shadow>();
    s->setEffectDistance({3, -3});
    s->setEffectColor({0, 0, 0, 0.6f});
    EXPECT_TRUE(Matches("shadow"));
}

TEST_F(EffectPicture, Outline8) {
    auto o = label->AddComponent<Outline8>();
    o->setEffectColor({0.1f, 0.1f, 0.4f, 1});
    o->setEffectDistance({2, 2});
    EXPECT_TRUE(Matches("outline8"));
}

TEST_F(EffectPicture, CircleOutline) {
    auto o = label->AddComponent<CircleOutline>();
    o->setEffectColor({0.6f, 0.1f, 0.1f, 1});
    o->setEffectDistance({3, 3});
    EXPECT_TRUE(Matches("circle_outline"));
}

TEST_F(EffectPicture, GradientAcrossTheWord) {
    text->setColor({1, 1, 1, 1});
    auto g = label->AddComponent<Gradient>();
    // The gradient type stays at its default, Horizontal, so the bottom colour lies at the left
    // and the top colour at the right.
    g->setBottomColor({30, 60, 220, 255});
    g->setTopColor({230, 40, 40, 255});
    EXPECT_TRUE(Matches("gradient"));
}

TEST_F(EffectPicture, TextSpacing) {
    text->setColor({0.15f, 0.15f, 0.2f, 1});
    label->AddComponent<TextSpacing>()->setTextSpacing(6);
    EXPECT_TRUE(Matches("text_spacing"));
}

TEST_F(EffectPicture, TwoColorLetterGradient) {
    // No colours are set, so the picture depends on the component's defaults: red at the top,
    // green at the bottom.
    label->AddComponent<TextVerticalGradientTwoColor>();
    EXPECT_TRUE(Matches("two_color"));
}

TEST_F(EffectPicture, ThreeColorLetterGradient) {
    // Also drawn with defaults: red, blue and green from top to bottom, and the label's own colour
    // not multiplied in.
    label->AddComponent<UI::Extension::TextVerticalGradientThreeColor>();
    EXPECT_TRUE(Matches("three_color"));
}
