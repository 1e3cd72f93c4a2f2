#include "net/LuaNetScripts.h"

#include "core/Util.h"
#include "luabind/LuaState.h"
#include "luabind/StackGuard.h"
#include "net/ByteBuffer.h"

namespace lumora {

using engine::Value;
using engine::ValueList;

void LuaNetScripts::CallNetwork(const char* func) { Util::CallMethod("Network", func); }

std::optional<ValueList> LuaNetScripts::CallNetworkMethod(const std::string& func,
                                                          const ValueList& args) {
    return Util::CallMethod("Network", func, args);
}

void LuaNetScripts::OnSocket(int code, const std::shared_ptr<ByteBuffer>& buffer) {
    Util::CallMethod("Network", "OnSocket", {Value(code), buffer ? Value(buffer) : Value()});
}

void LuaNetScripts::OnConnected() { Util::CallMethod("GlobalListener", "OnConnected"); }

bool LuaNetScripts::LoadDebugMsgMod(std::vector<std::string>& keys, bool& present) {
    luabind::LuaState* lua = luabind::LuaState::Current();
    if (!Util::LuaCaller() || !lua || lua->closed()) return false;
    lua->DoFile("Logic/DeBugMsg/DeBugMsg");
    lua_State* L = lua->L();
    luabind::StackGuard guard(L);
    lua->PushGlobal("DeBugMsg.MsgMod");
    present = lua_istable(L, -1);
    if (present) {
        lua_pushnil(L);
        while (lua_next(L, -2) != 0) {
            lua_pop(L, 1);
            // tostring on a copy: converting the key in place would confuse lua_next.
            lua_getglobal(L, "tostring");
            lua_pushvalue(L, -2);
            lua_call(L, 1, 1);
            size_t n = 0;
            const char* s = lua_tolstring(L, -1, &n);
            keys.emplace_back(s ? s : "", s ? n : 0);
            lua_pop(L, 1);
        }
    }
    lua_pop(L, 1);
    guard.Check();
    return true;
}

void LuaNetScripts::DispatchEvent(int id) {
    Util::CallMethod("DeBugMsg", "DispatchEvent", {Value(id)});
}

}  // namespace lumora
