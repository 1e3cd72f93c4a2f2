#pragma once

#include "luabind/Lua.h"

namespace lumora::luabind {

// The C functions behind every exported member; ClassExport gives each its upvalues.
//   CtorThunk: ClassInfo*, class table (`Class(...)` passes the table first).
//   SetterThunk: PropertyInfo*, owner ClassInfo*.
//   EventGetThunk, EventSetThunk: EventInfo*, owner ClassInfo*.
//   MissingGet, MissingSet: the ClassInfo* named in the unknown-member error.
// GenericMethodThunk and GenericGetterThunk are in NativeThunk.h.
int CtorThunk(lua_State* L);
int SetterThunk(lua_State* L);
int EventGetThunk(lua_State* L);
int EventSetThunk(lua_State* L);
int MissingGet(lua_State* L);
int MissingSet(lua_State* L);
// __eq of every proxy metatable: the same object.
int ProxyEq(lua_State* L);

// The metatable of event accessors (Add, Remove, `+`, `-`), made once per state.
void InstallEventMeta(lua_State* L);

}  // namespace lumora::luabind
