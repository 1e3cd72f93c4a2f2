// The binding against the raw Lua C API, in one run: an exported method call, a property read,
// C++ calling Lua through LuaFunction and through CallFunction by dotted name.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/reflect/ClassBuilder.h"
#include "luabind/LuaState.h"
#include "luabind/Push.h"
#include "luabind/RawMethods.h"
#include "luabind/Thunk.h"

using namespace lumora;

namespace {

class BenchCounter : public engine::Object {
public:
    const char* TypeName() const override { return "BenchCounter"; }
    int Add(int n) {
        total += n;
        return total;
    }
    int total = 0;
};

// A class with a property: method calls on it go through the __index function.
class BenchProps : public engine::Object {
public:
    const char* TypeName() const override { return "BenchProps"; }
    int Add(int n) { return total += n; }
    int value() const { return total; }
    int total = 0;
};

engine::ClassRegistrar<BenchCounter> reg{"BenchCounter", [](auto& c) {
                                             c.Base("Object");
                                             c.Method("Add", &BenchCounter::Add);
                                             c.Method("AddGeneric", &BenchCounter::Add);
                                         }};
engine::ClassRegistrar<BenchProps> propsReg{"BenchProps", [](auto& c) {
                                                c.Base("Object");
                                                c.Method("Add", &BenchProps::Add);
                                                c.Property("value", &BenchProps::value);
                                                c.Property("valueGeneric", &BenchProps::value);
                                            }};
// The hot-path form: a templated thunk straight onto the member functions.
luabind::RawMethod addThunk{"BenchCounter", "Add", &luabind::MethodThunk<&BenchCounter::Add>};
luabind::RawMethod propsAddThunk{"BenchProps", "Add", &luabind::MethodThunk<&BenchProps::Add>};
luabind::RawMethod valueThunk{"BenchProps", "value", &luabind::GetterThunk<&BenchProps::value>,
                              luabind::RawMethods::Kind::Getter};

// The anchor: a hand-written userdata binding with luaL_checkudata.
struct RawCounter {
    int total = 0;
};
int RawAdd(lua_State* L) {
    auto* c = static_cast<RawCounter*>(luaL_checkudata(L, 1, "RawCounter"));
    c->total += static_cast<int>(luaL_checkinteger(L, 2));
    lua_pushinteger(L, c->total);
    return 1;
}
// Hand-written property read: a C __index that finds methods, then the field.
int RawIndex(lua_State* L) {
    auto* c = static_cast<RawCounter*>(luaL_checkudata(L, 1, "RawProp"));
    const char* k = luaL_checkstring(L, 2);
    if (k[0] == 'v' && std::string(k) == "value") {
        lua_pushinteger(L, c->total);
        return 1;
    }
    luaL_getmetatable(L, "RawProp");
    lua_getfield(L, -1, "methods");
    lua_getfield(L, -1, k);
    lua_replace(L, 3);
    lua_settop(L, 3);
    return 1;
}

double Seconds(const std::function<void()>& f) {
    auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Best of a few runs: the machine is shared and noisy.
double Best(const std::function<void()>& f, int runs = 5) {
    double best = 1e9;
    for (int i = 0; i < runs; ++i) best = std::min(best, Seconds(f));
    return best;
}

// Subject and anchor alternate, best of each: load spikes hit both alike.
std::pair<double, double> Pair(const std::function<void()>& a, const std::function<void()>& b,
                               int runs = 9) {
    double ta = 1e9, tb = 1e9;
    for (int i = 0; i < runs; ++i) {
        ta = std::min(ta, Seconds(a));
        tb = std::min(tb, Seconds(b));
    }
    return {ta, tb};
}

void Goal(const char* name, double ratio, double target) {
    std::printf("goal %s: %.2f x (target <= %.1f) %s\n", name, ratio, target,
                ratio <= target ? "ok" : "MISSED");
}

}  // namespace

int main() {
    constexpr int N = 5'000'000;
    luabind::LuaState lua;
    lua.BindClasses();
    lua_State* L = lua.L();

    auto counter = std::make_shared<BenchCounter>();
    luabind::PushObject(L, counter);
    lua_setglobal(L, "obj");
    luabind::PushObject(L, std::make_shared<BenchProps>());
    lua_setglobal(L, "props");
    // raw: methods through an __index table; rawp: fields through a C __index.
    auto* raw = static_cast<RawCounter*>(lua_newuserdata(L, sizeof(RawCounter)));
    new (raw) RawCounter();
    luaL_newmetatable(L, "RawCounter");
    lua_newtable(L);
    lua_pushcfunction(L, RawAdd);
    lua_setfield(L, -2, "Add");
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -2);
    lua_setglobal(L, "raw");
    auto* rawp = static_cast<RawCounter*>(lua_newuserdata(L, sizeof(RawCounter)));
    new (rawp) RawCounter();
    luaL_newmetatable(L, "RawProp");
    lua_newtable(L);
    lua_setfield(L, -2, "methods");
    lua_pushcfunction(L, RawIndex);
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -2);
    lua_setglobal(L, "rawp");

    std::string n = std::to_string(N);
    lua.DoString("function loopObj() local o = obj for i = 1, " + n +
                 " do o:Add(1) end end "
                 "function loopGeneric() local o = obj for i = 1, " +
                 n +
                 " do o:AddGeneric(1) end end "
                 "function loopProps() local o = props for i = 1, " +
                 n +
                 " do o:Add(1) end end "
                 "function loopRaw() local o = raw for i = 1, " +
                 n +
                 " do o:Add(1) end end "
                 "function readObj() local o, s = props, 0 for i = 1, " +
                 n +
                 " do s = s + o.value end return s end "
                 "function readGeneric() local o, s = props, 0 for i = 1, " +
                 n +
                 " do s = s + o.valueGeneric end return s end "
                 "function readRaw() local o, s = rawp, 0 for i = 1, " +
                 n +
                 " do s = s + o.value end return s end "
                 "GlobalListener = { OnDrag = function(a, b) end } function OnDragFlat(a, b) end");

    auto call = [&](const char* f) {
        lua_getglobal(L, f);
        lua_call(L, 0, 0);
    };
    auto [tObj, tRaw] = Pair([&] { call("loopObj"); }, [&] { call("loopRaw"); });
    double tGeneric = Best([&] { call("loopGeneric"); });
    double tProps = Best([&] { call("loopProps"); });
    auto [rObj, rRaw] = Pair([&] { call("readObj"); }, [&] { call("readRaw"); });
    double rGeneric = Best([&] { call("readGeneric"); });

    // C++ calling Lua.
    constexpr int M = 2'000'000;
    auto fn = lua.GetFunction("OnDragFlat");
    lua_getglobal(L, "OnDragFlat");
    int rawRef = luaL_ref(L, LUA_REGISTRYINDEX);
    auto rawCall = [&] {
        for (int i = 0; i < M; ++i) {
            lua_rawgeti(L, LUA_REGISTRYINDEX, rawRef);
            lua_pushnumber(L, i);
            lua_pushnumber(L, 2);
            if (lua_pcall(L, 2, 0, 0) != 0) std::abort();
        }
    };
    auto [cFn, cRaw] = Pair(
        [&] {
            for (int i = 0; i < M; ++i) fn->Invoke(i, 2);
        },
        rawCall);
    auto lookupCall = [&] {
        for (int i = 0; i < M; ++i) {
            lua_getglobal(L, "GlobalListener");
            lua_getfield(L, -1, "OnDrag");
            lua_pushnumber(L, i);
            lua_pushnumber(L, 2);
            if (lua_pcall(L, 2, 0, 0) != 0) std::abort();
            lua_pop(L, 1);
        }
    };
    const engine::ValueList args{engine::Value(1), engine::Value(2)};
    auto [cByName, cLookup] = Pair(
        [&] {
            for (int i = 0; i < M; ++i) lua.CallFunction("GlobalListener.OnDrag", args);
        },
        lookupCall);

    auto ns = [](double t, int n) { return t * 1e9 / n; };
    std::printf(
        "method call: thunk %.1f ns (on a class with properties %.1f ns), generic Value path %.1f "
        "ns, "
        "hand-written %.1f ns\n",
        ns(tObj, N), ns(tProps, N), ns(tGeneric, N), ns(tRaw, N));
    std::printf(
        "property read: thunk %.1f ns, generic Value path %.1f ns, hand-written C __index %.1f "
        "ns\n",
        ns(rObj, N), ns(rGeneric, N), ns(rRaw, N));
    std::printf(
        "C++ -> Lua: LuaFunction %.1f ns, rawgeti+pcall %.1f ns; CallFunction %.1f ns, "
        "lookup+pcall %.1f ns\n",
        ns(cFn, M), ns(cRaw, M), ns(cByName, M), ns(cLookup, M));
    Goal("luabind method call vs hand-written", tObj / tRaw, 1.3);
    Goal("luabind property read vs hand-written", rObj / rRaw, 1.5);
    Goal("luabind LuaFunction call vs rawgeti+pcall", cFn / cRaw, 1.3);
    Goal("luabind CallFunction(\"GlobalListener.OnDrag\") vs lookup+pcall", cByName / cLookup, 2.0);
    luaL_unref(L, LUA_REGISTRYINDEX, rawRef);
    return 0;
}
