#pragma once

#include <exception>
#include <lua.hpp>
#include <string>

#include "luabind/modules/pb/PbState.h"

namespace lumora::luabind::pb {

using PbFunction = int (*)(lua_State*, PbState&);

// The state a module function was registered with (its first upvalue).
inline PbState& UpvalueState(lua_State* L) {
    auto** holder = static_cast<PbState**>(lua_touserdata(L, lua_upvalueindex(1)));
    if (!holder || !*holder) throw PbError("pb: the module state is gone");
    return **holder;
}

// The error boundary of every module function: a C++ exception becomes a Lua error, raised
// after the catch block has ended and every C++ object in it is gone. Lua errors raised
// inside pass through untouched (they are not std::exception).
template <PbFunction F>
int PbEntry(lua_State* L) {
    {
        std::string error;
        try {
            return F(L, UpvalueState(L));
        } catch (const std::exception& e) {
            error = e.what();
        }
        lua_pushlstring(L, error.data(), error.size());
    }
    return lua_error(L);
}

// Registers fns into the table at the top of the stack, each closing over the pb state.
struct PbReg {
    const char* name;
    lua_CFunction fn;
};
inline void RegisterWithState(lua_State* L, const PbReg* regs) {
    PbState::Push(L);
    for (; regs->name; ++regs) {
        lua_pushvalue(L, -1);
        lua_pushcclosure(L, regs->fn, 1);
        lua_setfield(L, -3, regs->name);
    }
    lua_pop(L, 1);
}

}  // namespace lumora::luabind::pb
