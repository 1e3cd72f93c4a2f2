/*
 * Feeds the 2D physics degenerate shapes and non-finite numbers and checks that each is reported
 * on the console while the rest of the world keeps simulating. The tests empty the console
 * recorder before the bad call, make the call, then read what was said. A ball falling onto the
 * ground serves as the witness: it must still land and enter the ground exactly once. The last
 * test covers a kinematic body driven by position targets.
 */
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"

using namespace lumora::engine;
using lumora::engine::test::Physics2DFixture;

namespace {
struct Physics2DBadInputTest : Physics2DFixture {
    // One message is one line, so counting newlines counts messages. The ++i steps past the
    // newline just found; without it find would return the same one forever.
    int Lines(const std::string& text) {
        int n = 0;
        for (size_t i = 0; (i = text.find('\n', i)) != std::string::npos; ++i) ++n;
        return n;
    }
};
}  // namespace

TEST_F(Physics2DBadInputTest, DegenerateShapesAreLeftOutWithOneLineAndTheWorldGoesOn) {
    Ground();
    auto ball = Ball("Ball", {0, 3});
    console.Take();
    struct Case {
        const char* name;
        std::function<void(GameObject&)> add;
        const char* says;
    } cases[] = {
        {"ZeroBox",
         [](GameObject& g) {
             g.AddComponent<BoxCollider2D>()->setSize({0, 0});
         },
         "size (0, 0) is degenerate"},
        {"NegativeCircle", [](GameObject& g) { g.AddComponent<CircleCollider2D>()->setRadius(-1); },
         "radius"},
        {"NineGon",
         [](GameObject& g) {
             // Eight steps of 0.7 rad reach 5.6, short of a full turn of about 6.28, so the points
             // are distinct and convex and only their number is wrong.
             std::vector<Vector2> p;
             for (int i = 0; i < 9; ++i) p.push_back({std::cos(i * 0.7f), std::sin(i * 0.7f)});
             g.AddComponent<PolygonCollider2D>()->setPoints(p);
         },
         "9 points (a polygon takes 3 to 8)"},
        {"Collinear",
         [](GameObject& g) {
             // Four points is an allowed number, but all lie on y = x, so the area is zero.
             g.AddComponent<PolygonCollider2D>()->setPoints({{0, 0}, {1, 1}, {2, 2}, {3, 3}});
         },
         "enclose no area"},
        {"DotEdge",
         [](GameObject& g) {
             g.AddComponent<EdgeCollider2D>()->setPoints({{1, 1}, {1, 1}});
         },
         "no segment"},
        {"NanPolygon",
         [](GameObject& g) {
             g.AddComponent<PolygonCollider2D>()->setPoints({{0, 0}, {NAN, 1}, {1, 0}});
         },
         "not finite"},
    };
    for (auto& c : cases) {
        auto go = Object(c.name, {3, 3});
        go->AddComponent<Rigidbody2D>();
        c.add(*go);
        // The console is read before any step, so the complaint has to come while the shape is
        // being set up.
        std::string said = console.Take();
        EXPECT_EQ(Lines(said), 1) << c.name << ": " << said;
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        EXPECT_NE(said.find(c.name), std::string::npos) << said;
    }
    // 60 steps are 1.2 s, enough to fall from y = 3 to rest at 1.0: the ground's top at 0.5 plus
    // the radius of 0.5.
    Steps(60);
    EXPECT_LT(ball->transform()->position().y, 1.1f);  // the rest kept simulating
    EXPECT_EQ(Count("Ball: enter Ground"), 1);
}

TEST_F(Physics2DBadInputTest, NanPositionsAndVelocitiesAreRefused) {
    Ground();
    auto ball = Ball("Ball", {0, 3});
    auto rb = ball->GetComponent<Rigidbody2D>();
    Steps(5);
    console.Take();
    ball->transform()->setPosition({NAN, 2, 0});
    // A bad transform position is picked up by the step, which must also leave the transform
    // finite again.
    Steps(1);
    std::string said = console.Take();
    EXPECT_NE(said.find("not finite"), std::string::npos) << said;
    EXPECT_TRUE(std::isfinite(ball->transform()->position().x));
    // Four bad calls with no step between them: each must report at once, with one line of its
    // own.
    rb->setVelocity({INFINITY, 0});
    rb->AddForce({NAN, 0});
    rb->MovePosition({0, NAN});
    rb->setMass(0);
    said = console.Take();
    EXPECT_EQ(Lines(said), 4) << said;
    Steps(60);
    EXPECT_TRUE(std::isfinite(rb->velocity().x));
    EXPECT_LT(ball->transform()->position().y, 1.1f);
    EXPECT_EQ(Count("Ball: enter Ground"), 1);
}

TEST_F(Physics2DBadInputTest, KinematicMovePositionPushesAndKeepsItsVelocity) {
    auto pusher = Object("Pusher", {-2, 0});
    auto rb = pusher->AddComponent<Rigidbody2D>();
    rb->setBodyType(RigidbodyType2D::Kinematic);
    pusher->AddComponent<BoxCollider2D>();
    auto ball = Ball("Ball", {0, 0});
    ball->GetComponent<Rigidbody2D>()->setGravityScale(0);
    // The targets run from -1.95 to 0.5 in moves of 0.05, one per step, which amounts to 2.5 units
    // per second.
    for (int i = 1; i <= 50; ++i) {
        rb->MovePosition({-2 + i * 0.05f, 0});
        Steps(1);
    }
    EXPECT_NEAR(pusher->transform()->position().x, 0.5f, 1e-3);
    // The moves must not leave a velocity behind on the body, although it has just travelled 2.5
    // units.
    EXPECT_NEAR(rb->velocity().x, 0, 1e-5);
    EXPECT_GT(ball->transform()->position().x, 0.9f);
    EXPECT_EQ(Count("Ball: enter Pusher"), 1);
}
