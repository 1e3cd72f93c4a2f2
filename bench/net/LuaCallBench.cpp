/*
 * Times ByteBuffer's WriteInt and ReadInt called from Lua through the binding, and the same two
 * calls through hand-written C functions. RegisterRaw gives the hand-written side a userdata type
 * that holds its ByteBuffer inside the Lua block, from construction in NewRaw to destruction in
 * RawGc. NsPerCall runs a setup chunk and then a timed loop chunk, and the two share their buffer
 * through the Lua global B. The goal is judged on the worse of the write and read ratios, both
 * measured in one Lua state.
 */
#include "LuaCallBench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "luabind/LuaState.h"
#include "net/ByteBuffer.h"
#include "support/Bench.h"

namespace {

// The anchor: hand-written lua_CFunctions onto the same ByteBuffer calls, on a userdata holding
// the buffer, found through its metatable and type-checked with luaL_checkudata.
lumora::ByteBuffer* CheckRaw(lua_State* L) {
    return static_cast<lumora::ByteBuffer*>(luaL_checkudata(L, 1, "RawBuffer"));
}
int RawWriteInt(lua_State* L) {
    CheckRaw(L)->WriteInt(static_cast<int32_t>(luaL_checknumber(L, 2)));
    return 0;
}
int RawReadInt(lua_State* L) {
    lua_pushnumber(L, CheckRaw(L)->ReadInt());
    return 1;
}
// Lua frees only the userdata's memory, so the buffer built in place by NewRaw needs its
// destructor called here by hand.
int RawGc(lua_State* L) {
    CheckRaw(L)->~ByteBuffer();
    return 0;
}
// NewRawBuffer() a writing buffer; NewRawBuffer(bytes) a reading one.
int NewRaw(lua_State* L) {
    void* at = lua_newuserdata(L, sizeof(lumora::ByteBuffer));
    if (lua_isstring(L, 1)) {
        size_t n = 0;
        const char* s = lua_tolstring(L, 1, &n);
        new (at) lumora::ByteBuffer(reinterpret_cast<const uint8_t*>(s), n);
    } else {
        new (at) lumora::ByteBuffer(nullptr);
    }
    // The metatable goes on after the constructor has run, so __gc can't reach a block that holds
    // no ByteBuffer yet.
    luaL_getmetatable(L, "RawBuffer");
    lua_setmetatable(L, -2);
    return 1;
}

void RegisterRaw(lua_State* L) {
    luaL_newmetatable(L, "RawBuffer");
    lua_newtable(L);
    lua_pushcfunction(L, RawWriteInt);
    lua_setfield(L, -2, "WriteInt");
    lua_pushcfunction(L, RawReadInt);
    lua_setfield(L, -2, "ReadInt");
    // The methods table itself becomes __index, so Lua finds a method by a plain table lookup with
    // no C call.
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, RawGc);
    lua_setfield(L, -2, "__gc");
    lua_pop(L, 1);
    lua_register(L, "NewRawBuffer", NewRaw);
}

// Returns the best of five runs in nanoseconds per call. Setup runs again before each loop,
// outside the timing, because a loop uses its buffer up: writes make it grow and reads move it
// towards its end.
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

    // Writes exactly as many ints as the read loop takes, so no read runs past the end.
    const std::string fill = "local w = ByteBuffer.New() for i = 1, " + N +
                             " do w:WriteInt(i) end local bytes = w:ToBytes() ";
    double rawWrite = NsPerCall(lua, "B = NewRawBuffer()",
                                "local b = B for i = 1, " + N + " do b:WriteInt(i) end", n);
    double write = NsPerCall(lua, "B = ByteBuffer.New()",
                             "local b = B for i = 1, " + N + " do b:WriteInt(i) end", n);
    double rawRead = NsPerCall(lua, fill + "B = NewRawBuffer(bytes)",
                               "local b = B for i = 1, " + N + " do b:ReadInt() end", n);
    double read = NsPerCall(lua, fill + "B = ByteBuffer(bytes)",
                            "local b = B for i = 1, " + N + " do b:ReadInt() end", n);
    lua.DoString("B = nil collectgarbage()", "cleanup");

    std::printf("b:WriteInt %6.1f ns/call, hand-written %6.1f ns/call\n", write, rawWrite);
    std::printf("b:ReadInt  %6.1f ns/call, hand-written %6.1f ns/call\n", read, rawRead);
    // The slower of the two against hand-written methods doing the same buffer work.
    const double worst = std::max(write / rawWrite, read / rawRead);
    bench::Goal("net_lua_ByteBuffer_ReadInt_WriteInt_vs_hand_written", worst, "x",
                bench::Rel::AtMost, 1.3);
}
