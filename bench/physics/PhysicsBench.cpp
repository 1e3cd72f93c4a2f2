// The physics worlds against their libraries driven directly:
// - 2D: 1,000 dynamic circles falling into a box, one second of fixed steps through the engine
//   (transform sync and contact delivery included) against the same Box2D world stepped by hand.
// - 3D: 1,000 raycasts per frame against 500 colliders through Physics.Raycast against Bullet's
//   own rayTest on the same world.
#include <box2d/box2d.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/Bench.h"

using namespace lumora::engine;

namespace {

// Laid out below as 20 rows of 50.
constexpr int kCircles = 1000;
constexpr int kStepsPerSecond = 50;  // the default fixed step, 0.02 s

// A copy of every body and fixture of `from`, for stepping by hand.
std::unique_ptr<b2World> CopyWorld(b2World& from) {
    auto to = std::make_unique<b2World>(from.GetGravity());
    for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
        b2BodyDef def;
        def.type = b->GetType();
        // Position and velocity are read at the moment of the copy, so the new world starts from
        // the state the source has reached. Fixture shapes are relative to their body and need no
        // adjusting.
        def.position = b->GetPosition();
        def.angle = b->GetAngle();
        def.linearVelocity = b->GetLinearVelocity();
        def.gravityScale = b->GetGravityScale();
        def.fixedRotation = b->IsFixedRotation();
        b2Body* copy = to->CreateBody(&def);
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            // Box2D clones the shape in CreateFixture, so the copy doesn't share it with the
            // source world. Creating the fixtures also works out the body's mass from their
            // densities, which is why no mass is copied.
            fd.shape = f->GetShape();
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            copy->CreateFixture(&fd);
        }
    }
    return to;
}

// A box collider with no Rigidbody2D, unlike the circles, which have one.
void Wall(Engine& e, Vector2 at, Vector2 size) {
    auto go = GameObject::Create("wall", e);
    go->transform()->setPosition({at.x, at.y, 0});
    go->AddComponent<BoxCollider2D>()->setSize(size);
}

void Bench2D() {
    Engine engine;
    engine.console().SetPrintEnabled(false);
    // The floor's top lies at y = -1 + 2 / 2 = 0 and spans x from -30 to 30. The side walls are 2
    // wide and centred at -31 and 31, so their inner faces meet the floor's ends.
    Wall(engine, {0, -1}, {60, 2});
    Wall(engine, {-31, 30}, {2, 62});
    Wall(engine, {31, 30}, {2, 62});
    std::vector<std::shared_ptr<GameObject>> circles;
    for (int i = 0; i < kCircles; ++i) {
        auto go = GameObject::Create("c", engine);
        // Circles of diameter 1 are spaced 1.15 across and 1.2 up, so none overlap at the start.
        // Circle 123 is in column 23, row 2: x = -29 + 26.45 = -2.55 and y = 1 + 2.4 = 3.4.
        go->transform()->setPosition({-29.f + static_cast<float>(i % 50) * 1.15f,
                                      1.f + static_cast<float>(i / 50) * 1.2f, 0});
        go->AddComponent<Rigidbody2D>();
        go->AddComponent<CircleCollider2D>()->setRadius(0.5f);
        circles.push_back(go);
    }
    engine.Step(0.02f);  // bodies made and placed
    // Copied after the first step, when the engine's bodies exist, and before any timing, so both
    // worlds set out from the same state.
    auto direct = CopyWorld(engine.physics2D().world());
    const float dt = engine.time().fixedDeltaTime();
    auto viaEngine = [&] {
        // Fifty steps of the fixed length make one simulated second, and the printed milliseconds
        // are the cost of that second.
        for (int s = 0; s < kStepsPerSecond; ++s) engine.Step(dt);
    };
    auto byHand = [&] {
        // Uses the engine's own iteration counts, so the solver does the same amount of work per
        // step on both sides.
        for (int s = 0; s < kStepsPerSecond; ++s)
            direct->Step(dt, engine.physics2D().velocityIterations,
                         engine.physics2D().positionIterations);
    };
    // The worlds aren't reset between rounds. Each round simulates a further second, and both
    // sides move on through the same stretch of the fall as the rounds go by.
    auto [te, td] = bench::Pair(5, viaEngine, byHand);
    std::printf("2D: %d circles, %zu contact pairs: engine %.2f ms/s, Box2D %.2f ms/s\n", kCircles,
                engine.physics2D().contactPairCount(), te * 1e3, td * 1e3);
    bench::Goal("physics2d.circles_vs_box2d", te / td, "x", bench::Rel::AtMost, 1.2);
}

