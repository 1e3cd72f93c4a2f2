/*
 * Checks the order in which an engine frame calls component hooks. Recorders write each hook into
 * a shared log, and a test compares the joined log with an expected string. The table cases share
 * one body: setup builds objects, the log is cleared, the frames run, and the remaining text must
 * match exactly. In these strings fixed steps come before Start, so a new component gets its first
 * FixedUpdate in its second frame. The standalone tests cover activation, pause and focus,
 * quitting, teardown, throwing hooks and frame hooks.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Recorder.h"
#include "engine/scene/Destroy.h"

namespace lumora::engine::test {
namespace {

// The constructor must set s_log before a recorder exists, because each recorder copies that
// pointer when it is built. The destructor body clears s_log before the engine member goes, yet
// teardown entries still arrive through the recorders' own copies.
struct World {
    Log log;  // outlives the engine, whose teardown still logs
    Engine engine;
    World() { Recorder::s_log = &log; }
    ~World() { Recorder::s_log = nullptr; }
    // The pointer handed out through out owns nothing, and the local shared_ptr to the object ends
    // on return. Callers may use the raw pointer only while the object lives.
    std::shared_ptr<Recorder> Add(const std::string& name, GameObject** out = nullptr) {
        auto g = GameObject::Create(name, engine);
        if (out) *out = g.get();
        return g->AddComponent<Recorder>();
    }
    // Clears the log as it reads, so successive checks in one test see only what happened since
    // the previous one.
    std::string Take() {
        std::string s = Join(log);
        log.clear();
        return s;
    }
};

struct Case {
    const char* name;
    std::function<void(World&)> setup;  // runs before the first frame, log cleared after
    int frames;
    const char* expected;  // the log of those frames
};

// Frames are 0.02 s: one fixed step each.
const Case kCases[] = {
    {"first frames: Start before Update, FixedUpdate only once started",
     [](World& w) { w.Add("A"); }, 2,
     "A.Start A.Update A.LateUpdate A.FixedUpdate A.Update A.LateUpdate"},
    {"disabled behaviour gets no Start or frame hooks",
     [](World& w) { w.Add("A")->setEnabled(false); }, 2, ""},
    {"enabling later runs Start then",
     [](World& w) {
         // A misses the Start pass of frame 1, as B enables it only during Update. In frame 2 A
         // has not started when the fixed step runs, so only B gets FixedUpdate. The repeated
         // setEnabled(true) in frame 2 adds no second OnEnable.
         auto a = w.Add("A");
         a->setEnabled(false);
         auto b = w.Add("B");
         b->onUpdate = [a](Recorder&) { a->setEnabled(true); };
     },
     2,
     "B.Start B.Update A.OnEnable B.LateUpdate B.FixedUpdate A.Start B.Update A.Update "
     "B.LateUpdate A.LateUpdate"},
    {"Destroy in Update takes effect at the end of the frame",
     [](World& w) {
         // B still gets its Update and LateUpdate in frame 1, since removal waits for the end of
         // the frame. A's callback captures the recorder by shared_ptr, so b stays valid when
         // frame 2 calls Destroy again, which logs nothing more.
         auto a = w.Add("A");
         auto b = w.Add("B");
         a->onUpdate = [b](Recorder&) { Destroy(b->gameObject()); };
     },
     2,
     "A.Start B.Start A.Update B.Update A.LateUpdate B.LateUpdate B.OnDisable B.OnDestroy "
     "A.FixedUpdate A.Update A.LateUpdate"},
    {"DestroyImmediate in Update stops the victim's hooks at once",
     [](World& w) {
         // A updates before B, so B has had its Start but loses both Update and LateUpdate of this
         // frame.
         auto a = w.Add("A");
         auto b = w.Add("B");
         a->onUpdate = [b](Recorder&) { DestroyImmediate(b->gameObject()); };
     },
     1, "A.Start B.Start A.Update B.OnDisable B.OnDestroy A.LateUpdate"},
    {"destroying itself in Update",
     [](World& w) {
         auto a = w.Add("A");
         a->onUpdate = [](Recorder& r) { Destroy(r.gameObject()); };
     },
     2, "A.Start A.Update A.LateUpdate A.OnDisable A.OnDestroy"},
    {"Instantiate in Update: Awake and OnEnable at once, Start next frame",
     [](World& w) {
         auto tmpl = GameObject::CreateDetached("T", false, w.engine);
         tmpl->AddComponent<Recorder>();
         auto a = w.Add("A");
         a->onUpdate = [tmpl](Recorder& r) {
             // A updates in both frames; without this test for frame 1 a second clone would appear
             // in frame 2 and change the log.
             if (r.engine().time().frameCount() == 1) Instantiate(*tmpl);
         };
     },
     2,
     "A.Start A.Update T(Clone).Awake T(Clone).OnEnable A.LateUpdate A.FixedUpdate T(Clone).Start "
     "A.Update "
     "T(Clone).Update A.LateUpdate T(Clone).LateUpdate"},
    {"SetActive(false) in Update: OnDisable at once, no LateUpdate",
     [](World& w) {
         auto a = w.Add("A");
         auto b = w.Add("B");
         a->onUpdate = [b](Recorder&) { b->gameObject()->SetActive(false); };
     },
     1, "A.Start B.Start A.Update B.OnDisable A.LateUpdate"},
    {"component added in Start gets its Start in the same frame",
     [](World& w) {
         auto a = w.Add("A");
         // Both recorders sit on one object and log as "A". The added one has no onStart, so the
         // chain ends there. Its Start still falls in the running Start pass, unlike a clone made
         // in Update, which waits a frame.
         a->onStart = [](Recorder& r) { r.gameObject()->AddComponent<Recorder>(); };
     },
     1, "A.Start A.Awake A.OnEnable A.Start A.Update A.Update A.LateUpdate A.LateUpdate"},
    {"destroying a parent: OnDisable for the tree, then OnDestroy, parents first",
     [](World& w) {
         GameObject* p;
         w.Add("P", &p);
         GameObject* c;
         w.Add("C", &c);
         c->transform()->SetParent(p->transform());
         // K is added last, so P and C have already had their Update when it destroys P. What they
         // lose is LateUpdate.
         w.Add("K")->onUpdate = [p](Recorder& r) {
             if (r.engine().time().frameCount() == 2) DestroyImmediate(p);
         };
         // Spends frame 1 on the Start calls. The measured frame is then number 2, which is the
         // one K's callback waits for.
         w.engine.Step(0.02f);
     },
     1,
     "P.FixedUpdate C.FixedUpdate K.FixedUpdate P.Update C.Update K.Update P.OnDisable C.OnDisable "
     "P.OnDestroy C.OnDestroy K.LateUpdate"},
    {"OnDestroy that destroys another object: both go in the same frame",
     [](World& w) {
         auto a = w.Add("A");
         auto b = w.Add("B");
         // This runs while the end-of-frame destruction is under way, so it checks that a request
         // made during that pass is still served by it.
         a->onDestroy = [b](Recorder&) { Destroy(b->gameObject()); };
         a->onUpdate = [](Recorder& r) { Destroy(r.gameObject()); };
         b->onUpdate = nullptr;
     },
     1,
     "A.Start B.Start A.Update B.Update A.LateUpdate B.LateUpdate A.OnDisable A.OnDestroy "
     "B.OnDisable B.OnDestroy"},
};

class Lifecycle : public ::testing::TestWithParam<Case> {};

TEST_P(Lifecycle, FrameOrder) {
    World w;
    GetParam().setup(w);
    // Drops the Awake and OnEnable entries made while setup added components; the expected strings
    // begin with the first frame.
    w.log.clear();
    for (int i = 0; i < GetParam().frames; ++i) w.engine.Step(0.02f);
    EXPECT_EQ(w.Take(), GetParam().expected) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Cases, Lifecycle, ::testing::ValuesIn(kCases));

TEST(LifecycleHooks, AwakeAndOnEnableRunWhenAddedToAnActiveObject) {
    World w;
    GameObject* g;
    w.Add("A", &g);
    EXPECT_EQ(w.Take(), "A.Awake A.OnEnable");
    g->SetActive(false);
    EXPECT_EQ(w.Take(), "A.OnDisable");
    // Reactivation brings OnEnable alone: Awake has already run and is not repeated.
    g->SetActive(true);
    EXPECT_EQ(w.Take(), "A.OnEnable");
}

TEST(LifecycleHooks, InactiveObjectDefersAwakeUntilActivated) {
    World w;
    auto parent = GameObject::Create("P", w.engine);
    parent->SetActive(false);
    auto child = GameObject::Create("C", w.engine);
    child->transform()->SetParent(parent->transform());
    // Added only after the child hangs under the inactive parent; on an active object Awake would
    // run at once. The frame that follows shows that stepping does not wake it either.
    child->AddComponent<Recorder>();
    w.engine.Step(0.02f);
    EXPECT_EQ(w.Take(), "");
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    parent->SetActive(true);
    EXPECT_EQ(w.Take(), "C.Awake C.OnEnable");
}

TEST(LifecycleHooks, PauseAndFocusReachLiveComponents) {
    World w;
    w.Add("A");
    // Disabled, so neither the pause nor the focus messages may reach B.
    w.Add("B")->setEnabled(false);
    w.log.clear();
    w.engine.SetPaused(true);
    w.engine.SetPaused(true);  // no change, no message
    w.engine.SetFocus(false);
    w.engine.SetPaused(false);
    EXPECT_EQ(w.Take(), "A.Pause(true) A.Focus(false) A.Pause(false)");
}

TEST(LifecycleHooks, AQuitEndsItsFrameWithOnApplicationQuitOnce) {
    for (auto platform : {RuntimePlatform::LinuxPlayer, RuntimePlatform::LinuxEditor}) {
        SCOPED_TRACE(static_cast<int>(platform));
        // Declared outside the inner block so that it outlives the engine, whose teardown writes
        // to it.
        Log log;
        Recorder::s_log = &log;
        {
            PlatformProfile profile;
            profile.platform = platform;
            Engine e{profile};
            auto a = GameObject::Create("A", e)->AddComponent<Recorder>();
            a->onUpdate = [&e](Recorder&) {
                // Quit is called in the middle of frame 2. The player finishes that frame and then
                // stops, so RunFrames(5) ends with a frame count of 2.
                if (e.time().frameCount() == 2) e.application().Quit();
            };
            // B is disabled and C inactive: neither may receive the quit message.
            GameObject::Create("B", e)->AddComponent<Recorder>()->setEnabled(false);
            auto c = GameObject::Create("C", e);
            c->AddComponent<Recorder>();
            c->SetActive(false);
            e.RunFrames(5, 0.02f);
            const bool editor = platform == RuntimePlatform::LinuxEditor;
            // An editor ignores Application.Quit: it runs on and tells nobody.
            EXPECT_EQ(e.time().frameCount(), editor ? 5 : 2);
            std::string quits;
            // Entries are joined without a separator, so a repeated message or one from B or C
            // would make the string differ.
            for (const auto& entry : log)
                if (entry.ends_with(".OnApplicationQuit")) quits += entry;
            EXPECT_EQ(quits, editor ? "" : "A.OnApplicationQuit");
            if (!editor) {
                EXPECT_EQ(log.back(), "A.OnApplicationQuit");  // after its frame
            }
            // The player loop's own call after its last frame: the one message in all.
            e.NotifyApplicationQuit();
            // The player was told after frame 2 and must not be told again; for the editor this
            // call delivers the first message.
            EXPECT_EQ(std::count(log.begin(), log.end(), "A.OnApplicationQuit"), 1);
        }
        Recorder::s_log = nullptr;
    }
}

TEST(LifecycleHooks, EngineTeardownRunsOnDestroy) {
    Log log;
    Recorder::s_log = &log;
    {
        Engine e;
        GameObject::Create("A", e)->AddComponent<Recorder>();
        // Leaves only what the engine's destructor causes, as it runs at the end of this block.
        log.clear();
    }
    Recorder::s_log = nullptr;
    EXPECT_EQ(Join(log), "A.OnDisable A.OnDestroy");
}

TEST(LifecycleHooks, HookThatThrowsIsLoggedAndTheFrameGoesOn) {
    World w;
    // The recorder logs before it calls the action, so "A.Update" appears although the action
    // throws. A also keeps its LateUpdate in that frame.
    w.Add("A")->onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
    w.Add("B");
    w.log.clear();
    w.engine.Step(0.02f);
    EXPECT_EQ(w.Take(), "A.Start B.Start A.Update B.Update A.LateUpdate B.LateUpdate");
}

TEST(LifecycleHooks, FrameHooksRunInTheirPhases) {
    World w;
    auto a = w.Add("A");
    std::vector<FrameHookId> ids;
    for (auto [phase, tag] : {std::pair{FramePhase::Input, "input"},
                              {FramePhase::FixedUpdate, "fixed"},
                              {FramePhase::Update, "update"},
                              {FramePhase::Tween, "tween"},
                              {FramePhase::LateUpdate, "late"},
                              {FramePhase::EndOfFrame, "end"}})
        ids.push_back(w.engine.AddFrameHook(phase, [&w, t = tag] { w.log.push_back(t); }));
    w.log.clear();
    w.engine.Step(0.02f);
    // Hooks of the Update and LateUpdate phases run after the components of that phase. There is
    // no A.FixedUpdate, because A has not started yet.
    EXPECT_EQ(w.Take(), "input fixed A.Start A.Update update tween A.LateUpdate late end");
    for (auto id : ids) w.engine.RemoveFrameHook(id);
    // A zero time step brings no fixed step, so A logs no FixedUpdate though it has started by
    // now.
    w.engine.Step(0.f);
    EXPECT_EQ(w.Take(), "A.Update A.LateUpdate");
}

}  // namespace
}  // namespace lumora::engine::test
