/*
 * Checks the mesh an Image builds for its sliced, tiled and filled types. Each test sets up the
 * shared 100 by 100 image, asks for its mesh, and then either reads single vertices or reduces the
 * triangles to a covered area and centroid through Cover. Coordinates are relative to the
 * rectangle's centre, so an edge lies at plus or minus half the size.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

using namespace lumora::engine;

namespace {

struct ImageTypes : ::testing::Test {
    Engine engine;
    // Members initialise in declaration order: the object needs the engine, and the image needs
    // the object.
    std::shared_ptr<GameObject> go = GameObject::CreateUI("Img", engine);
    std::shared_ptr<Image> img = go->AddComponent<Image>();
    // The sprite spans its whole 16 by 16 texture, so its uv run from 0 to 1 and the expected
    // fractions are sixteenths.
    std::shared_ptr<Sprite> sprite =
        Sprite::Create(std::make_shared<Texture2D>(16, 16), {0, 0, 16, 16});

    void SetUp() override {
        go->rectTransform()->setSizeDelta({100, 100});
        img->setSprite(sprite);
    }
    // Area and centroid of the triangles, against the rectangle's centre (0, 0).
    struct Coverage {
        double area = 0, cx = 0, cy = 0;
    };
    // Halves the cross product of two edges for each triangle's area and weights the triangle's
    // centroid by it. The area comes back as a share of 100 by 100, so it only reads as a fraction
    // while the rectangle keeps that size. Overlapping triangles count twice.
    Coverage Cover() {
        std::vector<UIVertex> s;
        img->mesh().GetUIVertexStream(s);
        Coverage c;
        for (size_t i = 0; i + 2 < s.size(); i += 3) {
            const Vector3 &a = s[i].position, &b = s[i + 1].position, &d = s[i + 2].position;
            double t = std::fabs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) / 2;
            c.area += t;
            c.cx += t * (a.x + b.x + d.x) / 3;
            c.cy += t * (a.y + b.y + d.y) / 3;
        }
        // An empty mesh has no centroid; skipping the division leaves it at (0, 0) instead of NaN.
        if (c.area > 0) c.cx /= c.area, c.cy /= c.area;
        c.area /= 100.0 * 100.0;
        return c;
    }
};

}  // namespace

TEST_F(ImageTypes, SlicedKeepsItsBorderAtSize) {
    sprite->setBorder({4, 2, 4, 6});
    img->setType(Image::Type::Sliced);
    const VertexHelper& m = img->mesh();
    ASSERT_EQ(m.currentVertCount(), 9 * 4);
    // The bottom-left corner part: 4 wide, 2 high, its texture corner 4/16 by 2/16.
    const auto& v = m.vertices();
    EXPECT_EQ(v[0].position, Vector3(-50, -50, 0));
    EXPECT_EQ(v[2].position, Vector3(-46, -48, 0));
    EXPECT_FLOAT_EQ(v[2].uv0.x, 0.25f);
    EXPECT_FLOAT_EQ(v[2].uv0.y, 0.125f);
    EXPECT_NEAR(Cover().area, 1.0, 1e-6);
    // A plain field write does not mark the mesh as stale, hence the explicit SetVerticesDirty
    // after it.
    img->fillCenter = false;
    img->SetVerticesDirty();
    EXPECT_EQ(img->mesh().currentVertCount(), 8 * 4);
    // The borders take 4 + 4 across and 2 + 6 up, so the missing centre is 92 by 92.
    EXPECT_NEAR(Cover().area, 1.0 - (92.0 * 92.0) / 10000.0, 1e-6);
}

TEST_F(ImageTypes, SlicedBordersWiderThanTheRectangleShrinkTogether) {
    sprite->setBorder({6, 6, 6, 6});
    go->rectTransform()->setSizeDelta({6, 100});
    img->setType(Image::Type::Sliced);
    // Borders of 6 + 6 do not fit into a width of 6; scaled by half they meet at x = 0, and no
    // vertex may pass the edges at -3 and 3.
    for (const UIVertex& v : img->mesh().vertices()) {
        EXPECT_GE(v.position.x, -3.f);
        EXPECT_LE(v.position.x, 3.f);
    }
}

TEST_F(ImageTypes, TiledRepeatsTheSpriteAndCutsTheLastTiles) {
    go->rectTransform()->setSizeDelta({40, 20});  // 2.5 by 1.25 tiles of 16
    img->setType(Image::Type::Tiled);
    const auto& v = img->mesh().vertices();
    // Cut tiles still get a quad of their own: 2.5 rounds up to 3 columns and 1.25 to 2 rows.
    ASSERT_EQ(v.size(), 3u * 2u * 4u);
    float maxU = 0;
    for (const UIVertex& p : v) maxU = std::max(maxU, p.uv0.x);
    EXPECT_FLOAT_EQ(maxU, 1.f);
    // The last column is half a tile: its texture stops half way.
    EXPECT_FLOAT_EQ(v[2 * 4 + 2].position.x, 20.f);
    EXPECT_FLOAT_EQ(v[2 * 4 + 2].uv0.x, 0.5f);
}

TEST_F(ImageTypes, TiledOnAHugeRectangleStaysBounded) {
    go->rectTransform()->setSizeDelta({100000, 100000});
    img->setType(Image::Type::Tiled);
    // Tiles of 16 would need 6250 per side, about 39 million quads; the mesh must stay within
    // 4200.
    EXPECT_LE(img->mesh().currentVertCount(), 4 * 4200);
}

TEST_F(ImageTypes, RadialFillsCoverTheirShareOfTheRectangle) {
    img->setType(Image::Type::Filled);
    struct Case {
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        double area;
        int sideX, sideY;  // where the filled part's centre lies: -1, 0 or 1 per axis
    };
    using M = Image::FillMethod;
    const Case cases[] = {
        {M::Radial360, 0, true, 0.25f, 0.25, -1, -1},   // from the bottom towards the left
        {M::Radial360, 0, false, 0.25f, 0.25, 1, -1},   // from the bottom towards the right
        {M::Radial360, 2, true, 0.5f, 0.5, 1, 0},       // from the top, the right half
        {M::Radial360, 1, true, 0.125f, 0.125, 1, -1},  // from the right, downwards
        {M::Radial360, 0, true, 0.75f, 0.75, -1, 1},
        {M::Radial180, 0, true, 0.5f, 0.5, -1, 0},  // about the bottom middle, the left half
        {M::Radial180, 1, true, 0.5f, 0.5, 0, 1},   // about the left middle, the top half
        {M::Radial90, 0, true, 0.5f, 0.5, -1, 1},   // about the bottom-left, the upper triangle
        {M::Radial90, 0, false, 0.5f, 0.5, 1, -1},
        {M::Radial360, 0, true, 1.f, 1.0, 0, 0},
        {M::Radial360, 0, true, 0.f, 0.0, 0, 0},
    };
    for (const Case& c : cases) {
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillClockwise = c.clockwise;
        img->setFillAmount(c.amount);
        // The fill fields are set directly, so the mesh is marked stale by hand before Cover reads
        // it.
        img->SetVerticesDirty();
        Coverage cov = Cover();
        EXPECT_NEAR(cov.area, c.area, 1e-4) << int(c.method) << " " << c.origin << " " << c.amount;
        // Centroids within 1 unit of an axis count as centred. A quarter fill from the bottom,
        // clockwise, has its centroid at (-25, -25) and gives -1, -1.
        auto side = [](double v) { return v > 1 ? 1 : (v < -1 ? -1 : 0); };
        EXPECT_EQ(side(cov.cx), c.sideX) << int(c.method) << " " << c.origin << " " << c.amount;
        EXPECT_EQ(side(cov.cy), c.sideY) << int(c.method) << " " << c.origin << " " << c.amount;
    }
}

TEST_F(ImageTypes, RadialFillTextureFollowsThePosition) {
    img->setType(Image::Type::Filled);
    img->fillMethod = Image::FillMethod::Radial360;
    img->setFillAmount(0.3f);
    for (const UIVertex& v : img->mesh().vertices()) {
        EXPECT_NEAR(v.uv0.x, (v.position.x + 50) / 100, 1e-5f);
        EXPECT_NEAR(v.uv0.y, (v.position.y + 50) / 100, 1e-5f);
    }
}