void Bench3D() {
    Engine engine;
    engine.console().SetPrintEnabled(false);
    std::vector<std::shared_ptr<GameObject>> objs;
    for (int i = 0; i < 500; ++i) {
        auto go = GameObject::Create("o", engine);
        // A flat grid of 25 by 20 with a spacing of 4. Object 30 is in column 5, row 1, so x = 20
        // - 50 = -30 and z = 4 - 40 = -36.
        go->transform()->setPosition(
            {static_cast<float>(i % 25) * 4.f - 50.f, 0, static_cast<float>(i / 25) * 4.f - 40.f});
        // Boxes and spheres alternate, 250 of each and all 2 units across, so the rays meet both
        // shapes.
        if (i % 2)
            go->AddComponent<BoxCollider>()->setSize({2, 2, 2});
        else
            go->AddComponent<SphereCollider>()->setRadius(1);
        objs.push_back(go);
    }
    engine.Step(0.02f);
    std::vector<Vector3> origins, dirs;
    for (int i = 0; i < 1000; ++i) {
        // Rays start at height 20, above the colliders. Ray 257 starts at x = 57 - 50 = 7 and z =
        // 25 - 40 = -15.
        origins.push_back(
            {static_cast<float>(i % 100) - 50.f, 20, static_cast<float>(i / 10 % 100) - 40.f});
        // Mostly downwards, with seven different slants along x. The directions are normalized, so
        // a ray length of 100 is 100 world units.
        dirs.push_back(Vector3{static_cast<float>(i % 7) * 0.05f, -1, 0.02f}.normalized());
    }
    Physics& p = engine.physics();
    // Hits add up over every round, and printing them keeps the results in use. Totals that differ
    // widely would show that the two sides aren't answering the same question.
    long hitsE = 0, hitsD = 0;
    auto viaEngine = [&] {
        RaycastHit hit;
        for (size_t i = 0; i < origins.size(); ++i)
            hitsE += p.Raycast(origins[i], dirs[i], hit, 100);
    };
    auto byHand = [&] {
        for (size_t i = 0; i < origins.size(); ++i) {
            btVector3 from(origins[i].x, origins[i].y, origins[i].z);
            // Bullet takes two end points, so the direction is stretched by the same 100 that the
            // engine gets as its distance.
            btVector3 to = from + 100 * btVector3(dirs[i].x, dirs[i].y, dirs[i].z);
            // The callback remembers the closest hit so far, so each ray needs a new one; a reused
            // one would carry over the last ray's hit.
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            // This is the engine's own Bullet world, and nothing steps it between the rounds, so
            // both sides query the same colliders in the same places.
            p.world().rayTest(from, to, cb);
            hitsD += cb.hasHit();
        }
    };
    auto [te, td] = bench::Pair(20, viaEngine, byHand);
    std::printf("3D: 1000 rays x 500 colliders (%ld / %ld hits): engine %.3f ms, Bullet %.3f ms\n",
                hitsE, hitsD, te * 1e3, td * 1e3);
    bench::Goal("physics3d.raycasts_vs_bullet", te / td, "x", bench::Rel::AtMost, 1.3);
}

}  // namespace

int main() {
    Bench2D();
    Bench3D();
    return 0;
}
