#pragma once

#include <exception>
#include <string>

#include "luabind/Lua.h"

namespace lumora::luabind {

// Raises msg as a Lua error with the caller's position. Never returns.
[[noreturn]] int RaiseLuaError(lua_State* L, const std::string& msg);

// The one error boundary of a binding entry: runs f (which returns the result count); a C++
// exception becomes a Lua error raised after the catch block has ended. Lua's own errors unwind
// through here as foreign exceptions and are rethrown untouched, never swallowed.
template <class F>
int Protect(lua_State* L, F&& f) {
    std::string error;
    try {
        return f();
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        throw;
    }
    RaiseLuaError(L, error);
}

}  // namespace lumora::luabind
