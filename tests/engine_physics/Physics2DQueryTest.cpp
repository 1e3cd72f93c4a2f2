/*
 * Asks the 2D physics world what a ray, a point or a circle touches and compares the answers with
 * distances worked out by hand. SetUp places static shapes around the origin before each test, and
 * the tests query them through the engine's physics world. Queries work straight after setup,
 * without a step; only the test that moves a collider steps before asking again.
 */
#include "PhysicsFixture.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"

using namespace lumora::engine;
using lumora::engine::test::Physics2DFixture;

namespace {
struct Physics2DQueryTest : Physics2DFixture {
    // Each shape sits on its own side of the origin, so a ray along an axis meets one shape first.
    // Hidden stands behind Box on another layer and can be reached only by masking Box out.
    void SetUp() override {
        auto box = Object("Box", {5, 0});
        box->AddComponent<BoxCollider2D>()->setSize({2, 2});
        auto circle = Object("Circle", {0, 5});
        circle->AddComponent<CircleCollider2D>()->setRadius(1);
        auto tri = Object("Triangle", {-5, 0});
        tri->AddComponent<PolygonCollider2D>()->setPoints({{0, -1}, {1, 1}, {-1, 1}});
        auto edge = Object("Edge", {0, -5});
        edge->AddComponent<EdgeCollider2D>()->setPoints({{-2, 0}, {2, 0}});
        auto far = Object("Hidden", {10, 0});
        far->layer = 8;
        far->AddComponent<BoxCollider2D>();
    }
};
}  // namespace

TEST_F(Physics2DQueryTest, RaycastsAgainstEachShape) {
    // A distance of -1 means no limit, and a mask has one bit per layer, so -1 accepts all of
    // them. The triangle's right side runs from (-5, -1) to (-4, 1) and crosses y = 0 at x = -4.5;
    // its normal is (2, -1) / sqrt(5), or (0.894, -0.447).
    struct Case {
        Vector2 dir;
        float distance;
        int mask;
        const char* hit;  // nullptr: nothing
        float hitDistance;
        Vector2 normal;
    } cases[] = {
        {{1, 0}, -1, -1, "Box", 4, {-1, 0}},
        {{0, 1}, -1, -1, "Circle", 4, {0, -1}},
        {{-1, 0}, -1, -1, "Triangle", 4.5f, {0.894f, -0.447f}},
        {{0, -1}, -1, -1, "Edge", 5, {0, 1}},
        {{1, 0}, 3.5f, -1, nullptr, 0, {}},                // stops short of the box
        {{1, 0}, -1, ~(1 << 0), "Hidden", 9.5f, {-1, 0}},  // the box's layer is masked out
        {{1, 1}, -1, -1, nullptr, 0, {}},
        {{0, 0}, -1, -1, nullptr, 0, {}},  // no direction
    };
    for (const auto& c : cases) {
        auto hit = engine.physics2D().Raycast({0, 0}, c.dir, c.distance, c.mask);
        SCOPED_TRACE(c.hit ? c.hit : "none");
        // A miss has no collider to look at, so the row ends here.
        if (!c.hit) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->gameObject()->name(), c.hit);
        EXPECT_NEAR(hit.distance, c.hitDistance, 1e-3);
        EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-3);
        EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-3);
        EXPECT_EQ(hit.transform(), hit.collider->transform());
    }
}

TEST_F(Physics2DQueryTest, OverlapPointAndCircle) {
    auto& w = engine.physics2D();
    ASSERT_TRUE(w.OverlapPoint({5.9f, 0.9f}));
    EXPECT_EQ(w.OverlapPoint({5.9f, 0.9f})->gameObject()->name(), "Box");
    EXPECT_FALSE(w.OverlapPoint({6.1f, 0}));
    // At y = -0.9 the side is at x = -4.95, so this point is inside the bounding box but outside
    // the shape.
    EXPECT_FALSE(w.OverlapPoint({-4.7f, -0.9f}));  // outside the triangle's slanted side
    // The circle's lowest point is y = 4: a probe reaching 4.1 touches it, one reaching 3.9 does
    // not.
    ASSERT_TRUE(w.OverlapCircle({0, 3.6f}, 0.5f));
    EXPECT_EQ(w.OverlapCircle({0, 3.6f}, 0.5f)->gameObject()->name(), "Circle");
    EXPECT_FALSE(w.OverlapCircle({0, 3.4f}, 0.5f));
    EXPECT_FALSE(w.OverlapCircle({5, 0}, 0.5f, ~1));
}

TEST_F(Physics2DQueryTest, MovedStaticColliderIsFoundAtItsNewPlace) {
    auto box = engine.FindGameObject("Box");
    box->transform()->setPosition({20, 0, 0});
    Steps(1);
    EXPECT_FALSE(engine.physics2D().OverlapPoint({5, 0}));
    EXPECT_TRUE(engine.physics2D().OverlapPoint({20, 0}));
}
