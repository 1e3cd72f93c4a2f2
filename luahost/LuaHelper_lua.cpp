// LuaHelper.GetType answers with the class table scripts know (or nil), which the generic
// Value path cannot express.
#include "luabind/Proxy.h"
#include "luabind/RawMethods.h"
#include "luabind/StackGuard.h"
#include "luahost/LuaHelper.h"

namespace lumora {
namespace {

int GetTypeThunk(lua_State* L) {
    luabind::StackGuard g(L, luabind::StackGuard::CFunction{});
    int arg = lua_gettop(L);  // LuaHelper.GetType(name) or LuaHelper:GetType(name)
    const char* name = lua_tostring(L, arg);
    const engine::ClassInfo* c = name ? LuaHelper::GetType(name) : nullptr;
    if (!c) {
        lua_pushnil(L);
        return g.Return(1);
    }
    luabind::PushRegistry(L, &luabind::keys::classTable);
    lua_pushlightuserdata(L, const_cast<engine::ClassInfo*>(c));
    lua_rawget(L, -2);
    lua_remove(L, -2);
    return g.Return(1);
}

}  // namespace

void RegisterLuaHelperLuaClasses() {
    luabind::RawMethod getType{"LuaHelper", "GetType", &GetTypeThunk};
}

}  // namespace lumora
