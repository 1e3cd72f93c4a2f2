/*
 * Checks the exact vertices the text effects write, without drawing anything. Glyphs stands in for
 * text with quads at known places, and the MeshEffects fixture puts it on an object to which each
 * test adds effects. Stream returns the mesh after those effects and Plain the same glyphs without
 * them, so most checks are an offset or a colour between the two. The last test builds its label
 * from a template instead and checks the fields that were loaded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/assets/TemplateLoader.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Shadow.h"
#include "widgets/CircleOutline.h"
#include "widgets/Gradient.h"
#include "widgets/Outline8.h"
#include "widgets/TextSpacing.h"
#include "widgets/TextVerticalGradientThreeColor.h"
#include "widgets/TextVerticalGradientTwoColor.h"

using namespace lumora;
using namespace lumora::engine;

namespace {

// Glyph-like quads at known places: glyph i spans x 20i..20i+10, y 0..16, corners from the top
// left clockwise as text lays them, each with its own colour.
class Glyphs : public Graphic {
public:
    // Declaring the copy constructor removes the implicit default one, so both are spelled out.
    Glyphs() = default;
    Glyphs(const Glyphs&) = default;
    // A plain field that marks nothing dirty: once the mesh is built, a new count shows only after
    // something dirties the vertices.
    int count = 3;
    Color32 ink{200, 100, 50, 255};

protected:
    void OnPopulateMesh(VertexHelper& vh) override {
        for (int i = 0; i < count; ++i) {
            float x0 = 20.f * static_cast<float>(i), x1 = x0 + 10;
            UIVertex q[4];
            q[0].position = {x0, 16, 0};
            q[1].position = {x1, 16, 0};
            q[2].position = {x1, 0, 0};
            q[3].position = {x0, 0, 0};
            q[0].uv0 = {0, 1};
            q[1].uv0 = {1, 1};
            q[2].uv0 = {1, 0};
            q[3].uv0 = {0, 0};
            for (auto& v : q) v.color = ink;
            vh.AddUIVertexQuad(q);
        }
    }
};

// Squashes the mesh onto one line: a graphic with no height.
class Flatten : public MonoBehaviour, public IMeshModifier {
public:
    // Edits each vertex in place through a copy, so the vertex count and the triangles stay as
    // they were.
    void ModifyMesh(VertexHelper& vh) override {
        for (int i = 0; i < vh.currentVertCount(); ++i) {
            UIVertex v;
            vh.PopulateUIVertex(v, i);
            v.position.y = 5;
            vh.SetUIVertex(v, i);
        }
    }
};

struct MeshEffects : ::testing::Test {
    Engine engine;
    std::shared_ptr<GameObject> go = GameObject::CreateUI("Label", engine);
    std::shared_ptr<Glyphs> glyphs = go->AddComponent<Glyphs>();

    // Asking for mesh() rebuilds it first if it is dirty. The stream unrolls the triangles: each
    // quad gives six vertices, its corners in the order 0, 1, 2, 2, 3, 0, so stream vertex i of a
    // plain mesh belongs to glyph i / 6.
    std::vector<UIVertex> Stream() {
        std::vector<UIVertex> s;
        glyphs->mesh().GetUIVertexStream(s);
        return s;
    }
    // The glyph stream without effects, for comparing.
    std::vector<UIVertex> Plain() {
        std::vector<UIVertex> s;
        auto other = GameObject::CreateUI("Plain", engine);
        auto og = other->AddComponent<Glyphs>();
        // Set before the first mesh() call so the build uses it. The ink is not copied, so the
        // tests compare colours with glyphs->ink instead.
        og->count = glyphs->count;
        og->mesh().GetUIVertexStream(s);
        return s;
    }
};

// Slack for float rounding in positions and texture coordinates; colours are compared exactly.
constexpr float kEps = 1e-4f;

}  // namespace

TEST_F(MeshEffects, ShadowDefaultsAndOneCopyBeneath) {
    auto shadow = go->AddComponent<Shadow>();
    EXPECT_EQ(shadow->effectColor(), Color(0, 0, 0, 0.5f));
    EXPECT_EQ(shadow->effectDistance(), Vector2(1, -1));
    EXPECT_TRUE(shadow->useGraphicAlpha());
    glyphs->count = 1;
    glyphs->SetVerticesDirty();
    auto s = Stream();
    auto plain = Plain();
    ASSERT_EQ(s.size(), 12u);
    // The first six vertices are the shadow and the last six the untouched glyph, which is drawn
    // later and so lies on top.
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(s[i].position.x, plain[i].position.x + 1, kEps);
        EXPECT_NEAR(s[i].position.y, plain[i].position.y - 1, kEps);
        EXPECT_EQ(s[i].color, Color32(0, 0, 0, 128));  // 128 * 255 / 255
        EXPECT_EQ(s[i + 6].position, plain[i].position);
        EXPECT_EQ(s[i + 6].color, glyphs->ink);
    }
}

TEST_F(MeshEffects, Outline8PutsEightCopiesFirstInItsOrder) {
    auto outline = go->AddComponent<Outline8>();
    outline->setEffectDistance({2, 3});
    auto s = Stream();
    auto plain = Plain();
    ASSERT_EQ(plain.size(), 18u);
    ASSERT_EQ(s.size(), 9u * 18u);
    // Steps x, then y, from -1 to 1 and leaves out the centre. Scaled by the distance (2, 3), copy
    // 0 sits at (-2, -3) and copy 4 at (0, 3).
    const int offsets[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1},
                               {0, 1},   {1, -1}, {1, 0},  {1, 1}};
    for (int k = 0; k < 8; ++k) {
        for (size_t i = 0; i < 18; ++i) {
            const UIVertex& v = s[static_cast<size_t>(k) * 18 + i];
            EXPECT_NEAR(v.position.x, plain[i].position.x + 2.f * offsets[k][0], kEps) << k;
            EXPECT_NEAR(v.position.y, plain[i].position.y + 3.f * offsets[k][1], kEps) << k;
            EXPECT_EQ(v.color, Color32(0, 0, 0, 128));
            EXPECT_EQ(v.uv0, plain[i].uv0);
        }
    }
    // The original comes after the eight copies, from vertex 8 * 18 = 144, so it is drawn over
    // them.
    for (size_t i = 0; i < 18; ++i) {
        EXPECT_EQ(s[8 * 18 + i].position, plain[i].position);
        EXPECT_EQ(s[8 * 18 + i].color, glyphs->ink);
    }
}

TEST_F(MeshEffects, ShadowAlphaFollowsTheGraphicsAlphaOnlyWhenAsked) {
    glyphs->ink = {10, 20, 30, 102};
    auto outline = go->AddComponent<Outline8>();
    // The test never calls SetVerticesDirty, so each setter has to cause the rebuild that the next
    // Stream() shows.
    outline->setEffectColor({1, 0, 0, 1});
    EXPECT_EQ(Stream()[0].color, Color32(255, 0, 0, 102));  // 255 * 102 / 255
    outline->setEffectColor({1, 0, 0, 0.5f});
    EXPECT_EQ(Stream()[0].color, Color32(255, 0, 0, 51));  // 128 * 102 / 255, truncated
    // With the flag off the ink's alpha of 102 plays no part, and the effect's own 0.5 gives 128.
    outline->setUseGraphicAlpha(false);
    EXPECT_EQ(Stream()[0].color, Color32(255, 0, 0, 128));
}

TEST_F(MeshEffects, CircleOutlineDefaultsDrawTwoRingsOfFourAndSix) {
    glyphs->count = 1;
    auto circle = go->AddComponent<CircleOutline>();
    circle->setEffectDistance({4, 2});
    EXPECT_EQ(circle->circleCount(), 2);
    EXPECT_EQ(circle->firstSample(), 4);
    EXPECT_EQ(circle->sampleIncrement(), 2);
    auto s = Stream();
    auto plain = Plain();
    // Ten copies and the original, six vertices each: 66.
    ASSERT_EQ(s.size(), 6u * (4 + 6 + 1));
    struct Sample {
        float radius, angle;
    };
    const float pi = 3.14159265f;
    // The expected offsets as radius and angle, the radius being a share of the effect distance.
    // The first sample, 0.5 at 45 degrees, moves x by 4 * 0.5 * 0.707 = 1.41 and y by 2 * 0.5 *
    // 0.707 = 0.71.
    std::vector<Sample> want;
    for (int k = 0; k < 4; ++k)
        want.push_back({0.5f, pi / 4 + k * pi / 2});                // ring 1: half a step on
    for (int k = 0; k < 6; ++k) want.push_back({1.f, k * pi / 3});  // ring 2: from 0
    for (size_t k = 0; k < want.size(); ++k) {
        for (size_t i = 0; i < 6; ++i) {
            const UIVertex& v = s[k * 6 + i];
            EXPECT_NEAR(v.position.x - plain[i].position.x,
                        4 * want[k].radius * std::cos(want[k].angle), 1e-3f)
                << k;
            EXPECT_NEAR(v.position.y - plain[i].position.y,
                        2 * want[k].radius * std::sin(want[k].angle), 1e-3f)
                << k;
        }
    }
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(s[60 + i].position, plain[i].position);
}

TEST_F(MeshEffects, CircleOutlineRingCountsFollowTheSettings) {
    glyphs->count = 2;
    auto circle = go->AddComponent<CircleOutline>();
    struct Case {
        int circles, first, inc;
        size_t copies;
    };
    // Each ring has inc more samples than the one inside it. The second case makes 4 + 6 + 8 = 18
    // copies, so two glyphs of six vertices give 12 * 19 = 228. All three settings are written in
    // each case, so nothing carries over from the one before.
    for (const Case& c :
         {Case{1, 2, 1, 2}, Case{3, 4, 2, 4 + 6 + 8}, Case{4, 3, 1, 3 + 4 + 5 + 6}}) {
        circle->setCircleCount(c.circles);
        circle->setFirstSample(c.first);
        circle->setSampleIncrement(c.inc);
        EXPECT_EQ(Stream().size(), 12u * (c.copies + 1)) << c.circles;
    }
}

TEST_F(MeshEffects, CircleOutlineSettingsKeepTheirMinimums) {
    auto circle = go->AddComponent<CircleOutline>();
    struct Case {
        int value, circles, first, inc;
    };
    // One value goes to all three setters, whose minimums are 1, 2 and 1. So 1 is raised only for
    // the first sample, and 3 passes through unchanged.
    for (const Case& c :
         {Case{0, 1, 2, 1}, Case{1, 1, 2, 1}, Case{-5, 1, 2, 1}, Case{3, 3, 3, 3}}) {
        circle->setCircleCount(c.value);
        circle->setFirstSample(c.value);
        circle->setSampleIncrement(c.value);
        EXPECT_EQ(circle->circleCount(), c.circles) << c.value;
        EXPECT_EQ(circle->firstSample(), c.first) << c.value;
        EXPECT_EQ(circle->sampleIncrement(), c.inc) << c.value;
    }
}

TEST_F(MeshEffects, GradientSpansTheWholeGraphicAlongItsAxis) {
    auto g = go->AddComponent<Gradient>();
    EXPECT_EQ(g->topColor, Color32(255, 255, 255, 255));
    EXPECT_EQ(g->bottomColor, Color32(0, 0, 0, 255));
    EXPECT_EQ(g->gradientType(), GradientType::Horizontal);
    g->setBottomColor({0, 0, 200, 255});
    g->setTopColor({255, 100, 0, 255});
    // Horizontal: x runs 0..50 over the three glyphs; x = 30 is at 0.6.
    auto s = Stream();
    ASSERT_EQ(s.size(), 18u);
    for (const UIVertex& v : s) {
        // The position along the whole graphic, not along one glyph. At x = 30, t is 0.6: red is
        // 255 * 0.6 = 153 and blue 200 - 120 = 80. The ink does not enter into it, as the gradient
        // replaces the vertex colour.
        const float t = v.position.x / 50.f;
        EXPECT_EQ(v.color.r, static_cast<uint8_t>(255.f * t)) << v.position.x;
        EXPECT_EQ(v.color.b, static_cast<uint8_t>(200.f - 200.f * t)) << v.position.x;
    }
    EXPECT_EQ(s[0].color, Color32(0, 0, 200, 255));     // x = 0
    // Vertex 13 is the second corner, top right, of glyph 2.
    EXPECT_EQ(s[13].color, Color32(255, 100, 0, 255));  // x = 50, the last glyph's right
    g->setGradientType(GradientType::Vertical);
    for (const UIVertex& v : Stream())
        EXPECT_EQ(v.color, v.position.y > 0 ? Color32(255, 100, 0, 255) : Color32(0, 0, 200, 255));
}

TEST_F(MeshEffects, GradientOnAFlatGraphicTakesTheMiddleBlend) {
    glyphs->count = 1;
    // Modifiers run in component order: the glyph is flattened before the gradient sees it.
    go->AddComponent<Flatten>();
    auto g = go->AddComponent<Gradient>();
    g->setGradientType(GradientType::Vertical);
    // With no height there is no range to divide by, so the blend is fixed at one half: between
    // the default black and white, 255 * 0.5 = 127.5, truncated to 127.
    for (const UIVertex& v : Stream()) EXPECT_EQ(v.color, Color32(127, 127, 127, 255));
}

TEST_F(MeshEffects, TextSpacingMovesEachGlyphByItsNumber) {
    auto sp = go->AddComponent<TextSpacing>();
    EXPECT_FLOAT_EQ(sp->_textSpacing, 1.0f);
    sp->setTextSpacing(5);
    auto plain = Plain();
    auto s = Stream();
    ASSERT_EQ(s.size(), 18u);
    for (size_t i = 0; i < 18; ++i) {
        // Integer division gives the glyph's index, so the three glyphs move by 0, 5 and 10 and
        // the first stays put.
        EXPECT_NEAR(s[i].position.x, plain[i].position.x + 5.f * static_cast<float>(i / 6), kEps);
        EXPECT_EQ(s[i].position.y, plain[i].position.y);
    }
    // Still four shared vertices per glyph.
    EXPECT_EQ(glyphs->mesh().currentVertCount(), 12);
    EXPECT_EQ(glyphs->mesh().currentIndexCount(), 18);
}

TEST_F(MeshEffects, TwoColorGradientPaintsEachGlyphsEdges) {
    auto g = go->AddComponent<TextVerticalGradientTwoColor>();
    EXPECT_EQ(g->colorTop, Color::red());
    EXPECT_EQ(g->colorBottom, Color::green());
    auto s = Stream();
    ASSERT_EQ(s.size(), 18u);
    // Follows the stream's corner order 0, 1, 2, 2, 3, 0: corners 0 and 1 are on the top edge, and
    // corner 0 comes back as the sixth vertex.
    const bool topEdge[6] = {true, true, false, false, false, true};
    for (size_t i = 0; i < s.size(); ++i) {
        EXPECT_EQ(s[i].color, topEdge[i % 6] ? Color32(255, 0, 0, 255) : Color32(0, 255, 0, 255));
        EXPECT_EQ(s[i].position.y, topEdge[i % 6] ? 16.f : 0.f);  // the edges are the glyph's
    }
}

TEST_F(MeshEffects, ThreeColorGradientSplitsEveryGlyphAtHalfHeight) {
    glyphs->count = 2;
    auto g = go->AddComponent<UI::Extension::TextVerticalGradientThreeColor>();
    EXPECT_EQ(g->colorCenter, Color::blue());
    EXPECT_FALSE(g->MultiplyTextColor);
    const VertexHelper& m = glyphs->mesh();
    // Each glyph becomes an upper and a lower quad of two triangles with separate vertices: 12 per
    // glyph, 24 for two.
    ASSERT_EQ(m.currentVertCount(), 24);  // nothing shared
    ASSERT_EQ(m.currentIndexCount(), 24);
    std::vector<UIVertex> s;
    m.GetUIVertexStream(s);
    struct Want {
        float x, y, u, v;
        Color32 c;
    };
    const Color32 R{255, 0, 0, 255}, G{0, 255, 0, 255}, B{0, 0, 255, 255};
    // One glyph's vertices in stream order: the first six cover y 16 to 8, the last six 8 to 0.
    // The middle line takes the centre colour and v = 0.5, halfway up the glyph's texture. Glyph 1
    // expects the same values 20 further right.
    const Want want[12] = {{0, 16, 0, 1, R},    {10, 16, 1, 1, R},   {10, 8, 1, 0.5f, B},
                           {10, 8, 1, 0.5f, B}, {0, 8, 0, 0.5f, B},  {0, 16, 0, 1, R},
                           {0, 8, 0, 0.5f, B},  {10, 8, 1, 0.5f, B}, {10, 0, 1, 0, G},
                           {10, 0, 1, 0, G},    {0, 0, 0, 0, G},     {0, 8, 0, 0.5f, B}};
    for (size_t glyph = 0; glyph < 2; ++glyph)
        for (size_t i = 0; i < 12; ++i) {
            const UIVertex& v = s[glyph * 12 + i];
            EXPECT_NEAR(v.position.x, want[i].x + 20.f * static_cast<float>(glyph), kEps) << i;
            EXPECT_NEAR(v.position.y, want[i].y, kEps) << i;
            EXPECT_NEAR(v.uv0.x, want[i].u, kEps) << i;
            EXPECT_NEAR(v.uv0.y, want[i].v, kEps) << i;
            EXPECT_EQ(v.color, want[i].c) << i;
        }
}

TEST_F(MeshEffects, ThreeColorGradientMultipliesTheTextsColours) {
    glyphs->count = 1;
    auto g = go->AddComponent<UI::Extension::TextVerticalGradientThreeColor>();
    g->setColorTop({1, 0.5f, 0, 1});  // 255, 128, 0, 255
    g->setColorCenter({1, 1, 1, 1});
    // The product is divided by 256, not 255, so even a full white factor darkens a little: 200 *
    // 255 / 256 = 199.2 gives 199, and an alpha of 255 becomes 254.
    g->setMultiplyTextColor(true);
    std::vector<UIVertex> s;
    glyphs->mesh().GetUIVertexStream(s);
    // ink (200, 100, 50, 255) times the colour, / 256 truncated.
    EXPECT_EQ(s[0].color, Color32(199, 50, 0, 254));
    EXPECT_EQ(s[2].color, Color32(199, 99, 49, 254));  // a middle vertex: ink blended with ink
    // colorBottom was not set, so its default green keeps only the ink's green part: 100 * 255 /
    // 256 gives 99.
    EXPECT_EQ(s[8].color, Color32(0, 99, 0, 254));     // bottom: green
}

TEST_F(MeshEffects, InactiveEffectsLeaveTheMeshAndSettingsRebuildIt) {
    auto outline = go->AddComponent<Outline8>();
    EXPECT_EQ(Stream().size(), 9u * 18u);
    // Read after Stream() has brought the mesh up to date, so the change below accounts for
    // exactly one more build.
    int builds = glyphs->rebuildCount();
    outline->setEffectDistance({3, 3});
    EXPECT_TRUE(glyphs->verticesDirty());
    glyphs->mesh();
    EXPECT_EQ(glyphs->rebuildCount(), builds + 1);
    // Switching the effect off or on must dirty the mesh by itself: 18 vertices without it, 162
    // with it.
    outline->setEnabled(false);
    EXPECT_EQ(Stream().size(), 18u);
    outline->setEnabled(true);
    EXPECT_EQ(Stream().size(), 9u * 18u);
}

TEST(MeshEffectTemplates, TemplatesPlaceAndTuneEveryEffect) {
    Engine engine;
    // The fields are given by name, and m_firstSample lies below its minimum, so loading has to
    // apply the same limit as the setter. Colour ranges differ by field: topColor of Gradient
    // takes 0 to 255, colorTop of the two-colour gradient 0 to 1.
    const char* kLabel = R"({
      "name": "Label", "ui": true,
      "components": [
        {"type": "Text", "fields": {"text": "Win"}},
        {"type": "CircleOutline", "fields": {"m_circleCount": 3, "m_firstSample": 1,
                                             "effectDistance": [2, -2]}},
        {"type": "Gradient", "fields": {"_gradientType": 1, "topColor": [255, 0, 0, 255]}},
        {"type": "TextSpacing", "fields": {"_textSpacing": 4}},
        {"type": "TextVerticalGradientTwoColor", "fields": {"colorTop": [0, 0, 1, 1]}},
        {"type": "UI.Extension.TextVerticalGradientThreeColor",
         "fields": {"MultiplyTextColor": true}},
        {"type": "Outline8"},
        {"type": "UITextScale", "fields": {"Width": 300, "IsConVer": 2}}
      ]
    })";
    std::string error;
    // The source is null because the label refers to no other template or asset.
    auto t = TemplateLoader::Load(kLabel, "Label.prefab.json", nullptr, engine, error);
    ASSERT_TRUE(t) << error;
    auto circle = t->GetComponent<CircleOutline>();
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->circleCount(), 3);
    EXPECT_EQ(circle->firstSample(), 2);  // kept at its minimum
    EXPECT_EQ(circle->effectDistance(), Vector2(2, -2));
    ASSERT_TRUE(t->GetComponent<Gradient>());
    EXPECT_EQ(t->GetComponent<Gradient>()->gradientType(), GradientType::Vertical);
    EXPECT_EQ(t->GetComponent<Gradient>()->topColor, Color32(255, 0, 0, 255));
    EXPECT_FLOAT_EQ(t->GetComponent<TextSpacing>()->_textSpacing, 4);
    EXPECT_EQ(t->GetComponent<TextVerticalGradientTwoColor>()->colorTop, Color::blue());
    EXPECT_TRUE(
        t->GetComponent<UI::Extension::TextVerticalGradientThreeColor>()->MultiplyTextColor);
    EXPECT_TRUE(t->GetComponent<Outline8>());
}
