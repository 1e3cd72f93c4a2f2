/*
 * Plays looping animation clips whose events carry a string key and checks that the keys reach Lua
 * functions. AnimationCallLua on the animator's object receives an event, splits the key into
 * module and function, and calls into the real Lua state held by the registered manager. EventObj
 * passes the game object and Event passes the animator. The Lua side appends a line per call to
 * FishView.seen and Seen joins them, so one string shows both the calls and their order.
 */
#include <gtest/gtest.h>

#include "core/Facade.h"
#include "core/ManagerName.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "luahost/LuaManager.h"
#include "scripting/AnimationCallLua.h"
#include "support/ShellFixture.h"

using namespace lumora;
using namespace lumora::engine;

namespace {

// The real Lua manager; clip events reach Lua through AnimationCallLua's two entry points.
struct AnimationEventLua : ::testing::Test {
    // Declared first because engine is a reference taken from it and host is created in that
    // engine.
    lumora::testing::FreshShell shell;
    Engine& engine = shell.engine();
    std::shared_ptr<GameObject> host = GameObject::Create("GameManager", engine);
    std::shared_ptr<LuaManager> luaMgr;

    void SetUp() override {
        luaMgr = host->AddComponent<LuaManager>();
        shell.managers().Add(ManagerName::Lua, luaMgr);
        luaMgr->DoString(R"(
            FishView = {seen = {}}
            local function note(s) FishView.seen[#FishView.seen + 1] = s end
            function FishView.OnCatch(go) note("catch " .. go.name) end
            function FishView.OnShow(a)
                if a == nil then return note("show nil") end
                note("show " .. a.currentStateName .. " " .. a:GetInteger("n"))
            end
            function FishView.Seen() return table.concat(FishView.seen, "|") end
        )",
                         "FishView");
    }
    std::string Seen() {
        auto r = luaMgr->DoString("return FishView.Seen()");
        return r.empty() ? "?" : r[0].AsText();
    }

    // An animator whose looping one-second clip names both entry points and two keys that
    // name nothing.
    std::shared_ptr<Animator> Fish(const char* name) {
        auto go = GameObject::Create(name, engine);
        auto clip = std::make_shared<AnimationClip>();
        clip->setName("swim");
        clip->AddEvent({0.25f, "EventObj", "FishView.OnCatch"});
        // The part after the second full stop is dropped, so this calls FishView.OnShow.
        clip->AddEvent({0.5f, "Event", "FishView.OnShow.extra"});
        clip->AddEvent({0.75f, "Event", "NoFullStop"});
        clip->wrapMode = WrapMode::Loop;
        clip->setLength(1);
        auto ac = std::make_shared<AnimatorController>();
        // The 3 is what GetInteger reads back in Lua, hence the number in "show Swim 3".
        ac->AddParameter({"n", AnimatorParameterType::Int, 0, 3});
        ac->AddState({"Swim", clip});
        auto anim = go->AddComponent<Animator>();
        anim->setRuntimeAnimatorController(ac);
        return anim;
    }
};

TEST_F(AnimationEventLua, ClipEventsCallLuaWithTheObjectOrTheAnimator) {
    auto anim = Fish("Fish");
    anim->gameObject()->AddComponent<AnimationCallLua>();
    // Ten steps of 0.1 s play the one-second clip once, past all three events; the key without a
    // full stop leaves no line.
    for (int i = 0; i < 10; ++i) engine.Step(0.1f);
    EXPECT_EQ(Seen(), "catch Fish|show Swim 3");
    for (int i = 0; i < 10; ++i) engine.Step(0.1f);
    EXPECT_EQ(Seen(), "catch Fish|show Swim 3|catch Fish|show Swim 3");
}

TEST_F(AnimationEventLua, AForwarderAddedFromLuaFindsTheAnimatorAndOneAddedBeforeItFindsNone) {
    auto anim = Fish("Carp");
    luaMgr->DoString(R"(GameObject.Find("Carp"):AddComponent("AnimationCallLua"))");
    auto call = anim->gameObject()->GetComponent<AnimationCallLua>();
    ASSERT_TRUE(call);
    EXPECT_EQ(call->anim, anim);
    engine.RunFrames(40, 0.02f);  // 0.8 s
    EXPECT_EQ(Seen(), "catch Carp|show Swim 3");

    // The animator is looked up once, when the forwarder is made: added later, it is not seen.
    auto go = GameObject::Create("Eel", engine);
    go->AddComponent<AnimationCallLua>();
    auto late = go->AddComponent<Animator>();
    late->setRuntimeAnimatorController(anim->runtimeAnimatorController());
    luaMgr->DoString("FishView.seen = {}");
    // Stops the Carp's clip so that its events do not mix into the log now meant for the Eel,
    // which shares its controller.
    anim->setEnabled(false);
    engine.RunFrames(40, 0.02f);
    EXPECT_EQ(Seen(), "catch Eel|show nil");
}

}  // namespace
