/*
 * Drives tweens with hand-picked frame times and compares the animated values with numbers worked
 * out from the ease and the elapsed time. Most tests build a tween through Tweens, which hands it
 * to the engine's manager, and then call engine.Step so that the manager advances it. Sequences
 * instead own bare tweens and place them on their own timeline. The getters and setters capture
 * test variables by reference, so those variables must outlive the steps that use them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace lumora::engine {
namespace {

TEST(Ease, FixedPointsMatchTheirFormulas) {
    const double pi = 3.14159265358979;
    // InBack is c3*t^3 - c1*t^2, which at 0.5 is about -0.088. The curve leaves the 0 to 1 range,
    // so results must not be clamped to it.
    const double c1 = 1.70158, c3 = c1 + 1;
    struct Case {
        Ease e;
        float t;
        double want;
    };
    // An InOut curve is the In curve at double speed and half height, then its mirror image.
    // InOutQuad at 0.25 is InQuad(0.5) / 2 = 0.125, and at 0.75 it is 1 - 0.125 = 0.875. In the
    // same way InBounce(0.5) is 1 - OutBounce(0.5) = 0.234375.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3},
        {Ease::InQuad, 0.5f, 0.25},
        {Ease::OutQuad, 0.5f, 0.75},
        {Ease::InOutQuad, 0.25f, 0.125},
        {Ease::InOutQuad, 0.75f, 0.875},
        {Ease::InCubic, 0.5f, 0.125},
        {Ease::OutCubic, 0.5f, 0.875},
        {Ease::InOutCubic, 0.25f, 0.0625},
        {Ease::InSine, 0.5f, 1 - std::cos(pi / 4)},
        {Ease::OutSine, 0.5f, std::sin(pi / 4)},
        {Ease::InOutSine, 0.25f, (1 - std::cos(pi / 4)) / 2},
        {Ease::InExpo, 0.5f, std::pow(2, -5)},
        {Ease::OutExpo, 0.5f, 1 - std::pow(2, -5)},
        {Ease::InOutExpo, 0.25f, std::pow(2, -5) / 2},
        {Ease::InBack, 0.5f, c3 * 0.125 - c1 * 0.25},
        {Ease::OutBack, 0.5f, 1 - c3 * 0.125 + c1 * 0.25},
        {Ease::InElastic, 0.5f, -0.015625},
        {Ease::OutElastic, 0.5f, 1.015625},
        {Ease::OutBounce, 0.5f, 0.765625},
        {Ease::InBounce, 0.5f, 0.234375},
        {Ease::OutBounce, 0.2f, 7.5625 * 0.04},
        {Ease::InOutBounce, 0.75f, (1 + 0.765625) / 2},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Evaluate(c.e, c.t), c.want, 1e-5) << EaseName(c.e) << " at " << c.t;
    // Walks the enum up to Count, so a newly added ease is covered without a table row. The ends
    // are compared exactly, since a tween has to land on its target without rounding error, and
    // each name must parse back to the same ease.
    for (int i = 0; i < static_cast<int>(Ease::Count); ++i) {
        auto e = static_cast<Ease>(i);
        EXPECT_EQ(Evaluate(e, 0), 0.f) << EaseName(e);
        EXPECT_EQ(Evaluate(e, 1), 1.f) << EaseName(e);
        Ease back;
        ASSERT_TRUE(ParseEase(EaseName(e), back));
        EXPECT_EQ(back, e);
    }
}

// The engine is declared before the object made from it, so it is built first and destroyed last.
struct Fixture : ::testing::Test {
    Engine engine;
    std::shared_ptr<GameObject> go = GameObject::Create("target", engine);
    float value = 0;

    std::shared_ptr<FloatTween> Tween(float to, float duration) {
        auto t = Tweens::To<float>(
            engine, go, [this] { return value; }, [this](const float& v) { value = v; }, to,
            duration);
        // A linear ease keeps the expected values proportional to time: to 10 in 1 s gives 2.5
        // after a quarter second. Tests that need another curve set it afterwards.
        t->SetEase(Ease::Linear);
        return t;
    }
};

using TweenRun = Fixture;

// Steps of 0.25, 0.5 and 0.5 s reach 1.25 s, past the one second duration, and the value stops at
// exactly 4. The fourth step finds the tween gone from the manager, so the update count stays at
// 3.
TEST_F(TweenRun, LinearFloatFollowsTheClockAndEndsExactly) {
    value = 2;
    int starts = 0, updates = 0, completes = 0;
    Tween(4, 1)->OnStart([&] { ++starts; }).OnUpdate([&] { ++updates; }).OnComplete([&] {
        ++completes;
    });
    engine.Step(0.25f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    engine.Step(0.5f);
    EXPECT_FLOAT_EQ(value, 3.5f);
    engine.Step(0.5f);
    EXPECT_FLOAT_EQ(value, 4.f);
    engine.Step(0.5f);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(engine.tweens().Count(), 0);
}

TEST_F(TweenRun, DelayLoopsAndSnapping) {
    auto t = Tween(10, 1);
    // The whole life is 0.5 s of delay plus three runs of 1 s, or 3.5 s. The steps below add up to
    // 3.75 s, so the last one overshoots, and an odd number of yoyo runs finishes on the target.
    t->SetDelay(0.5f).SetLoops(3, LoopType::Yoyo).SetSnapping(true);
    engine.Step(0.25f);
    EXPECT_EQ(value, 0.f);  // still waiting
    engine.Step(0.5f);      // 0.25 s into the first run
    EXPECT_EQ(value, 3.f);  // 2.5 snapped to a whole unit (round half away from zero)
    engine.Step(1.f);       // 0.25 s into the second, backwards
    EXPECT_EQ(value, 8.f);  // 7.5 -> 8
    engine.Step(2.f);
    EXPECT_EQ(value, 10.f);  // three runs: ends forwards
    EXPECT_FALSE(t->isActive());

    // The new tween starts from the current value, so the 10 left by the first one has to be
    // cleared.
    value = 0;
    auto r = Tween(1, 1);
    r->SetLoops(2, LoopType::Restart);
    engine.Step(1.25f);
    EXPECT_FLOAT_EQ(value, 0.25f);  // restarted from the start value
}

TEST_F(TweenRun, UnscaledTweensIgnoreTimeScale) {
    // With a time scale of 0 the scaled clock stands still, so only the tween marked unscaled
    // moves.
    engine.time().setTimeScale(0);
    float other = 0;
    Tween(1, 1);
    Tweens::To<float>(
        engine, go, [&] { return other; }, [&](const float& v) { other = v; }, 1, 1)
        ->SetEase(Ease::Linear)
        .SetUnscaled(true);
    engine.Step(0.5f);
    EXPECT_EQ(value, 0.f);
    EXPECT_FLOAT_EQ(other, 0.5f);
}

TEST_F(TweenRun, KillLeavesTheValueCompleteJumpsToTheEnd) {
    int completes = 0;
    auto t = Tween(1, 1);
    t->OnComplete([&] { ++completes; });
    engine.Step(0.5f);
    // A plain Kill neither moves the value nor raises OnComplete, unlike Complete further down.
    t->Kill();
    engine.Step(0.5f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_EQ(completes, 0);

    auto forever = Tween(2, 1);
    forever->SetLoops(-1).OnComplete([&] { ++completes; });
    engine.Step(0.25f);
    // Completes by target and returns how many tweens that touched. The killed one no longer
    // counts. A tween that loops forever has no last run, so it jumps to the end of a run, 2, and
    // raises OnComplete once.
    EXPECT_EQ(engine.tweens().Complete(go.get()), 1);
    EXPECT_FLOAT_EQ(value, 2.f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenRun, PerTargetKillPauseAndPlay) {
    auto other = GameObject::Create("other", engine);
    float o = 0;
    Tweens::To<float>(
        engine, other, [&] { return o; }, [&](const float& v) { o = v; }, 1, 1)
        ->SetEase(Ease::Linear);
    Tween(1, 1);
    // Pause, Play and Kill select tweens by the target object passed at creation, so the tween on
    // the other object keeps running here.
    engine.tweens().Pause(go.get());
    engine.Step(0.5f);
    EXPECT_EQ(value, 0.f);
    EXPECT_FLOAT_EQ(o, 0.5f);
    engine.tweens().Play(go.get());
    engine.Step(0.25f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    // Kill returns the number of tweens it stopped. The other value had reached 0.5 + 0.25 = 0.75
    // and stays there through the next step.
    EXPECT_EQ(engine.tweens().Kill(other.get()), 1);
    engine.Step(0.25f);
    EXPECT_FLOAT_EQ(o, 0.75f);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenRun, DestroyedTargetStopsItsTweens) {
    auto src = go->AddComponent<AudioSource>();
    src->playOnAwake = false;
    auto t = Tweens::Volume(*src, 0, 1);
    t->SetEase(Ease::Linear);
    engine.Step(0.5f);
    engine.Destroy(go.get());
    engine.Step(0.1f);  // the tween still runs in this frame; the destroy lands at its end
    EXPECT_NEAR(src->volume(), 0.4f, 1e-5);
    // Volume falls from 1 to 0 over one second, so 0.6 s gives 0.4. A tween that outlived its
    // target would bring it to 0.3 in this step. The component can still be read because src
    // shares ownership of it.
    engine.Step(0.1f);
    EXPECT_FALSE(t->isActive());
    EXPECT_NEAR(src->volume(), 0.4f, 1e-5);
    EXPECT_EQ(engine.tweens().Count(), 0);
}

TEST_F(TweenRun, SequencesPlacePartsOnOneTimeline) {
    float a = 0, b = 0, c = 0;
    // Makes a tween with no target and does not register it with the manager, so the sequence
    // alone moves it.
    auto mk = [&](float& v) {
        auto t = std::make_shared<FloatTween>(
            nullptr, [&v] { return v; }, [&v](const float& x) { v = x; }, 1.f, 1.f);
        t->SetEase(Ease::Linear);
        return t;
    };
    int done = 0;
    auto s = Tweens::NewSequence(engine);
    // The timeline is a from 0 to 1, a gap to 1.5, then b from 1.5 to 2.5. Join starts c together
    // with the part appended last, so it adds no length and the total is 2.5 s.
    s->Append(mk(a)).AppendInterval(0.5f).Append(mk(b)).Join(mk(c));
    s->OnComplete([&] { ++done; });
    EXPECT_FLOAT_EQ(s->duration(), 2.5f);
    engine.Step(0.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(b, 0.f);
    engine.Step(1.25f);  // 1.75: a done, b and c a quarter in
    EXPECT_FLOAT_EQ(a, 1.f);
    EXPECT_FLOAT_EQ(b, 0.25f);
    EXPECT_FLOAT_EQ(c, 0.25f);
    engine.Step(1.f);
    EXPECT_FLOAT_EQ(b, 1.f);
    EXPECT_EQ(done, 1);

    float d = 0;
    auto s2 = Tweens::NewSequence(engine);
    // Insert takes an absolute time on the timeline: starting at 0.5, the part is 0.25 s in after
    // a step of 0.75.
    s2->Insert(0.5f, mk(d));
    engine.Step(0.75f);
    EXPECT_FLOAT_EQ(d, 0.25f);
}

TEST_F(TweenRun, ShortcutsMoveTransforms) {
    auto* tr = go->transform();
    Tweens::Move(*tr, Vector3{2, 4, 0}, 1)->SetEase(Ease::Linear);
    Tweens::Scale(*tr, Vector3{3, 3, 3}, 1)->SetEase(Ease::Linear);
    engine.Step(0.5f);
    EXPECT_FLOAT_EQ(tr->position().x, 1.f);
    EXPECT_FLOAT_EQ(tr->position().y, 2.f);
    EXPECT_FLOAT_EQ(tr->localScale().x, 2.f);
    // The turn starts half a second after the move and the scale, so the next step ends those two
    // and brings the turn to half of 90 degrees.
    Tweens::Turn(*tr, Quaternion::Euler(0, 90, 0), 1)->SetEase(Ease::Linear);
    engine.Step(0.5f);
    EXPECT_NEAR(tr->eulerAngles().y, 45.f, 0.01f);
}

TEST_F(TweenRun, GroupFadeFollowsTheClockAndStopsWithItsGroup) {
    auto panel = GameObject::CreateUI("panel", engine);
    auto group = panel->AddComponent<CanvasGroup>();
    auto t = Tweens::FadeGroup(*group, 0, 1);
    t->SetEase(Ease::Linear);
    engine.Step(0.25f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.75f);
    // Only the group component is destroyed, not the panel. Alpha still goes from 0.75 to 0.5 in
    // the next frame and then stays put, as the tween stops along with its target.
    engine.Destroy(group.get());
    engine.Step(0.25f);  // the destroy lands at the end of this frame
    engine.Step(0.25f);
    EXPECT_FALSE(t->isActive());
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
}

// A running float tween is advanced by the manager on its own; every change made through the
// tween while it runs must still take effect from the next frame.
TEST_F(TweenRun, ChangesWhileRunningTakeEffect) {
    auto t = Tween(1, 4);
    engine.Step(1.f);
    engine.Step(1.f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_FLOAT_EQ(t->elapsed(), 2.f);
    t->Pause();
    engine.Step(1.f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_FLOAT_EQ(t->elapsed(), 2.f);
    t->Play();
    engine.Step(1.f);
    EXPECT_FLOAT_EQ(value, 0.75f);
    t->SetEase(Ease::InQuad);
    // With both ends at 1 the value is 1 under whichever ease is set, so this step shows that the
    // new start value was taken up.
    t->From(1);  // now from 1 to 1
    engine.Step(0.5f);
    EXPECT_FLOAT_EQ(value, 1.f);
    int updates = 0;
    // From changes the start value but leaves the elapsed time alone: 3.5 s have passed, and the
    // next step gives 3.75 / 4 = 0.9375, which InQuad squares.
    t->From(0).OnUpdate([&] { ++updates; });
    engine.Step(0.25f);  // 3.75 of 4 s, InQuad
    EXPECT_FLOAT_EQ(value, 0.9375f * 0.9375f);
    EXPECT_EQ(updates, 1);
    // Kill with true finishes first: the value goes to its target before the tween is dropped.
    t->Kill(true);
    EXPECT_FLOAT_EQ(value, 1.f);  // the setter is the tween's again
}

TEST_F(TweenRun, AddingTwiceDrivesOnce) {
    auto t = Tween(1, 1);
    // The tween was registered when it was made, so both calls are repeats. If either added a
    // second entry, the tween would advance more than once a frame and pass 0.5.
    engine.tweens().AddTween(t);
    engine.tweens().AddTween(t);
    EXPECT_EQ(engine.tweens().Count(), 1);
    engine.Step(0.25f);
    engine.Step(0.25f);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

// Three tweens write the same variable, and the one added last has the final say in a frame. After
// 0.25 s that is 0.25 / 2 = 0.125. Removing the ended first tween must keep the order of the rest:
// at 1 s the third gives 0.5, where the second would give 5.
TEST_F(TweenRun, LaterTweenWinsAfterAnEarlierOneEnds) {
    Tween(100, 0.5f)->From(0);  // ends first: the ones after it move down the manager's list
    Tween(10, 2)->From(0);
    Tween(1, 2)->From(0);
    engine.Step(0.25f);
    EXPECT_FLOAT_EQ(value, 0.125f);
    engine.Step(0.5f);
    EXPECT_FLOAT_EQ(value, 0.375f);
    engine.Step(0.25f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_EQ(engine.tweens().Count(), 2);
}

TEST_F(TweenRun, TweenMadeByACallbackMovesFromTheNextFrame) {
    float other = 0;
    std::shared_ptr<FloatTween> made;
    Tween(1, 1)->OnStart([&] {
        made = Tweens::To<float>(
            engine, go, [&] { return other; }, [&](const float& v) { other = v; }, 1, 1);
        made->SetEase(Ease::Linear);
        EXPECT_EQ(engine.tweens().Count(), 2);
    });
    engine.Step(0.5f);
    EXPECT_EQ(other, 0.f);
    engine.Step(0.5f);
    EXPECT_FLOAT_EQ(other, 0.5f);
    EXPECT_EQ(engine.tweens().Kill(go.get()), 1);  // the first has ended
}

TEST_F(TweenRun, ThrowingSetterStopsOnlyItsTween) {
    int calls = 0;
    auto bad = Tweens::To<float>(
        engine, go, [] { return 0.f; },
        [&](const float&) {
            // The exception does not leave Step. The manager drops the tween whose setter threw,
            // so calls stays at 2 in the third step, and the tween added after it still runs in
            // every frame.
            if (++calls == 2) throw std::runtime_error("setter failed");
        },
        1, 1);
    Tween(1, 1);
    engine.Step(0.25f);
    engine.Step(0.25f);  // the second call throws
    engine.Step(0.25f);
    EXPECT_FALSE(bad->isActive());
    EXPECT_EQ(calls, 2);
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST(TweenEngine, TweensHeldPastTheirEngineStop) {
    float v = 0;
    std::shared_ptr<FloatTween> t;
    {
        // The inner scope ends the engine while t still shares ownership of the tween. The tween
        // turns inactive and keeps its elapsed time, and a later Complete must not call the
        // setter.
        Engine engine;
        t = Tweens::To<float>(
            engine, nullptr, [&] { return v; }, [&](const float& x) { v = x; }, 1, 1);
        t->SetEase(Ease::Linear);
        engine.Step(0.5f);
        engine.Step(0.25f);
    }
    EXPECT_FALSE(t->isActive());
    EXPECT_FLOAT_EQ(t->elapsed(), 0.75f);
    t->Complete();  // killed already: nothing moves
    EXPECT_FLOAT_EQ(v, 0.75f);
}

// Two one-second parts, a then b, stepped half a second at a time; each row is a, b after
// every step.
struct LoopingSequence : Fixture {
    float a = 0, b = 0;
    int completes = 0;
    std::shared_ptr<Sequence> Make(int loops, LoopType type) {
        auto part = [](float& v) {
            auto t = std::make_shared<FloatTween>(
                nullptr, [&v] { return v; }, [&v](const float& x) { v = x; }, 1.f, 1.f);
            t->SetEase(Ease::Linear);
            return t;
        };
        // Part b is appended after a, so one run lasts 2 s. The parts refer to the fixture's a and
        // b and carry no target of their own.
        auto s = Tweens::NewSequence(engine);
        s->Append(part(a)).Append(part(b));
        s->SetLoops(loops, type).OnComplete([this] { ++completes; });
        return s;
    }
    void Expect(const std::vector<std::pair<float, float>>& rows) {
        for (size_t i = 0; i < rows.size(); ++i) {
            engine.Step(0.5f);
            EXPECT_FLOAT_EQ(a, rows[i].first) << "step " << i + 1;
            EXPECT_FLOAT_EQ(b, rows[i].second) << "step " << i + 1;
        }
    }
};

// The fourth step lands on the 2 s boundary and shows the start of the next run, 0 and 0, rather
// than the end of the first. At 4 s no run follows, so the values rest at 1 and 1.
TEST_F(LoopingSequence, RestartPutsEveryPartBackAtItsStart) {
    auto s = Make(2, LoopType::Restart);
    EXPECT_FLOAT_EQ(s->totalDuration(), 4.f);
    Expect({{0.5f, 0}, {1, 0}, {1, 0.5f}, {0, 0}, {0.5f, 0}, {1, 0}, {1, 0.5f}, {1, 1}});
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(s->isActive());
}

// The second run goes back through the parts in reverse order, b before a. After 4 s both are at
// their start and OnComplete has not been raised, since the third run is still to come.
TEST_F(LoopingSequence, YoyoPlaysTheTimelineBackwards) {
    auto s = Make(3, LoopType::Yoyo);
    Expect({{0.5f, 0}, {1, 0}, {1, 0.5f}, {1, 1}, {1, 0.5f}, {1, 0}, {0.5f, 0}, {0, 0}});
    EXPECT_EQ(completes, 0);
    Expect({{0.5f, 0}, {1, 0}, {1, 0.5f}, {1, 1}});
    EXPECT_EQ(completes, 1);
}

TEST_F(LoopingSequence, ForeverUntilCompletedAtTheEndOfItsRun) {
    auto s = Make(-1, LoopType::Restart);
    // Twenty steps make 10 s, exactly five runs, so the next half step shows a sixth run that has
    // just begun.
    for (int i = 0; i < 20; ++i) engine.Step(0.5f);
    Expect({{0.5f, 0}});
    EXPECT_TRUE(s->isActive());
    s->Complete();
    EXPECT_FLOAT_EQ(a, 1.f);
    EXPECT_FLOAT_EQ(b, 1.f);
    EXPECT_EQ(completes, 1);
}

}  // namespace
}  // namespace lumora::engine
