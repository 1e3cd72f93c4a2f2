#include <algorithm>

#include "PhysicsFixture.h"
#include "engine/scene/Destroy.h"

using namespace lumora::engine;
using lumora::engine::test::Physics2DFixture;

namespace {
struct Physics2DContactTest : Physics2DFixture {};
}  // namespace

TEST_F(Physics2DContactTest, FallingBodyEntersOnceStaysWhileRestingExitsOnceWhenLifted) {
    Ground();
    auto ball = Ball("Ball", {0, 3});
    Steps(40);  // about a metre and a half of fall, then resting
    EXPECT_LT(ball->transform()->position().y, 1.1f);
    EXPECT_GT(ball->transform()->position().y, 0.9f);
    EXPECT_EQ(Count("Ball: enter Ground"), 1);
    EXPECT_EQ(Count("Ground: enter Ball"), 1);
    int stays = Count("Ball: stay Ground");
    EXPECT_GT(stays, 5);
    Steps(10);
    EXPECT_EQ(Count("Ball: stay Ground"), stays + 10);  // one per step while it rests

    // A script lifts the ball: the transform is the truth, the body follows.
    ball->transform()->setPosition({0, 5, 0});
    ball->GetComponent<Rigidbody2D>()->setVelocity({0, 0});
    Steps(2);
    EXPECT_EQ(Count("Ball: exit Ground"), 1);
    EXPECT_EQ(Count("Ground: exit Ball"), 1);
    EXPECT_EQ(Count("Ball: enter Ground"), 1);
    auto lastStay = std::find(log.rbegin(), log.rend(), "Ball: stay Ground");
    auto exit = std::find(log.rbegin(), log.rend(), "Ball: exit Ground");
    EXPECT_LT(exit, lastStay);  // nothing stays after the exit
}

TEST_F(Physics2DContactTest, TriggerOverlapGivesTriggerMessagesOnBothSides) {
    auto net = Object("Net", {0, 0});
    net->AddComponent<BoxCollider2D>()->setSize({2, 2});
    net->GetComponent<BoxCollider2D>()->setIsTrigger(true);
    auto fish = Ball("Fish", {-3, 0});
    auto rb = fish->GetComponent<Rigidbody2D>();
    rb->setGravityScale(0);
    rb->setVelocity({5, 0});
    Steps(100);  // swims through the net and out the other side
    EXPECT_EQ(Count("Net: trigger-enter Fish"), 1);
    EXPECT_EQ(Count("Fish: trigger-enter Net"), 1);
    EXPECT_GT(Count("Fish: trigger-stay Net"), 3);
    EXPECT_EQ(Count("Fish: trigger-exit Net"), 1);
    EXPECT_EQ(Count("Net: trigger-exit Fish"), 1);
    EXPECT_EQ(Count("Fish: enter Net"), 0);  // a trigger never collides
    EXPECT_NEAR(rb->velocity().x, 5, 1e-4);
}

TEST_F(Physics2DContactTest, CallbackThatDestroysTheOtherObjectMidDeliveryIsSafe) {
    for (bool immediate : {false, true}) {
        log.clear();
        auto ground = Ground();
        // Three balls land together; the ground's first enter destroys every ball.
        std::vector<std::shared_ptr<GameObject>> balls{Ball("A", {-2, 1.2f}), Ball("B", {0, 1.2f}),
                                                       Ball("C", {2, 1.2f})};
        ground->GetComponent<test::ContactLog>()->onMessage = [&](const std::string& what,
                                                                  GameObject*) {
            if (what != "enter") return;
            for (auto& b : balls)
                if (immediate)
                    DestroyImmediate(b.get());
                else
                    Destroy(b.get());
        };
        Steps(30);
        int enters = 0;
        for (auto& line : log)
            if (line.rfind("Ground: enter", 0) == 0) ++enters;
        if (immediate) {
            EXPECT_EQ(enters, 1);  // the others were gone before their turn
            EXPECT_EQ(log.size(), 1u) << log.back();
        } else {
            // Destroy waits for the frame's end: the step's other contacts still arrive, once each.
            EXPECT_EQ(enters, 3);
            for (const char* n : {"A", "B", "C"})
                EXPECT_EQ(Count(std::string(n) + ": enter Ground"), 1);
        }
        for (auto& b : balls) EXPECT_FALSE(IsAlive(b));
        EXPECT_EQ(engine.physics2D().bodyCount(), 0u);
        EXPECT_EQ(engine.physics2D().contactPairCount(), 0u);
        DestroyImmediate(ground.get());
    }
}

TEST_F(Physics2DContactTest, DisabledReceiverAndInactiveObjectGetNothing) {
    Ground();
    auto ball = Ball("Ball", {0, 1.2f});
    ball->GetComponent<test::ContactLog>()->setEnabled(false);
    Steps(20);
    EXPECT_EQ(Count("Ball: enter Ground"), 0);
    EXPECT_EQ(Count("Ground: enter Ball"), 1);
    ball->SetActive(false);  // leaves the world without an exit message
    Steps(2);
    EXPECT_EQ(Count("Ground: exit Ball"), 0);
    EXPECT_EQ(engine.physics2D().contactPairCount(), 0u);
}

TEST_F(Physics2DContactTest, ColliderAddedBeforeTheBodyMovesOntoIt) {
    Ground();
    auto go = Object("Late", {0, 3});
    go->AddComponent<CircleCollider2D>();  // static at first
    Steps(5);
    EXPECT_FLOAT_EQ(go->transform()->position().y, 3);
    go->AddComponent<Rigidbody2D>()->setMass(2);
    Steps(60);
    EXPECT_LT(go->transform()->position().y, 1.1f);
    EXPECT_EQ(Count("Late: enter Ground"), 1);
    EXPECT_FLOAT_EQ(go->GetComponent<Rigidbody2D>()->mass(), 2);
}
