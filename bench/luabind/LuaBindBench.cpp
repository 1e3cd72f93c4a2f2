// The binding as scripts meet it, against the raw Lua C API in the same run: a production method
// (GameObject:SetActive) and a production property (GameObject.activeSelf) called from Lua
// against hand-written lua_CFunctions onto the same members, and C++ calling Lua through
// LuaFunction and through CallFunction by dotted name. Also the start of a state as the player's
// Lua manager makes it, with every class the player registers (an info line, no goal).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "boot/BootLayer.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "luabind/LuaState.h"
#include "luabind/NativeModules.h"
#include "luabind/Push.h"
#include "support/Bench.h"

using namespace lumora;

namespace {

using engine::GameObject;

// The anchor: a hand-written userdata binding of the same GameObject, checked with
// luaL_checkudata as a hand binding does.
GameObject* CheckRaw(lua_State* L) {
    return *static_cast<GameObject**>(luaL_checkudata(L, 1, "RawGameObject"));
}
int RawSetActive(lua_State* L) {
    CheckRaw(L)->SetActive(lua_toboolean(L, 2) != 0);
    return 0;
}
// A hand-written __index: the property by name, else the methods table.
int RawIndex(lua_State* L) {
    GameObject* g = CheckRaw(L);
    const char* k = luaL_checkstring(L, 2);
    if (std::strcmp(k, "activeSelf") == 0) {
        lua_pushboolean(L, g->activeSelf());
        return 1;
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_getfield(L, -1, k);
    return 1;
}

void PushRaw(lua_State* L, GameObject* g) {
    *static_cast<GameObject**>(lua_newuserdata(L, sizeof(GameObject*))) = g;
    if (luaL_newmetatable(L, "RawGameObject")) {
        lua_newtable(L);
        lua_pushcfunction(L, RawSetActive);
        lua_setfield(L, -2, "SetActive");
        lua_pushcclosure(L, RawIndex, 1);
        lua_setfield(L, -2, "__index");
    }
    lua_setmetatable(L, -2);
}

// Times of a state made as the Lua manager's Awake makes it: the whole construction and the class
// export alone, the first (as the player meets it, cold) and the best of the rest.
void StateStart(engine::Engine& engine) {
    RegisterBootLayer();
    double bestAll = 1e30, bestExport = 1e30, firstAll = 0, firstExport = 0;
    for (int i = 0; i < 30; ++i) {
        const auto t0 = bench::Clock::now();
        luabind::LuaState s;
        s.setEngine(&engine);
        luabind::NativeModules::OpenForHost(s, false);
        lua_settop(s.L(), 0);
        const auto t1 = bench::Clock::now();
        s.BindClasses();
        const auto t2 = bench::Clock::now();
        s.OpenCoroutines();
        const auto t3 = bench::Clock::now();
        const double all = std::chrono::duration<double>(t3 - t0).count();
        const double exp = std::chrono::duration<double>(t2 - t1).count();
        if (i == 0) {
            firstAll = all;
            firstExport = exp;
        } else {
            bestAll = std::min(bestAll, all);
            bestExport = std::min(bestExport, exp);
        }
    }
    std::printf(
        "info luabind_state_start: first %.3f ms (class export %.3f ms), best of the next 29 "
        "%.3f ms (class export %.3f ms)\n",
        firstAll * 1e3, firstExport * 1e3, bestAll * 1e3, bestExport * 1e3);
}

}  // namespace

int main() {
    constexpr int N = 5'000'000;
    engine::Engine engine;
    engine.console().SetPrintEnabled(false);
    StateStart(engine);
    luabind::LuaState lua;
    lua.setEngine(&engine);
    lua.BindClasses();
    lua_State* L = lua.L();

    auto go = GameObject::Create("bench", engine);
    luabind::PushObject(L, go);
    lua_setglobal(L, "go");
    PushRaw(L, go.get());
    lua_setglobal(L, "raw");

    const std::string n = std::to_string(N);
    lua.DoString("function callGo() local o = go for i = 1, " + n +
                 " do o:SetActive(true) end end "
                 "function callRaw() local o = raw for i = 1, " +
                 n +
                 " do o:SetActive(true) end end "
                 "function readGo() local o, s = go, 0 for i = 1, " +
                 n +
                 " do if o.activeSelf then s = s + 1 end end return s end "
                 "function readRaw() local o, s = raw, 0 for i = 1, " +
                 n +
                 " do if o.activeSelf then s = s + 1 end end return s end "
                 "GlobalListener = { OnDrag = function(a, b) end } function OnDragFlat(a, b) end");

    auto call = [&](const char* f) {
        lua_getglobal(L, f);
        lua_call(L, 0, 0);
    };
    auto [tGo, tRaw] = bench::Pair(
        9, [&] { call("callGo"); }, [&] { call("callRaw"); });
    auto [rGo, rRaw] = bench::Pair(
        9, [&] { call("readGo"); }, [&] { call("readRaw"); });

    // C++ calling Lua.
    constexpr int M = 2'000'000;
    auto fn = lua.GetFunction("OnDragFlat");
    lua_getglobal(L, "OnDragFlat");
    int rawRef = luaL_ref(L, LUA_REGISTRYINDEX);
    auto [cFn, cRaw] = bench::Pair(
        9,
        [&] {
            for (int i = 0; i < M; ++i) fn->Invoke(i, 2);
        },
        [&] {
            for (int i = 0; i < M; ++i) {
                lua_rawgeti(L, LUA_REGISTRYINDEX, rawRef);
                lua_pushnumber(L, i);
                lua_pushnumber(L, 2);
                if (lua_pcall(L, 2, 0, 0) != 0) std::abort();
            }
        });
    const engine::ValueList args{engine::Value(1), engine::Value(2)};
    auto [cByName, cLookup] = bench::Pair(
        9,
        [&] {
            for (int i = 0; i < M; ++i) lua.CallFunction("GlobalListener.OnDrag", args);
        },
        [&] {
            for (int i = 0; i < M; ++i) {
                lua_getglobal(L, "GlobalListener");
                lua_getfield(L, -1, "OnDrag");
                lua_pushnumber(L, i);
                lua_pushnumber(L, 2);
                if (lua_pcall(L, 2, 0, 0) != 0) std::abort();
                lua_pop(L, 1);
            }
        });
    luaL_unref(L, LUA_REGISTRYINDEX, rawRef);

    auto ns = [](double t, int count) { return t * 1e9 / count; };
    std::printf("GameObject:SetActive  %6.1f ns, hand-written %6.1f ns\n", ns(tGo, N), ns(tRaw, N));
    std::printf("GameObject.activeSelf %6.1f ns, hand-written %6.1f ns\n", ns(rGo, N), ns(rRaw, N));
    std::printf(
        "C++ -> Lua: LuaFunction %.1f ns, rawgeti+pcall %.1f ns; CallFunction %.1f ns, "
        "lookup+pcall %.1f ns\n",
        ns(cFn, M), ns(cRaw, M), ns(cByName, M), ns(cLookup, M));
    bench::Goal("luabind_method_GameObject.SetActive_vs_hand_written", tGo / tRaw, "x",
                bench::Rel::AtMost, 1.3);
    bench::Goal("luabind_property_GameObject.activeSelf_vs_hand_written", rGo / rRaw, "x",
                bench::Rel::AtMost, 1.5);
    bench::Goal("luabind_LuaFunction_call_vs_rawgeti_pcall", cFn / cRaw, "x", bench::Rel::AtMost,
                1.3);
    bench::Goal("luabind_CallFunction_dotted_vs_lookup_pcall", cByName / cLookup, "x",
                bench::Rel::AtMost, 2.0);
    return 0;
}
