#include "LuaCallBench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "luabind/LuaState.h"

namespace {

// The raw C API anchor: a C function that takes a value and an integer, as WriteInt does.
int RawCall(lua_State* L) {
    volatile lua_Number n = lua_tonumber(L, 2);
    (void)n;
    return 0;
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
    lua_register(lua.L(), "RawCall", RawCall);
    const int n = 5000000;
    const std::string N = std::to_string(n);

    double raw = NsPerCall(lua, "B = ByteBuffer.New()",
                           "local f, b = RawCall, B for i = 1, " + N + " do f(b, i) end", n);
    double write = NsPerCall(lua, "B = ByteBuffer.New()",
                             "local b = B for i = 1, " + N + " do b:WriteInt(i) end", n);
    double read = NsPerCall(
        lua, "local w = ByteBuffer.New() for i = 1, " + N + " do w:WriteInt(i) end B = ByteBuffer(w:ToBytes())",
        "local b = B for i = 1, " + N + " do b:ReadInt() end", n);
    lua.DoString("B = nil collectgarbage()", "cleanup");

    std::printf("lua raw C call    %6.1f ns/call\n", raw);
    std::printf("lua b:WriteInt    %6.1f ns/call\n", write);
    std::printf("lua b:ReadInt     %6.1f ns/call\n", read);
    // Self check, method lookup and the stack guard on top of a bare call.
    const double worst = std::max(write, read) / raw;
    std::printf("goal net_lua_bytebuffer_int_vs_raw_c_call: %.2f x (target <= 2.5) %s\n", worst,
                worst <= 2.5 ? "ok" : "MISSED");
}
