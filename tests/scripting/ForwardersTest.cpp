/*
 * Lets physics bodies fall on a manual clock and checks what the forwarding components pass to Lua
 * functions. A script started by Run attaches a component and hands it functions made by Note;
 * each call appends one line to the Lua table calls, and Count tells how often a given line
 * occurred. Animation keys and memory clearing are checked through lua instead, which records the
 * calls and collections asked of it.
 */
#include <cmath>

#include "PointerFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Destroy.h"
#include "luabind/LuaState.h"
#include "scripting/AnimationCallLua.h"
#include "scripting/BehaviourHelper.h"
#include "scripting/CollisionHelper.h"

using namespace lumora;
using namespace lumora::engine;
using lumora::testing::PointerFixture;

namespace {
// Scenes of real bodies on the manual clock; the script attaches the forwarders and keeps a
// log of what reached its functions.
struct ForwardersTest : PointerFixture {
    luabind::LuaState state;
    void SetUp() override {
        PointerFixture::SetUp();
        state.setEngine(&engine);
        state.OpenNativeModules();
        state.BindClasses();
        state.OpenCoroutines();
        state.Start();
        // Runs after Start because it uses string and ipairs. Note makes a function that logs its
        // argument as text: a number with three decimals, another value by its name, and nil as
        // nil, so a step of 0.05 becomes "update 0.050".
        state.DoString(R"(
            calls = {}
            function Note(what) return function(x)
                if type(x) == "number" then x = string.format("%.3f", x)
                elseif x ~= nil then x = x.name end
                calls[#calls + 1] = what .. " " .. tostring(x)
            end end
            function Count(line)
                local n = 0
                for _, c in ipairs(calls) do if c == line then n = n + 1 end end
                return n
            end
        )",
                       "helpers");
    }
    int Count(const std::string& line) {
        auto r = state.CallFunction("Count", {Value(line)});
        // -1 stands for a failed or empty call, so that it cannot pass for a count of 0.
        return r && !r->empty() ? static_cast<int>((*r)[0].AsNumber()) : -1;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Step(0.02f);
    }
    void Run(const std::string& chunk, ValueList args) {
        // Wrapping the chunk in a function lets it read its arguments through the dots; each Run
        // replaces the previous Scene. A failed assertion below leaves Run, not the test that
        // called it.
        state.DoString("function Scene(...)\n" + chunk + "\nend", "scene");
        ASSERT_TRUE(state.CallFunction("Scene", args));
    }
    std::shared_ptr<GameObject> Body2D(const char* name, Vector2 at) {
        auto go = GameObject::Create(name, engine);
        go->transform()->setPosition({at.x, at.y, 0});
        go->AddComponent<Rigidbody2D>();
        go->AddComponent<CircleCollider2D>();
        return go;
    }
    std::shared_ptr<GameObject> Box2D(const char* name, Vector2 at, Vector2 size, bool trigger) {
        auto go = GameObject::Create(name, engine);
        go->transform()->setPosition({at.x, at.y, 0});
        // No rigid body is added, so the box stays put while bodies fall onto or through it.
        auto box = go->AddComponent<BoxCollider2D>();
        box->setSize(size);
        box->setIsTrigger(trigger);
        return go;
    }
};
}  // namespace

TEST_F(ForwardersTest, TriggerAndCollisionBeginningsShareEnterAndLeavingTheTriggerCallsNothing) {
    // The fish falls through a net (a trigger) onto the sea floor, then is lifted away.
    auto fish = Body2D("Fish", {0, 4});
    Box2D("Net", {0, 2}, {4, 1}, true);
    Box2D("Floor", {0, 0}, {10, 1}, false);
    Run(R"(
        local fish = ...
        local h = fish:AddComponent("CollisionHelper")
        h:AddCollEnterFunc(Note("enter"))
        h:AddCollStayFunc(Note("stay"))
        h:AddCollExitFunc(Note("exit"))
    )",
        {Value(fish)});
    // 80 steps of 0.02 s are 1.6 s, time enough to pass the net, which spans y 1.5 to 2.5, and to
    // come to rest on the floor, whose top is at 0.5.
    Steps(80);
    EXPECT_EQ(Count("enter Net"), 1);
    EXPECT_EQ(Count("enter Floor"), 1);
    EXPECT_EQ(Count("stay Net"), 0);
    EXPECT_EQ(Count("exit Net"), 0);  // it left the net long ago
    EXPECT_GT(Count("stay Floor"), 5);
    fish->transform()->setPosition({0, 8, 0});
    Steps(2);
    EXPECT_EQ(Count("exit Floor"), 1);
}

TEST_F(ForwardersTest, RemoveEnterStopsEntersAndLeavesExitInPlace) {
    auto ball = Body2D("Ball", {0, 1.2f});
    Box2D("Floor", {0, 0}, {10, 1}, false);
    Run(R"(
        local ball = ...
        helper = ball:AddComponent("CollisionHelper")
        helper:AddCollEnterFunc(Note("enter"))
        helper:AddCollExitFunc(Note("exit"))
    )",
        {Value(ball)});
    Steps(30);
    EXPECT_EQ(Count("enter Floor"), 1);
    // The second removal finds no function set and has to pass quietly too.
    state.DoString("helper:RemoveEnterFunc(); helper:RemoveEnterFunc()", "remove");
    ball->transform()->setPosition({0, 3, 0});
    Steps(60);  // lifted (exit), falls back (an enter nobody hears)
    EXPECT_EQ(Count("exit Floor"), 1);
    EXPECT_EQ(Count("enter Floor"), 1);
    EXPECT_TRUE(state.DoString("return helper.collEnterFunc == nil", "q")[0].AsBool());
}

