#pragma once

#include "engine/reflect/ClassInfo.h"
#include "luabind/Lua.h"

namespace lumora::luabind {

// The class export's choice per member: the native thunk where registration found a typed path
// (engine::NativeCall), else the generic Value thunk. The native thunks take the generic thunk's
// upvalues and hand any call they do not convert exactly (another argument count, a numeric
// string, a fraction for an integer, a bad self) to the generic thunk, so both give the same
// results and errors.
lua_CFunction MethodThunkFor(const engine::MethodInfo& m, lua_CFunction generic);
lua_CFunction GetterThunkFor(const engine::PropertyInfo& p, lua_CFunction generic);

// The generic thunks (ClassExport.cpp). Upvalues: MethodInfo*, owner ClassInfo*, class table;
// PropertyInfo*, owner ClassInfo*.
int GenericMethodThunk(lua_State* L);
int GenericGetterThunk(lua_State* L);

}  // namespace lumora::luabind
