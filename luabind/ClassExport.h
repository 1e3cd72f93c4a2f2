#pragma once

#include "engine/reflect/ClassInfo.h"
#include "luabind/Lua.h"

namespace lumora::luabind {

// Builds the Lua side of the reflection registry. Per class: a metatable for its proxies whose
// __index finds methods (own and inherited), then property and field getters, and whose
// __newindex finds setters; a global class table with every method (so `Class.Method(obj, ...)`
// works), static properties and fields through its metatable, and the constructor as
// `Class(...)` and `Class.New(...)`. Enums become global tables of numbers. Events read as an
// accessor with Add(f)/Remove(f) (and `ev + f`, `ev - f`); assigning a function to an event adds
// it. Reading or writing a member a class does not have is an error naming the class.
// ExportAll makes each member's function once, for the class that declares it, and derived
// classes hold that same function; only a static method is made per class table, since it
// recognises the table it is called on.
namespace ClassExport {
void ExportAll(lua_State* L);
void Export(lua_State* L, const engine::ClassInfo& c);
void ExportEnum(lua_State* L, const engine::EnumInfo& e);
}  // namespace ClassExport

}  // namespace lumora::luabind
