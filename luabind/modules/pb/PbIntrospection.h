#pragma once

#include "luabind/modules/pb/PbState.h"

struct lua_State;

namespace lumora::luabind::pb {

// pb.type(name) -> full name, base name, "message"|"enum"; or nil
int TypeInfo(lua_State* L, PbState& s);
// pb.types() -> iterator of full name, base name, kind
int Types(lua_State* L, PbState& s);
// pb.field(type, name_or_number) -> name, number, type, default, label; or nil
int FieldOf(lua_State* L, PbState& s);
// pb.fields(type) -> iterator of name, number, type, default, label
int Fields(lua_State* L, PbState& s);

}  // namespace lumora::luabind::pb
