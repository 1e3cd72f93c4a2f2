#include "LuaCallBench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "luabind/LuaState.h"

namespace {

// The raw C API anchor, as the binding benchmark has it: a hand-written lua_CFunction method on
// a userdata, found through its metatable and type-checked with luaL_checkudata, taking an
// integer as WriteInt does.
int RawMethod(lua_State* L) {
    auto* p = static_cast<int*>(luaL_checkudata(L, 1, "RawBuffer"));
    *p += static_cast<int>(lua_tonumber(L, 2));
    return 0;
}

int NewRaw(lua_State* L) {
    auto* p = static_cast<int*>(lua_newuserdata(L, sizeof(int)));
    *p = 0;
    luaL_getmetatable(L, "RawBuffer");
    lua_setmetatable(L, -2);
    return 1;
}

void RegisterRaw(lua_State* L) {
    luaL_newmetatable(L, "RawBuffer");
    lua_newtable(L);
    lua_pushcfunction(L, RawMethod);
    lua_setfield(L, -2, "WriteInt");
    lua_setfield(L, -2, "__index");
    lua_pop(L, 1);
    lua_register(L, "NewRawBuffer", NewRaw);
}

double NsPerCall(lumora::luabind::LuaState& lua, const std::string& setup, const std::string& loop,
                 int calls) {
    double best = 1e30;
    for (int run = 0; run < 5; ++run) {
        lua.DoString(setup, "setup");
        auto t0 = std::chrono::steady_clock::now();
        lua.DoString(loop, "loop");
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        best = std::min(best, s * 1e9 / calls);
    }
    return best;
}

}  // namespace

void BenchLuaCalls() {
    lumora::luabind::LuaState lua;
    lua.BindClasses();
    lua.Start();
    RegisterRaw(lua.L());
    const int n = 5000000;
    const std::string N = std::to_string(n);

    double raw = NsPerCall(lua, "B = NewRawBuffer()",
                           "local b = B for i = 1, " + N + " do b:WriteInt(i) end", n);
    double write = NsPerCall(lua, "B = ByteBuffer.New()",
                             "local b = B for i = 1, " + N + " do b:WriteInt(i) end", n);
    double read = NsPerCall(lua,
                            "local w = ByteBuffer.New() for i = 1, " + N +
                                " do w:WriteInt(i) end B = ByteBuffer(w:ToBytes())",
                            "local b = B for i = 1, " + N + " do b:ReadInt() end", n);
    lua.DoString("B = nil collectgarbage()", "cleanup");

    std::printf("lua raw C method  %6.1f ns/call\n", raw);
    std::printf("lua b:WriteInt    %6.1f ns/call\n", write);
    std::printf("lua b:ReadInt     %6.1f ns/call\n", read);
    // The binding's self check, stack guard and buffer work on top of a hand-written method.
    const double worst = std::max(write, read) / raw;
    std::printf("goal net_lua_bytebuffer_int_vs_raw_c_method: %.2f x (target <= 2.5) %s\n", worst,
                worst <= 2.5 ? "ok" : "MISSED");
}
