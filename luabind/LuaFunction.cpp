/*
 * Calls a Lua function held by registry reference and turns its errors into LuaException. A staged
 * call records the stack top in m_base, then pushes the traceback handler at m_base + 1 and the
 * function at m_base + 2, with arguments above. PCall replaces the function and arguments with the
 * results, and EndPCall cuts the stack back to m_base. The shared core tells whether the state is
 * still open, so a handle may outlive it.
 */
#include "luabind/LuaFunction.h"

#include "luabind/LuaState.h"
#include "luabind/Proxy.h"

namespace lumora::luabind {

LuaFunction::LuaFunction(std::shared_ptr<StateCore> core, lua_State* L, int idx)
    : m_core(std::move(core)) {
    // luaL_ref pops what it stores, so a copy is pushed and the caller's value stays in place.
    lua_pushvalue(L, idx);
    m_ref = luaL_ref(L, LUA_REGISTRYINDEX);
}

LuaFunction::~LuaFunction() {
    if (m_ref != LUA_NOREF && m_ref != LUA_REFNIL) m_core->Drop(m_ref);
}

void LuaFunction::Dispose() {
    if (m_ref == LUA_NOREF) return;
    if (m_core->L) {
        EndPCall();
        luaL_unref(m_core->L, LUA_REGISTRYINDEX, m_ref);
    }
    m_ref = LUA_NOREF;
}

bool LuaFunction::Equals(const engine::ScriptFunction& other) const {
    if (this == &other) return true;
    auto* o = dynamic_cast<const LuaFunction*>(&other);
    if (!o || !IsValid() || !o->IsValid() || o->m_core != m_core) return false;
    lua_State* L = m_core->L;
    // Two handles to one function have different reference numbers, so the functions themselves
    // are compared.
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_ref);
    lua_rawgeti(L, LUA_REGISTRYINDEX, o->m_ref);
    bool same = lua_rawequal(L, -1, -2) != 0;
    lua_pop(L, 2);
    return same;
}

void LuaFunction::PushFunction(lua_State* L) const {
    if (!IsValid()) {
        lua_pushnil(L);
        return;
    }
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_ref);
}

void LuaFunction::ThrowReleased() {
    throw LuaException("attempt to call a released Lua function", "");
}

void LuaFunction::ThrowFromStack(int base) {
    // The error is copied out before lua_settop removes it from the stack.
    LuaException e = LuaState::ErrorFromStack(m_core->L, -1);
    lua_settop(m_core->L, base);
    throw e;
}

void LuaFunction::BeginPCall() {
    if (!IsValid()) throw LuaException("attempt to call a released Lua function", "");
    lua_State* L = m_core->L;
    m_base = lua_gettop(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_core->tracebackRef);
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_ref);
}

void LuaFunction::PCall() {
    lua_State* L = m_core->L;
    // With m_base 3, the handler is at 4, the function at 5 and two arguments at 6 and 7: 7 - 3 -
    // 2 = 2.
    int nargs = lua_gettop(L) - m_base - 2;
    if (lua_pcall(L, nargs, LUA_MULTRET, m_base + 1) != 0) {
        LuaException e = LuaState::ErrorFromStack(L, -1);
        EndPCall();
        throw e;
    }
}

int LuaFunction::resultCount() const {
    // Only the handler remains below the results, so with m_base 3 and a top of 7 there are three.
    return m_base < 0 ? 0 : lua_gettop(m_core->L) - m_base - 1;
}

void LuaFunction::EndPCall() {
    // An m_base of -1 means no call is open, which makes a repeated EndPCall harmless.
    if (m_base < 0 || !m_core->L) return;
    lua_settop(m_core->L, m_base);
    m_base = -1;
}

engine::ValueList LuaFunction::Call(const engine::ValueList& args) {
    BeginPCall();
    lua_State* L = m_core->L;
    for (const auto& a : args) PushValue(L, a);
    PCall();
    engine::ValueList out;
    int n = resultCount();
    out.reserve(n);
    try {
        for (int i = 0; i < n; ++i) out.push_back(ToValue(L, m_base + 2 + i));
    } catch (...) {
        // A result that fails to convert must still close the call, or its values would stay on
        // the stack.
        EndPCall();
        throw;
    }
    EndPCall();
    return out;
}

}  // namespace lumora::luabind
