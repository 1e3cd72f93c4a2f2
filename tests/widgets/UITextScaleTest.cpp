/*
 * Checks a component that shrinks a label when its text grows wider than Width and restores it
 * once the text fits again. The fixture puts a label with a distinctive scale and position on a
 * canvas; the tests change the text or Width, step some frames and read the transform. The first
 * Frames call must precede any such change where the starting width is needed, since the label's
 * rectangle is sized to its text by then.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "widgets/UITextScale.h"

using namespace lumora;
using namespace lumora::engine;

namespace {

struct TextScale : ::testing::Test {
    // Declared first, so it exists before the objects created from it and is destroyed after them.
    Engine engine;
    std::shared_ptr<GameObject> canvas = GameObject::CreateUI("Canvas", engine);
    std::shared_ptr<GameObject> label = GameObject::CreateUI("Label", engine);
    std::shared_ptr<Text> text;
    std::shared_ptr<UITextScale> scale;

    void SetUp() override {
        canvas->AddComponent<Canvas>();
        label->transform()->SetParent(canvas->transform(), false);
        // A start scale of 2 and a y of 40 differ from the defaults, so going back to the start
        // state can be told from resetting to 1 and 0.
        label->transform()->setLocalScale({2, 2, 1});
        label->transform()->setLocalPosition({7, 40, 0});
        text = label->AddComponent<Text>();
        text->setFontSize(20);
        text->setHorizontalOverflow(HorizontalWrapMode::Overflow);
        text->setText("WWWW");
        scale = label->AddComponent<UITextScale>();
    }
    void Frames(int n = 3) {
        for (int i = 0; i < n; ++i) engine.Step(1.f / 60);
    }
};

}  // namespace

TEST_F(TextScale, DefaultsAndStartState) {
    EXPECT_EQ(scale->Width, 1080);
    EXPECT_EQ(scale->IsConVer, 1);
    EXPECT_FLOAT_EQ(scale->ImgVersize, 213);
    Frames();
    EXPECT_EQ(scale->m_beginScale, Vector3(2, 2, 1));
    EXPECT_FLOAT_EQ(scale->PosY, 40);
    EXPECT_EQ(scale->m_RT, label->rectTransform());
}

TEST_F(TextScale, TextTwiceTheWidthIsHalvedAndComesBackWhenItFits) {
    Frames();
    const float w = label->rectTransform()->rect().width;  // sized to the text
    ASSERT_GT(w, 10);
    EXPECT_NEAR(w, text->preferredWidth(), 0.01f);
    // Width is an integer and the cast drops the fraction, so k is taken from the stored value and
    // not assumed to be 0.5. With w = 101, Width is 50, k about 0.495 and the scale 2 * k about
    // 0.99.
    scale->Width = static_cast<int>(w / 2);
    const float k = static_cast<float>(scale->Width) / w;
    Frames();
    EXPECT_NEAR(label->transform()->localScale().x, 2 * k, 1e-5f);
    // curWidth remembers the text width that caused the shrinking and goes back to 0 when the
    // start scale is restored.
    EXPECT_NEAR(scale->curWidth, w, 0.01f);
    text->setText("WW");  // now within the width
    Frames();
    EXPECT_EQ(label->transform()->localScale(), Vector3(2, 2, 1));
    EXPECT_FLOAT_EQ(scale->curWidth, 0);
}

TEST_F(TextScale, ShrinkingButStillTooWideKeepsTheScale) {
    text->setText("WWWWWWWW");
    Frames();
    const float wide = label->rectTransform()->rect().width;
    // About two of the eight letters fit, so the six set below are still far too wide. Scale and
    // curWidth both stay as the eight letters left them.
    scale->Width = static_cast<int>(wide / 4);
    Frames();
    const Vector3 shrunk = label->transform()->localScale();
    text->setText("WWWWWW");  // narrower, yet still over the width: nothing changes
    Frames();
    EXPECT_EQ(label->transform()->localScale(), shrunk);
    EXPECT_NEAR(scale->curWidth, wide, 0.01f);
}

TEST_F(TextScale, MovesUpByTheLostHeightWhenAskedTo) {
    scale->IsConVer = 2;
    Frames();
    const float w = label->rectTransform()->rect().width;
    scale->Width = static_cast<int>(w / 2);
    const float k = static_cast<float>(scale->Width) / w;
    Frames();
    // With k = 0.5 the label rises by 0.5 * 213 = 106.5, from 40 to 146.5. The 213 is the default
    // of ImgVersize; x is left alone.
    EXPECT_NEAR(label->transform()->localPosition().y, 40 + (1 - k) * 213, 1e-3f);
    EXPECT_FLOAT_EQ(label->transform()->localPosition().x, 7);
    text->setText("W");
    Frames();
    EXPECT_FLOAT_EQ(label->transform()->localPosition().y, 40);
}
