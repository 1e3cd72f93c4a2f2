/*
 * Checks the geometry that UI graphics produce: text and image meshes, sprite texture coordinates,
 * hit areas and canvas scaling. A graphic builds its mesh when mesh() is called and keeps it until
 * something marks it dirty; during a build, mesh modifiers on the same object may rewrite the
 * vertices. Tests therefore change a property, ask for the mesh again and compare vertices or the
 * rebuild count.
 */
#include <gtest/gtest.h>

#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace lumora::engine;

namespace {
struct GraphicTest : ::testing::Test {
    Engine engine;
    std::shared_ptr<GameObject> Make(const char* name) {
        return GameObject::CreateUI(name, engine);
    }
};

// Shifts every vertex: stands in for the shadow and outline effects.
class Nudge : public MonoBehaviour, public IMeshModifier {
public:
    void ModifyMesh(VertexHelper& vh) override {
        for (int i = 0; i < vh.currentVertCount(); ++i) {
            UIVertex v;
            vh.PopulateUIVertex(v, i);
            v.position.x += 1;
            // PopulateUIVertex fills a local vertex, so the shift is lost unless it is written
            // back.
            vh.SetUIVertex(v, i);
        }
    }
};
}  // namespace

TEST_F(GraphicTest, TextEmitsSixStreamVerticesPerGlyphAndRebuildsOnlyWhenDirty) {
    auto go = Make("Label");
    go->rectTransform()->setSizeDelta({300, 40});
    auto t = go->AddComponent<Text>();
    t->setText("Hi 正");
    t->setFontSize(20);
    std::vector<UIVertex> stream;
    t->mesh().GetUIVertexStream(stream);
    // The text has four characters, but the space draws nothing, which leaves three glyphs of two
    // triangles each, or 18 vertices. The last character takes several bytes in UTF-8 and must
    // still count as one glyph.
    EXPECT_EQ(stream.size(), 3u * 6u);
    // Read after the first build, so the later counts measure only what the following calls add.
    int builds = t->rebuildCount();
    t->mesh();
    EXPECT_EQ(t->rebuildCount(), builds);
    t->setText("Hi 正");  // same text: stays clean
    t->mesh();
    EXPECT_EQ(t->rebuildCount(), builds);
    t->setText("Hello");
    t->mesh();
    EXPECT_EQ(t->rebuildCount(), builds + 1);
    EXPECT_GT(t->preferredWidth(), 0);
    EXPECT_GT(t->preferredHeight(), 0);
}

TEST_F(GraphicTest, MeshModifiersRewriteTheStream) {
    auto go = Make("Img");
    go->rectTransform()->setSizeDelta({10, 10});
    auto img = go->AddComponent<Image>();
    // Copied as a plain number because the rebuild below changes the vertices.
    float x0 = img->mesh().vertices()[0].position.x;
    go->AddComponent<Nudge>();
    // Asks for a new build, so that the modifier added after the first one gets to run.
    img->SetVerticesDirty();
    EXPECT_FLOAT_EQ(img->mesh().vertices()[0].position.x, x0 + 1);
}

TEST_F(GraphicTest, ImageNativeSizeAndSpriteUvs) {
    auto tex = std::make_shared<Texture2D>(64, 32);
    // The rectangle is x, y, width, height in texels. Across, 16 / 64 = 0.25 to 48 / 64 = 0.75;
    // upwards, 0 to 16 / 32 = 0.5. Vertices 0 and 2 are opposite corners of the quad.
    auto sprite = Sprite::Create(tex, {16, 0, 32, 16});
    auto go = Make("Img");
    auto img = go->AddComponent<Image>();
    img->setSprite(sprite);
    img->SetNativeSize();
    EXPECT_EQ(go->rectTransform()->sizeDelta(), Vector2(32, 16));
    const auto& v = img->mesh().vertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_FLOAT_EQ(v[0].uv0.x, 0.25f);
    EXPECT_FLOAT_EQ(v[2].uv0.x, 0.75f);
    EXPECT_FLOAT_EQ(v[2].uv0.y, 0.5f);
}

TEST_F(GraphicTest, RaycastNeedsTargetFlagActiveObjectAndPoint) {
    auto go = Make("Img");
    go->rectTransform()->setSizeDelta({100, 50});
    go->rectTransform()->setPosition({200, 100, 0});
    auto img = go->AddComponent<Image>();
    EXPECT_TRUE(img->Raycast({200, 100}));
    // The box spans x 150 to 250, so 260 lies 10 pixels outside it.
    EXPECT_FALSE(img->Raycast({260, 100}));
    img->raycastTarget = false;
    EXPECT_FALSE(img->Raycast({200, 100}));
    img->raycastTarget = true;
    go->SetActive(false);
    EXPECT_FALSE(img->Raycast({200, 100}));
}

// A match of 0 uses the width ratio and 1 the height ratio. At 0.5 the ratios 2 and 0.5 have base
// 2 logarithms 1 and -1, which average to 0 and give a scale of 1; a plain average would give
// 1.25.
TEST_F(GraphicTest, CanvasScalerMatchesReferenceResolution) {
    struct Case {
        Vector2 screen;
        float match;
        float scale;
    } cases[] = {
        {{1600, 1200}, 0, 2},
        {{800, 1200}, 1, 2},
        {{1600, 300}, 0.5f, 1},  // 2x and 0.5x blend to 1 in log space
    };
    for (const auto& c : cases) {
        CanvasScaler s;
        s.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        s.referenceResolution = {800, 600};
        s.matchWidthOrHeight = c.match;
        EXPECT_NEAR(s.ComputeScale(c.screen), c.scale, 1e-4f);
    }
    auto root = Make("Root");
    auto canvas = root->AddComponent<Canvas>();
    auto scaler = root->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {800, 600};
    // Handle also resizes the root to the screen size divided by the scale, 1600 / 2 by 1200 / 2,
    // so the layout works in reference units.
    scaler->Handle({1600, 1200});
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2);
    EXPECT_EQ(root->rectTransform()->sizeDelta(), Vector2(800, 600));
    // An object with no canvas on itself or above it yields null, which callers have to expect.
    EXPECT_EQ(Canvas::Of(Make("Loose").get()), nullptr);
}
