/*
 * Checks the engine's clock: the fixed-step accumulator, the time scale, and the ways of running
 * frames. Most tests pass the frame time by hand, so their numbers do not depend on the machine.
 * The last one uses the real clock and therefore checks only frame counts and a loose bound on
 * time.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"

namespace lumora::engine::test {
namespace {

class FixedCounter : public MonoBehaviour {
public:
    int steps = 0;
    // Read inside FixedUpdate, where deltaTime gives the fixed step and not the length of the
    // frame.
    float seenDelta = 0;
    bool sawFixedFlag = false;
    void FixedUpdate() override {
        ++steps;
        seenDelta = engine().time().deltaTime();
        sawFixedFlag = engine().time().inFixedTimeStep();
    }
};

TEST(Time, FixedStepsOfTwoHundredthsThroughAnAccumulator) {
    Engine e;
    auto c = GameObject::Create("f", e)->AddComponent<FixedCounter>();
    e.Step(0.f);  // Start
    // The totals are 0.01, 0.02, 0.07, 0.075, 0.075 and 1.075 s; whole steps of 0.02 s in them are
    // 0, 1, 3, 3, 3 and 53.
    struct Row {
        float dt;
        int stepsAfter;
    } rows[] = {{0.01f, 0}, {0.01f, 1}, {0.05f, 3}, {0.005f, 3}, {0.f, 3}, {1.0f, 53}};
    for (auto& r : rows) {
        e.Step(r.dt);
        EXPECT_EQ(c->steps, r.stepsAfter) << r.dt;
    }
    EXPECT_FLOAT_EQ(c->seenDelta, 0.02f);
    EXPECT_TRUE(c->sawFixedFlag);
    EXPECT_FALSE(e.time().inFixedTimeStep());
}

TEST(Time, TimeScaleScalesGameTimeAndFixedSteps) {
    Engine e;
    auto c = GameObject::Create("f", e)->AddComponent<FixedCounter>();
    e.Step(0.f);
    e.time().setTimeScale(0.f);
    e.RunFrames(10, 0.1f);
    EXPECT_EQ(c->steps, 0);
    // A scale of zero stops game time and fixed steps, while the ten frames still add 1 s of
    // unscaled time.
    EXPECT_FLOAT_EQ(e.time().time(), 0.f);
    EXPECT_NEAR(e.time().unscaledTime(), 1.f, 1e-5);
    EXPECT_NEAR(e.time().realtimeSinceStartup(), 1.f, 1e-5);
    e.time().setTimeScale(2.f);
    e.Step(0.1f);
    EXPECT_NEAR(e.time().deltaTime(), 0.2f, 1e-6);
    EXPECT_NEAR(e.time().unscaledDeltaTime(), 0.1f, 1e-6);
    // The frame is 0.1 * 2 = 0.2 s of game time, which is ten fixed steps.
    EXPECT_EQ(c->steps, 10);
    EXPECT_EQ(e.time().frameCount(), 12);
}

TEST(Time, RunUntilStopsWhenThePredicateHoldsOrAtTheLimit) {
    Engine e;
    EXPECT_TRUE(e.RunUntil([&] { return e.time().time() >= 1.f; }, 1000, 0.25f));
    // Four frames of 0.25 s reach 1 s exactly; the second run uses up its limit of 5, giving 9.
    EXPECT_EQ(e.time().frameCount(), 4);
    EXPECT_FALSE(e.RunUntil([] { return false; }, 5));
    EXPECT_EQ(e.time().frameCount(), 9);
}

TEST(Time, RealClockRunsUntilQuit) {
    PlatformProfile p;
    p.realClock = true;
    p.targetFrameRate = 1000000;  // pacing on, without holding the test up
    Engine e(p);
    int frames = 0;
    // Quit is called during the third frame, which still counts; no fourth one starts.
    e.AddFrameHook(FramePhase::Update, [&] {
        if (++frames == 3) e.application().Quit();
    });
    e.Run();
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(e.time().frameCount(), 3);
    EXPECT_GE(e.time().realtimeSinceStartup(), 0.f);
}

}  // namespace
}  // namespace lumora::engine::test
