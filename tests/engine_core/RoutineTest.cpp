/*
 * Drives routines on a MonoBehaviour through hand-stepped frames and checks when each one resumes,
 * in what order, and when its frame is released. The routines append words to a shared log; a test
 * steps the engine, then reads and empties the log through Take, so an expectation covers only
 * what happened since the previous one. Routine state is passed as parameters, which are copied
 * into the coroutine frame, rather than captured; the one lambda that does capture stays in scope
 * for as long as its routine exists.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/scene/Destroy.h"

namespace lumora::engine::test {
namespace {

struct Fixture : ::testing::Test {
    Log log;
    // Declared after the log and before the objects: members are built in this order, since go
    // needs a finished engine, and torn down in reverse, so the log outlives the routines the
    // engine may still hold.
    Engine engine;
    std::shared_ptr<GameObject> go = GameObject::Create("R", engine);
    std::shared_ptr<MonoBehaviour> owner = go->AddComponent<MonoBehaviour>();
    // Clears the log after joining it, so a second call straight away gives an empty string.
    std::string Take() {
        std::string s = Join(log);
        log.clear();
        return s;
    }
};

// Frees a flag when the frame is destroyed, to see that stopped routines release their frame.
struct FrameProbe {
    // Must outlive the frame, as the destructor writes through it. Build the probe in place: a
    // copied or temporary one would set the flag when it died, before the frame did.
    bool* freed;
    ~FrameProbe() { *freed = true; }
};

class RoutineTest : public Fixture {};

TEST_F(RoutineTest, RunsAtOnceToTheFirstSuspensionThenOncePerFrame) {
    auto r = [](Log& l) -> Routine {
        l.push_back("a");
        co_await NextFrame{};
        l.push_back("b");
        co_await NextFrame{};
        l.push_back("c");
    };
    // The body runs inside this call up to its first co_await, so "a" is logged before any frame
    // is stepped.
    Coroutine c = owner->StartCoroutine(r(log));
    EXPECT_EQ(Take(), "a");
    engine.Step(0.01f);
    EXPECT_EQ(Take(), "b");
    EXPECT_TRUE(c.running());
    engine.Step(0.01f);
    // Nothing suspends after "c", so the routine also finishes in this step and its owner stops
    // counting it.
    EXPECT_EQ(Take(), "c");
    EXPECT_TRUE(c.isDone());
    EXPECT_EQ(owner->routineCount(), 0u);
}

TEST_F(RoutineTest, StoppedAtASuspensionPointNeverResumesAndFreesItsFrame) {
    bool freed = false;
    auto r = [](Log& l, bool* f) -> Routine {
        FrameProbe probe{f};
        l.push_back("start");
        co_await WaitForSeconds{1};
        l.push_back("never");
    };
    Coroutine c = owner->StartCoroutine(r(log, &freed));
    EXPECT_FALSE(freed);
    owner->StopCoroutine(c);
    EXPECT_TRUE(freed);
    EXPECT_TRUE(c.isDone());
    engine.RunFrames(120);
    EXPECT_EQ(Take(), "start");
}

TEST_F(RoutineTest, StoppingItselfWhileRunningEndsAtTheNextSuspension) {
    // Declared before the start because the routine gets its address. The handle is assigned only
    // after the first segment has run, so the routine may read it only after its first suspension.
    Coroutine self;
    auto r = [](Log& l, Component* o, Coroutine* me) -> Routine {
        l.push_back("1");
        co_await NextFrame{};
        // A stop from inside cannot destroy the frame that is executing, so "2" is still logged
        // and the end comes at the following co_await.
        o->StopCoroutine(*me);
        l.push_back("2");
        co_await NextFrame{};
        l.push_back("never");
    };
    self = owner->StartCoroutine(r(log, owner.get(), &self));
    engine.RunFrames(3);
    EXPECT_EQ(Take(), "1 2");
    EXPECT_TRUE(self.isDone());
}

// Suspends after each entry, the last one included: with n = 2 it logs inner0 at once, inner1 one
// step later, and returns on the second step.
Routine Inner(Log& l, int n) {
    for (int i = 0; i < n; ++i) {
        l.push_back("inner" + std::to_string(i));
        co_await NextFrame{};
    }
}

Routine Middle(Log& l) {
    l.push_back("middle>");
    co_await Inner(l, 2);
    l.push_back("middle<");
}

TEST_F(RoutineTest, NestedAwaitsResumeTheOuterWhenTheInnerReturns) {
    auto outer = [](Log& l) -> Routine {
        l.push_back("outer>");
        co_await Middle(l);
        l.push_back("outer<");
    };
    owner->StartCoroutine(outer(log));
    // All three levels run down to the first real suspension within StartCoroutine.
    EXPECT_EQ(Take(), "outer> middle> inner0");
    engine.Step(0.01f);
    EXPECT_EQ(Take(), "inner1");
    engine.Step(0.01f);
    // Returning from a nested routine costs no extra frame: Inner ends, and both callers go on in
    // the same step.
    EXPECT_EQ(Take(), "middle< outer<");
}

TEST_F(RoutineTest, StoppingTheOuterFreesNestedFrames) {
    bool freedInner = false;
    auto inner = [](bool* f) -> Routine {
        FrameProbe p{f};
        co_await WaitForSeconds{10};
    };
    auto outer = [&](Log& l) -> Routine {
        co_await inner(&freedInner);
        l.push_back("never");
    };
    Coroutine c = owner->StartCoroutine(outer(log));
    // Destroying the outer frame also destroys the inner routine it is waiting on, which sets the
    // flag without a step.
    owner->StopAllCoroutines();
    EXPECT_TRUE(freedInner);
    engine.RunFrames(700);
    EXPECT_EQ(Take(), "");
}

TEST_F(RoutineTest, EndOfFrameRunsAfterLateUpdateAndBeforeDestroys) {
    // The static is set only around AddComponent. The entries expected below are logged after it
    // is cleared, so the recorder has to take the log during that call.
    Recorder::s_log = &log;
    auto rec = go->AddComponent<Recorder>();
    Recorder::s_log = nullptr;
    auto r = [](Log& l, GameObject* g) -> Routine {
        co_await NextFrame{};
        l.push_back("frame");
        // Only marks the object: its LateUpdate still runs in this frame, and OnDisable and
        // OnDestroy come after the end-of-frame routines.
        Destroy(g);
        co_await EndOfFrame{};
        l.push_back("endOfFrame");
    };
    // Hosted on a second object, so the routine does not depend on the life of the one it
    // destroys.
    auto other = GameObject::Create("O", engine)->AddComponent<MonoBehaviour>();
    other->StartCoroutine(r(log, go.get()));
    log.clear();
    engine.Step(0.f);
    EXPECT_EQ(Take(), "R.Start R.Update frame R.LateUpdate endOfFrame R.OnDisable R.OnDestroy");
}

TEST_F(RoutineTest, WaitForSecondsUsesScaledTimeOnTheManualClock) {
    auto r = [](Log& l, Engine& e) -> Routine {
        co_await WaitForSeconds{1.0f};
        l.push_back("scaled@" + std::to_string(e.time().frameCount()));
    };
    auto rr = [](Log& l, Engine& e) -> Routine {
        co_await WaitForSecondsRealtime{1.0f};
        l.push_back("real@" + std::to_string(e.time().frameCount()));
    };
    // Each 0.25 s frame adds 0.25 s of real and 0.125 s of scaled time, so the waits end on frames
    // 4 and 8. These fractions are exact in binary, so the sums hit 1.0 without rounding.
    engine.time().setTimeScale(0.5f);
    owner->StartCoroutine(r(log, engine));
    owner->StartCoroutine(rr(log, engine));
    engine.RunFrames(3, 0.25f);
    EXPECT_EQ(Take(), "");
    engine.Step(0.25f);  // 1.0 s real, 0.5 s scaled
    EXPECT_EQ(Take(), "real@4");
    engine.RunFrames(3, 0.25f);
    EXPECT_EQ(Take(), "");
    engine.Step(0.25f);  // 1.0 s scaled
    EXPECT_EQ(Take(), "scaled@8");
}

TEST_F(RoutineTest, WaitForFixedUpdateResumesOncePerFixedStep) {
    auto r = [](Log& l) -> Routine {
        for (int i = 0; i < 3; ++i) {
            // Waits for one fixed step, not one frame, so the loop can go round several times
            // within a single Step.
            co_await WaitForFixedUpdate{};
            l.push_back("fixed");
        }
    };
    owner->StartCoroutine(r(log));
    // Half of a 0.02 s fixed step: none runs yet, but the time is carried over to the next frame.
    engine.Step(0.01f);
    EXPECT_EQ(Take(), "");
    engine.Step(0.05f);  // 0.06 s in all: three steps
    EXPECT_EQ(Take(), "fixed fixed fixed");
}

// A request completed by hand. Setting the flag notifies nobody, so a waiting routine finds out
// only when isDone is polled.
struct FakeRequest : AsyncOperation {
    bool done = false;
    bool isDone() const override { return done; }
};

TEST_F(RoutineTest, AwaitsAnyRequestAndAnotherStartedRoutine) {
    auto req = std::make_shared<FakeRequest>();
    auto waitReq = [](Log& l, std::shared_ptr<FakeRequest> q) -> Routine {
        co_await q;
        l.push_back("request");
    };
    Coroutine first = owner->StartCoroutine(waitReq(log, req));
    auto waitRoutine = [](Log& l, Coroutine c) -> Routine {
        co_await c;
        l.push_back("after");
    };
    owner->StartCoroutine(waitRoutine(log, first));
    engine.RunFrames(5);
    EXPECT_EQ(Take(), "");
    req->done = true;
    engine.Step(0.01f);
    // The first routine finishes in this step, and the one waiting on its handle goes on in the
    // same step.
    EXPECT_EQ(Take(), "request after");
}

TEST_F(RoutineTest, DiesWithItsComponentAndWhenItsObjectGoesInactive) {
    auto loop = [](Log& l, const char* tag) -> Routine {
        // Never returns, so only a stop from outside can end it.
        for (;;) {
            co_await NextFrame{};
            l.push_back(tag);
        }
    };
    auto second = go->AddComponent<MonoBehaviour>();
    owner->StartCoroutine(loop(log, "a"));
    second->StartCoroutine(loop(log, "b"));
    engine.Step(0.f);
    EXPECT_EQ(Take(), "a b");
    // Only the destroyed component's routine dies; the one on its sibling component carries on.
    DestroyImmediate(owner.get());
    engine.Step(0.f);
    EXPECT_EQ(Take(), "b");
    go->SetActive(false);
    // Deactivation drops the routines at once, with no step needed, and activating the object
    // again does not bring them back.
    EXPECT_EQ(second->routineCount(), 0u);
    go->SetActive(true);
    engine.RunFrames(2);
    EXPECT_EQ(Take(), "");
    // Disabling a behaviour alone keeps its routines running.
    second->StartCoroutine(loop(log, "c"));
    second->setEnabled(false);
    engine.Step(0.f);
    EXPECT_EQ(Take(), "c");
}

TEST_F(RoutineTest, StartOnAnInactiveObjectFails) {
    go->SetActive(false);
    auto r = [](Log& l) -> Routine {
        l.push_back("ran");
        // Makes the lambda a coroutine although it never suspends.
        co_return;
    };
    Coroutine c = owner->StartCoroutine(r(log));
    // The handle is invalid and the body has not run at all, not even the part before a first
    // suspension.
    EXPECT_FALSE(c.valid());
    EXPECT_EQ(Take(), "");
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutine) {
    auto bad = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("bad routine");
    };
    // Needs one frame more than the throwing routine, so it has to survive the frame in which the
    // exception is raised.
    auto good = [](Log& l) -> Routine {
        co_await NextFrame{};
        co_await NextFrame{};
        l.push_back("good");
    };
    Coroutine b = owner->StartCoroutine(bad());
    owner->StartCoroutine(good(log));
    engine.RunFrames(2);
    EXPECT_TRUE(b.isDone());
    EXPECT_EQ(Take(), "good");
}

}  // namespace
}  // namespace lumora::engine::test
