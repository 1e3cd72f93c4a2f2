/*
 * Checks that the class members scripts rely on exist on both sides of the bridge: in the C++
 * reflection registry and from a running Lua state. The tables below are merged into one list of
 * class, name and kind. Each entry is first looked up in the registry, then put into a small
 * generated script that a LuaManager on a fresh shell runs. The kind decides both which lookup is
 * used and what the script must answer.
 */
#include <gtest/gtest.h>

#include "core/Facade.h"
#include "core/ManagerName.h"
#include "engine/core/Engine.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/GameObject.h"
#include "luahost/LuaManager.h"
#include "support/ShellFixture.h"

using namespace lumora;
using namespace lumora::engine;

namespace {

// The names scripts use for the forwarders, the animation entry points and the reflection
// bridge, exactly as they must be spelled; each must be registered and reachable from Lua.
struct Member {
    // The kind picks the check: a Field is looked up as a property, the other two as methods whose
    // static flag must agree. A member listed under the wrong kind therefore fails even though it
    // is registered.
    const char* cls;
    const char* name;
    enum Kind { Method, StaticMethod, Field } kind;
};
const Member kSurface[] = {
    {"ReflectionHelper", "AddUIEventListener", Member::StaticMethod},
    {"ReflectionHelper", "AddComponent", Member::StaticMethod},
    {"ReflectionHelper", "UseMethod", Member::StaticMethod},
    {"ReflectionHelper", "UseStaticMethod", Member::StaticMethod},
    {"ReflectionHelper", "SetField", Member::StaticMethod},
    {"ReflectionHelper", "GetField", Member::StaticMethod},
    {"ReflectionHelper", "CreateInstance", Member::StaticMethod},
    {"AnimationCallLua", "Event", Member::Method},
    {"AnimationCallLua", "EventObj", Member::Method},
    {"AnimationCallLua", "anim", Member::Field},
    {"Animator", "enabled", Member::Field},
    {"Animator", "SetTrigger", Member::Method},
    {"Animator", "SetBool", Member::Method},
    {"Animator", "SetFloat", Member::Method},
    {"Animator", "SetInteger", Member::Method},
    {"Animator", "Play", Member::Method},
    {"Animator", "speed", Member::Field},
};
const char* kSlotOps[] = {"AddUpdateFunc",    "AddLateUpdateFunc",    "AddFixedUpdateFunc",
                          "AddCollEnterFunc", "AddCollStayFunc",      "AddCollExitFunc",
                          "RemoveUpdateFunc", "RemoveLateUpdateFunc", "RemoveFixedUpdateFunc",
                          "RemoveEnterFunc",  "RemoveStayFunc",       "RemoveExitFunc",
                          "OnDestroy"};
const char* kSlots[] = {"updateFunc",    "lateUpdateFunc", "fixedUpdateFunc",
                        "collEnterFunc", "collStayFunc",   "collExitFunc"};

TEST(ScriptSurface, EveryNamedMemberIsRegisteredAndReachableFromLua) {
    lumora::testing::FreshShell shell;
    Engine& engine = shell.engine();
    auto host = GameObject::Create("GameManager", engine);
    auto lua = host->AddComponent<LuaManager>();
    shell.managers().Add(ManagerName::Lua, lua);
    std::vector<Member> all(std::begin(kSurface), std::end(kSurface));
    for (const char* cls : {"BehaviourHelper", "CollisionHelper"}) {
        // Both helper classes share one surface, so the tables are crossed here: 2 classes times
        // 13 operations and 6 slots add 38 entries to the 17 above.
        for (const char* op : kSlotOps) all.push_back({cls, op, Member::Method});
        for (const char* slot : kSlots) all.push_back({cls, slot, Member::Field});
    }
    const Registry& reg = Registry::Instance();
    EXPECT_TRUE(reg.Get("CollisionHelper").IsA("View"));
    EXPECT_TRUE(reg.Get("BehaviourHelper").IsA("Component"));
    for (const Member& m : all) {
        const ClassInfo* c = reg.Find(m.cls);
        // The fatal form is needed because the pointer is dereferenced just below.
        ASSERT_TRUE(c) << m.cls;
        if (m.kind == Member::Field) {
            EXPECT_TRUE(c->FindProperty(m.name)) << m.cls << "." << m.name;
        } else {
            const MethodInfo* mi = c->FindMethod(m.name);
            ASSERT_TRUE(mi) << m.cls << "." << m.name;
            EXPECT_EQ(mi->isStatic, m.kind == Member::StaticMethod) << m.cls << "." << m.name;
        }
        // From Lua: a static member on the class table, an instance member on a new component.
        std::string reach =
            m.kind == Member::StaticMethod
                ? std::string("return type(") + m.cls + "." + m.name + ")"
                : std::string("local go = GameObject('surface')\nlocal c = go:AddComponent('") +
                      m.cls + "')\nlocal t = " +
                      (m.kind == Member::Method ? std::string("type(c.") + m.name + ")"
                                                : std::string("pcall(function() return c.") +
                                                      m.name + " end) and 'field' or 'missing'") +
                      "\nObject.DestroyImmediate(go)\nreturn t";
        // For Animator.speed the script adds an Animator to a new object, reads c.speed under
        // pcall and returns 'field', or 'missing' if the read raises. A slot that holds nil still
        // counts as a field, since pcall reports only errors. The answer is kept in t before the
        // object is destroyed, so objects don't pile up over the loop.
        auto r = lua->DoString(reach, "surface");
        ASSERT_FALSE(r.empty()) << reach;
        EXPECT_EQ(r[0].AsText(), m.kind == Member::Field ? "field" : "function") << reach;
    }
}

}  // namespace