TEST_F(ForwardersTest, TicksCarryTheirStepAndASecondFunctionReplacesTheFirst) {
    auto go = GameObject::Create("Ticker", engine);
    Run(R"(
        local go = ...
        local h = go:AddComponent("BehaviourHelper")
        h:AddUpdateFunc(Note("first"))
        h:AddUpdateFunc(Note("update"))
        h:AddLateUpdateFunc(Note("late"))
        h:AddFixedUpdateFunc(Note("fixed"))
    )",
        {Value(go)});
    engine.Step(0.02f);  // starts the helper: fixed steps run before new components start
    state.DoString("calls = {}", "reset");
    float before = engine.time().fixedTime();
    engine.Step(0.05f);  // one frame of 0.05, two or three fixed steps of 0.02
    // The number of fixed steps is taken from the clock, since time left over from the first frame
    // can add one. An advance of 0.04 gives 0.04 / 0.02 = 2, and rounding absorbs a float error
    // that could make it 1.999.
    int fixedSteps = static_cast<int>(std::lround((engine.time().fixedTime() - before) / 0.02f));
    EXPECT_EQ(Count("first 0.050"), 0);
    EXPECT_EQ(Count("update 0.050"), 1);
    EXPECT_EQ(Count("late 0.050"), 1);
    EXPECT_GE(fixedSteps, 2);
    EXPECT_EQ(Count("fixed 0.020"), fixedSteps);
    go->GetComponent<BehaviourHelper>()->setEnabled(false);
    engine.Step(0.05f);
    EXPECT_EQ(Count("update 0.050"), 1);  // nothing while disabled
}

TEST_F(ForwardersTest, BehaviourHelperForwards3DContactsOfAFallingBody) {
    auto floor = GameObject::Create("Floor", engine);
    floor->AddComponent<BoxCollider>()->setSize({10, 1, 10});
    auto zone = GameObject::Create("Zone", engine);
    zone->transform()->setPosition({0, 2, 0});
    // The zone lies between the ball at y 4 and the floor, so the ball has to fall through it. As
    // in 2D, its entry goes to the enter function, while its stay and exit are not passed on.
    zone->AddComponent<BoxCollider>()->setIsTrigger(true);
    auto ball = GameObject::Create("Ball", engine);
    ball->transform()->setPosition({0, 4, 0});
    ball->AddComponent<Rigidbody>();
    ball->AddComponent<SphereCollider>();
    Run(R"(
        local ball = ...
        local h = ball:AddComponent("BehaviourHelper")
        h:AddCollEnterFunc(Note("enter"))
        h:AddCollStayFunc(Note("stay"))
        h:AddCollExitFunc(Note("exit"))
    )",
        {Value(ball)});
    Steps(80);
    EXPECT_EQ(Count("enter Zone"), 1);
    EXPECT_EQ(Count("stay Zone"), 0);
    EXPECT_EQ(Count("exit Zone"), 0);
    EXPECT_EQ(Count("enter Floor"), 1);
    EXPECT_GT(Count("stay Floor"), 5);
}

TEST_F(ForwardersTest, DestroyingTheObjectRunsTheCleanUpAndOneClearMemory) {
    auto ball = Body2D("Ball", {0, 1.2f});
    Box2D("Floor", {0, 0}, {10, 1}, false);
    Run(R"(
        local ball = ...
        helper = ball:AddComponent("CollisionHelper")
        helper:AddUpdateFunc(Note("update"))
        helper:AddCollEnterFunc(Note("enter"))
    )",
        {Value(ball)});
    // This reference keeps the component readable after its object is destroyed, so its cleared
    // functions can be checked.
    auto helper = ball->GetComponent<CollisionHelper>();
    Steps(3);
    int gcs = lua->gcs;
    Destroy(ball.get());
    // The step lets the destruction run its course before the results are read.
    Steps(1);
    EXPECT_EQ(lua->gcs, gcs + 1);
    EXPECT_FALSE(helper->updateFunc);
    EXPECT_FALSE(helper->collEnterFunc);
    // Taken after the destruction: a forwarder still at work would add lines during the five steps
    // that follow.
    int updates = Count("update 0.020");
    Steps(5);
    EXPECT_EQ(Count("update 0.020"), updates);
}

TEST_F(ForwardersTest, AnimationKeysNameAModuleAndAFunction) {
    auto go = GameObject::Create("Fx", engine);
    Run(R"(
        local go = ...
        local a = go:AddComponent("AnimationCallLua")
        a:EventObj("FishView.OnCatch.extra")
        a:Event("FishView.OnShow")
        a:Event("NoFullStop")
        a:EventObj("")
    )",
        {Value(go)});
    // Keys with a module and a function lead to a call, a third part is dropped, and a key without
    // a full stop calls nothing.
    ASSERT_EQ(lua->calls.size(), 2u);
    EXPECT_EQ(lua->calls[0].func, "FishView.OnCatch");
    ASSERT_EQ(lua->calls[0].args.size(), 1u);
    EXPECT_EQ(lua->calls[0].args[0].AsObject(), go);
    EXPECT_EQ(lua->calls[1].func, "FishView.OnShow");
    // The animator's place is still filled, with nil, so the function gets one argument either
    // way.
    ASSERT_EQ(lua->calls[1].args.size(), 1u);
    EXPECT_TRUE(lua->calls[1].args[0].isNil());  // no animator on the object
}
