/*
 * Builds the error messages of the templated thunks and raises them, so neither function returns.
 */
#include "luabind/Thunk.h"

namespace lumora::luabind::thunk {

void ArgError(lua_State* L, int idx, const char* expected) {
    // Self is not counted: stack index 2 is reported as argument #1.
    std::string msg = "bad argument #" + std::to_string(idx - 1) + " (" + expected +
                      " expected, got " + luaL_typename(L, idx) + ")";
    RaiseLuaError(L, msg);
}

void SelfError(lua_State* L, const engine::ClassInfo* want, Proxy* p) {
    std::string name = want ? want->name() : "object";
    // Tested first, since a destroyed Camera would otherwise read "Camera expected, got Camera".
    if (p && p->obj && p->obj->destroyed()) RaiseLuaError(L, "attempt to use a destroyed " + name);
    RaiseLuaError(L, "bad self (" + name + " expected, got " +
                         (p && p->cls ? p->cls->name() : std::string(luaL_typename(L, 1))) +
                         "); call it with ':'");
}

}  // namespace lumora::luabind::thunk
