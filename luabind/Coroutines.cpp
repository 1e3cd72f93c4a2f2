/*
 * Loads the "LuaCoroutine" chunk when constructed, passes it a table of C callbacks (time, frame,
 * report) and keeps registry references to four functions from the table it returns. Parked
 * coroutines live on the Lua side; C++ holds just the clock, the frame number and those
 * references. The phase methods each call their referenced function through Drain, which logs a
 * failure and lets the frame go on. The callbacks carry a plain pointer to this object as an
 * upvalue, so its address must not change while scripts run.
 */
#include "luabind/Coroutines.h"

#include "engine/core/Time.h"
#include "engine/log/Console.h"
#include "luabind/CoroutinesChunk.h"
#include "luabind/LuaState.h"
#include "luabind/StackGuard.h"

namespace lumora::luabind {

// The chunk of Coroutines.lua, compiled when the player is built; its text is kept for a Lua
// library that refuses the compiled form.
const char* Coroutines::BootstrapChunk() {
    return chunks::kCoroutines.source;
}

double Coroutines::time() const {
    return m_clock ? m_clock->timeAsDouble() : m_time;
}

int Coroutines::Time(lua_State* L) {
    StackGuard g(L, StackGuard::CFunction{});
    auto* self = static_cast<Coroutines*>(lua_touserdata(L, lua_upvalueindex(1)));
    lua_pushnumber(L, self->time());
    return g.Return(1);
}

int Coroutines::Frame(lua_State* L) {
    StackGuard g(L, StackGuard::CFunction{});
    auto* self = static_cast<Coroutines*>(lua_touserdata(L, lua_upvalueindex(1)));
    lua_pushnumber(L, static_cast<lua_Number>(self->m_frameId));
    return g.Return(1);
}

int Coroutines::Report(lua_State* L) {
    StackGuard g(L, StackGuard::CFunction{});
    engine::Debug::LogError(std::string("coroutine: ") + luaL_optstring(L, 1, "error"));
    return g.Return(0);
}

Coroutines::Coroutines(LuaState& state) : m_state(state) {
    lua_State* L = state.L();
    StackGuard g(L);
    const auto& chunk = chunks::kCoroutines;
    // The compiled form is tried first. On failure Lua leaves an error message on the stack, which
    // must be popped before the source text is loaded; its `- 1` leaves out the terminating zero.
    int status = luaL_loadbuffer(L, reinterpret_cast<const char*>(chunk.bytecode),
                                 sizeof chunk.bytecode, "LuaCoroutine");
    if (status != 0) {
        lua_pop(L, 1);
        status = luaL_loadbuffer(L, chunk.source, sizeof chunk.source - 1, "LuaCoroutine");
    }
    if (status != 0) {
        LuaException e = LuaState::ErrorFromStack(L, -1);
        lua_settop(L, g.top());
        throw e;
    }
    lua_newtable(L);
    lua_pushlightuserdata(L, this);
    lua_pushcclosure(L, Time, 1);
    lua_setfield(L, -2, "time");
    lua_pushlightuserdata(L, this);
    lua_pushcclosure(L, Frame, 1);
    lua_setfield(L, -2, "frame");
    lua_pushcfunction(L, Report);
    lua_setfield(L, -2, "report");
    LuaState::PCall(L, 1);
    // Keeps exactly one result, filling in nil if the chunk returned nothing, so that -1 below is
    // the chunk's table. Each luaL_ref pops the function it stores, which brings the table back to
    // the top.
    lua_settop(L, g.top() + 1);
    lua_getfield(L, -1, "frame");
    m_frame = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_getfield(L, -1, "fixed");
    m_fixed = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_getfield(L, -1, "endframe");
    m_end = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_getfield(L, -1, "count");
    m_count = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_pop(L, 1);
    g.Check();
}

Coroutines::~Coroutines() {
    lua_State* L = m_state.L();
    // A state that is already closed took its registry with it, so nothing is left to release.
    if (!L) return;
    for (int r : {m_frame, m_fixed, m_end, m_count}) luaL_unref(L, LUA_REGISTRYINDEX, r);
}

void Coroutines::Drain(int ref) {
    lua_State* L = m_state.L();
    if (!L) return;
    StackGuard g(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
    try {
        LuaState::PCall(L, 0);
    } catch (const LuaException& e) {
        engine::Debug::LogError(e.what());
    }
    lua_settop(L, g.top());
    g.Check();
}

void Coroutines::OnFrame(double time) {
    // Set before the drain, so that coroutines resumed in this phase read the new time when no
    // clock is set.
    m_time = time;
    Drain(m_frame);
}
void Coroutines::OnFixedStep() {
    Drain(m_fixed);
}
void Coroutines::OnEndOfFrame() {
    Drain(m_end);
    // Counted after the drain: a coroutine resumed at the end of frame 7 still reads 7, and the
    // next phase reads 8.
    ++m_frameId;
}

int Coroutines::waiting() const {
    lua_State* L = m_state.L();
    if (!L) return 0;
    StackGuard g(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_count);
    lua_call(L, 0, 1);
    int n = static_cast<int>(lua_tonumber(L, -1));
    lua_pop(L, 1);
    g.Check();
    return n;
}

}  // namespace lumora::luabind
