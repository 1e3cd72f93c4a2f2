/*
 * Checks the 3D physics through a real engine: contact and trigger messages, raycasts, and what
 * happens to bad input. The fixture makes objects whose ContactLog3D writes each message into one
 * shared log, and the tests move time on with Steps and then count exact lines. Since both sides
 * of a contact log, the tests can also tell who was told and in what order. Raycasts are made
 * straight after setup, without a step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Transform.h"
#include "engine_assets/ConsoleRecorder.h"

using namespace lumora::engine;

namespace {
// Turns contact callbacks into lines such as "Ball: enter Floor". The log pointer must be set
// before the first message, because Note uses it without a check; Object() does this as it adds
// the component.
class ContactLog3D : public MonoBehaviour, public ContactReceiver {
public:
    std::vector<std::string>* log = nullptr;
    std::function<void(const std::string&)> onMessage;
    void Note(const char* what, Collider* other) {
        log->push_back(gameObject()->name() + ": " + what + " " + other->gameObject()->name());
        // Runs after the line is stored, so a callback may destroy objects and the message that
        // triggered it is still in the log.
        if (onMessage) onMessage(what);
    }
    void OnCollisionEnter(const Collision& c) override { Note("enter", c.collider); }
    void OnCollisionStay(const Collision& c) override { Note("stay", c.collider); }
    void OnCollisionExit(const Collision& c) override { Note("exit", c.collider); }
    void OnTriggerEnter(Collider* o) override { Note("trigger-enter", o); }
    void OnTriggerStay(Collider* o) override { Note("trigger-stay", o); }
    void OnTriggerExit(Collider* o) override { Note("trigger-exit", o); }
};

struct PhysicsTest : ::testing::Test {
    Engine engine;
    test::ConsoleRecorder console;
    std::vector<std::string> log;

    std::shared_ptr<GameObject> Object(const char* name, Vector3 at) {
        auto go = GameObject::Create(name, engine);
        go->transform()->setPosition(at);
        go->AddComponent<ContactLog3D>()->log = &log;
        return go;
    }
    // The top is at y = 0.5, so a ball with the default radius of 0.5 comes to rest at y = 1.
    std::shared_ptr<GameObject> Floor() {
        auto go = Object("Floor", {0, 0, 0});
        go->AddComponent<BoxCollider>()->setSize({10, 1, 10});
        return go;
    }
    std::shared_ptr<GameObject> Ball(const char* name, Vector3 at) {
        auto go = Object(name, at);
        go->AddComponent<Rigidbody>();
        go->AddComponent<SphereCollider>();
        return go;
    }
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(log.begin(), log.end(), line));
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Step(0.02f);
    }
};
}  // namespace

TEST_F(PhysicsTest, FallingBodyEntersOnceStaysWhileRestingExitsOnceWhenLifted) {
    Floor();
    auto ball = Ball("Ball", {0, 3, 0});
    // 1.2 s covers the fall of 2 units and leaves time at rest for stay messages to gather.
    Steps(60);
    EXPECT_NEAR(ball->transform()->position().y, 1.0f, 0.05f);
    EXPECT_EQ(Count("Ball: enter Floor"), 1);
    EXPECT_EQ(Count("Floor: enter Ball"), 1);
    int stays = Count("Ball: stay Floor");
    EXPECT_GT(stays, 10);
    Steps(10);
    // Exactly one stay per step: a body at rest must go on reporting its contact.
    EXPECT_EQ(Count("Ball: stay Floor"), stays + 10);
    ball->transform()->setPosition({0, 5, 0});
    // The fall's leftover speed is cleared, so the ball stays clear of the floor while the exit is
    // delivered.
    ball->GetComponent<Rigidbody>()->setVelocity({0, 0, 0});
    Steps(2);
    EXPECT_EQ(Count("Ball: exit Floor"), 1);
    EXPECT_EQ(Count("Floor: exit Ball"), 1);
    EXPECT_EQ(Count("Ball: enter Floor"), 1);
}

TEST_F(PhysicsTest, TriggersNeedABodyOnOneSideAndKinematicBodiesSeeStaticTriggers) {
    // The zone reaches from -1 to 1 on each axis, and the wall stands wholly inside it.
    auto zone = Object("Zone", {0, 0, 0});
    zone->AddComponent<BoxCollider>()->setSize({2, 2, 2});
    zone->GetComponent<BoxCollider>()->setIsTrigger(true);
    auto wall = Object("Wall", {0, 0, 0});  // static inside the static trigger: nothing
    wall->AddComponent<BoxCollider>();
    auto mover = Object("Mover", {-4, 0, 0});
    mover->AddComponent<Rigidbody>()->setIsKinematic(true);
    mover->AddComponent<SphereCollider>();
    for (int i = 0; i < 80; ++i) {
        // The mover goes from x = -4 to 3.9. With a radius of 0.5 it overlaps the zone between
        // about -1.5 and 1.5, roughly 30 steps, so more than 5 stays is a loose bound.
        mover->transform()->setPosition({-4 + i * 0.1f, 0, 0});
        Steps(1);
    }
    EXPECT_EQ(Count("Zone: trigger-enter Mover"), 1);
    EXPECT_EQ(Count("Mover: trigger-enter Zone"), 1);
    EXPECT_GT(Count("Mover: trigger-stay Zone"), 5);
    EXPECT_EQ(Count("Mover: trigger-exit Zone"), 1);
    EXPECT_EQ(Count("Zone: trigger-enter Wall"), 0);
    EXPECT_EQ(Count("Mover: enter Wall"), 0);  // kinematic against static: no collision
}

TEST_F(PhysicsTest, CallbackThatDestroysTheOtherObjectIsSafe) {
    auto floor = Floor();
    // All three start at the same height, 0.6 above their resting place, so they reach the floor
    // in the same step and several contacts are waiting when the first message goes out.
    std::vector<std::shared_ptr<GameObject>> balls{
        Ball("A", {-2, 1.6f, 0}), Ball("B", {0, 1.6f, 0}), Ball("C", {2, 1.6f, 0})};
    // The balls are destroyed inside the delivery itself, not at the end of the frame, so the
    // contacts still waiting refer to objects that are gone.
    floor->GetComponent<ContactLog3D>()->onMessage = [&](const std::string& what) {
        if (what == "enter")
            for (auto& b : balls) DestroyImmediate(b.get());
    };
    Steps(40);
    // The floor's first enter is the only line: the other balls' contacts and the first ball's own
    // message must be dropped.
    EXPECT_EQ(log.size(), 1u);
    // Static colliders count as bodies here, unlike in the 2D world, where a ground without a
    // Rigidbody2D leaves bodyCount() at 0.
    EXPECT_EQ(engine.physics().bodyCount(), 1u);  // the floor
    EXPECT_EQ(engine.physics().contactPairCount(), 0u);
}

TEST_F(PhysicsTest, RaycastsAgainstShapesWithHitInfoAndLayerMasks) {
    Object("Box", {5, 0, 0})->AddComponent<BoxCollider>()->setSize({2, 2, 2});
    Object("Sphere", {0, 5, 0})->AddComponent<SphereCollider>()->setRadius(1);
    auto cap = Object("Capsule", {0, 0, 5});
    cap->AddComponent<CapsuleCollider>()->setRadius(0.5f);
    auto hidden = Object("Hidden", {9, 0, 0});
    // Hidden lies behind Box on the same axis, so a ray finds it first only when the mask leaves
    // Box out.
    hidden->layer = 8;
    hidden->AddComponent<BoxCollider>();
    auto body = Ball("Body", {0, -5, 0});
    body->GetComponent<Rigidbody>()->setUseGravity(false);
    body->GetComponent<SphereCollider>()->setCenter({0, 1, 0});  // offset: surface at y = -3.5
    // A dist of -1 means no limit and a mask of -1 means all layers. Box starts at 5 - 1 = 4, so a
    // ray of length 3 falls short; with the mask 1 << 8 the ray passes through Box and meets
    // Hidden at 9 - 0.5 = 8.5.
    struct Case {
        Vector3 dir;
        float dist;
        int mask;
        const char* hit;
        float distance;
        Vector3 normal;
    } cases[] = {
        {{1, 0, 0}, -1, -1, "Box", 4, {-1, 0, 0}},
        {{0, 1, 0}, -1, -1, "Sphere", 4, {0, -1, 0}},
        {{0, 0, 1}, -1, -1, "Capsule", 4.5f, {0, 0, -1}},
        {{0, -1, 0}, -1, -1, "Body", 3.5f, {0, 1, 0}},
        {{1, 0, 0}, 3, -1, nullptr, 0, {}},
        {{1, 0, 0}, -1, 1 << 8, "Hidden", 8.5f, {-1, 0, 0}},
        {{-1, 0, 0}, -1, -1, nullptr, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hit ? c.hit : "none");
        RaycastHit hit;
        bool got = engine.physics().Raycast({0, 0, 0}, c.dir, hit, c.dist, c.mask);
        // An ASSERT, because the checks below read hit.collider, which means something only after
        // a hit.
        ASSERT_EQ(got, c.hit != nullptr);
        if (!got) continue;
        EXPECT_EQ(hit.collider->gameObject()->name(), c.hit);
        EXPECT_EQ(hit.transform(), hit.collider->transform());
        EXPECT_NEAR(hit.distance, c.distance,
                    5e-3);  // Bullet casts against curved shapes iteratively
        // The ray starts at the origin, so the hit point is simply direction times distance.
        EXPECT_NEAR(hit.point.x, c.dir.x * c.distance, 5e-3);
        // For unit vectors a dot product of 1 means the same direction, so one check covers all
        // three components.
        EXPECT_NEAR(Vector3::Dot(hit.normal, c.normal), 1, 1e-4);
    }
    // Without a distance or mask the ray collects both objects on the +x axis, and the nearer one
    // must come first.
    auto all = engine.physics().RaycastAll({0, 0, 0}, {1, 0, 0});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider->gameObject()->name(), "Box");
    EXPECT_EQ(all[1].collider->gameObject()->name(), "Hidden");
    EXPECT_NEAR(all[1].distance, 8.5f, 1e-3);
}

TEST_F(PhysicsTest, DegenerateShapesAndNanInputLogOnceAndTheRestSimulates) {
    Floor();
    auto ball = Ball("Ball", {0, 3, 0});
    console.Take();
    // Flat stands at x = 3, out of the ball's path. Its three colliders are each wrong in one way,
    // which gives three lines in total, all before any step.
    auto bad = Object("Flat", {3, 3, 0});
    bad->AddComponent<Rigidbody>();
    bad->AddComponent<BoxCollider>()->setSize({1, 0, 1});
    bad->AddComponent<SphereCollider>()->setRadius(NAN);
    bad->AddComponent<CapsuleCollider>()->setDirection(7);
    std::string said = console.Take();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 3) << said;
    EXPECT_NE(said.find("size (1, 0, 1) is degenerate"), std::string::npos) << said;
    // The console is read only after the steps, so it does not matter whether a complaint comes
    // from the call or from the next step.
    ball->GetComponent<Rigidbody>()->AddForce({NAN, 0, 0});
    ball->transform()->setPosition({0, NAN, 0});
    Steps(60);
    said = console.Take();
    EXPECT_NE(said.find("force is not finite"), std::string::npos) << said;
    EXPECT_NE(said.find("position is not finite"), std::string::npos) << said;
    // The ball still lands where it would have without the bad force and position, so neither got
    // into the simulation.
    EXPECT_NEAR(ball->transform()->position().y, 1.0f, 0.05f);
    EXPECT_EQ(Count("Ball: enter Floor"), 1);
}
