#pragma once

#include <memory>
#include <string>

#include "engine/reflect/ScriptFunction.h"
#include "engine/reflect/Value.h"
#include "luabind/Push.h"
#include "luabind/StateCore.h"

namespace lumora::luabind {

// A reference to a Lua function held by C++ (a registry reference).
//   Call(args)       one protected call; a Lua error comes back as LuaException
//   EndPCall()       ends a call left open by the staged API (BeginPCall/Push/PCall)
//   Dispose()        releases the Lua side now; the handle is then invalid
//   drop (destroy)   releases the Lua side at the state's next safe point (LuaState::Collect)
// Main thread only, like the state.
class LuaFunction final : public engine::ScriptFunction {
public:
    // Takes a reference to the function at idx.
    LuaFunction(std::shared_ptr<StateCore> core, lua_State* L, int idx);
    ~LuaFunction() override;

    engine::ValueList Call(const engine::ValueList& args) override;
    void EndPCall() override;
    void Dispose() override;
    bool IsValid() const override { return m_ref != LUA_NOREF && m_core->L; }
    bool Equals(const engine::ScriptFunction& other) const override;

    // Typed call without results and without building a ValueList.
    template <class... A>
    void Invoke(const A&... args) {
        lua_State* L = m_core->L;
        if (m_ref == LUA_NOREF || !L) ThrowReleased();
        int base = lua_gettop(L);
        lua_rawgeti(L, LUA_REGISTRYINDEX, m_core->tracebackRef);
        lua_rawgeti(L, LUA_REGISTRYINDEX, m_ref);
        (Push(L, args), ...);
        if (lua_pcall(L, static_cast<int>(sizeof...(A)), 0, base + 1) != 0) ThrowFromStack(base);
        lua_settop(L, base);
    }
    // Typed call returning the first result.
    template <class... A>
    engine::Value InvokeR(const A&... args) {
        BeginPCall();
        (Push(m_core->L, args), ...);
        PCall();
        engine::Value r = resultCount() > 0 ? ToValue(m_core->L, m_base + 2) : engine::Value();
        EndPCall();
        return r;
    }

    // Staged call: BeginPCall(); push arguments on L(); PCall(); read results
    // (L() indexes resultBase() .. top); EndPCall().
    void BeginPCall();
    void PCall();
    int resultCount() const;
    int resultBase() const { return m_base + 2; }
    lua_State* L() const { return m_core->L; }

    // Pushes the function itself.
    void PushFunction(lua_State* L) const;
    int ref() const { return m_ref; }

private:
    [[noreturn]] static void ThrowReleased();
    [[noreturn]] void ThrowFromStack(int base);

    std::shared_ptr<StateCore> m_core;
    int m_ref = LUA_NOREF;
    int m_base = -1;  // stack top before BeginPCall, -1 when no call is open
};

}  // namespace lumora::luabind
