#pragma once

#include "engine/reflect/ClassInfo.h"
#include "luabind/Lua.h"

namespace lumora::luabind {

// Publishes the registry's classes and enums when a script first names them rather than all at
// start: the globals get a metatable whose __index (a read) and __newindex (an assignment) export
// every class and enum under that top-level name ("Image" brings Image, Image.Type, ...), exactly
// as ClassExport::ExportAll would, then answer from the globals. A name some global already holds
// when the loader is installed is exported at once. Before its first use a class is not among the
// globals' raw entries: `rawget(_G, name)` and `pairs(_G)` do not see it yet.
namespace LazyExport {
void Install(lua_State* L);
// Exports the class's group now if it still waits: for paths that reach a class by pointer (an
// object pushed to Lua, a type looked up by name) rather than through the globals.
void Ensure(lua_State* L, const engine::ClassInfo* c);
}  // namespace LazyExport

}  // namespace lumora::luabind
