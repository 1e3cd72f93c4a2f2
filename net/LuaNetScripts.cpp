#include "net/LuaNetScripts.h"

#include "core/Facade.h"
#include "core/ManagerName.h"
#include "core/Util.h"
#include "luabind/LuaState.h"
#include "luabind/Push.h"
#include "luabind/StackGuard.h"
#include "luahost/LuaManager.h"
#include "net/ByteBuffer.h"

namespace lumora {

using engine::Value;
using engine::ValueList;

void LuaNetScripts::CallNetwork(engine::Engine* e, const char* func) {
    Util::CallMethod(e, "Network", func);
}

std::optional<ValueList> LuaNetScripts::CallNetworkMethod(engine::Engine* e,
                                                          const std::string& func,
                                                          const ValueList& args) {
    return Util::CallMethod(e, "Network", func, args);
}

// Straight on the state rather than through the Lua manager's CallFunction, which logs and
// swallows a script error: an error in OnSocket must end this frame's delivery step. This is
// also the per-event path, so it builds no argument list.
void LuaNetScripts::OnSocket(engine::Engine* e, int code,
                             const std::shared_ptr<ByteBuffer>& buffer) {
    auto luaMgr = Facade::GetManager<LuaManager>(e, ManagerName::Lua);
    luabind::LuaState* lua = luaMgr ? luaMgr->getLuaState() : nullptr;
    if (!lua || lua->closed()) return;
    lua_State* L = lua->L();
    luabind::StackGuard guard(L);
    if (!lua->PushGlobal("Network.OnSocket")) return;  // the guard drops the nil
    lua_pushnumber(L, code);
    if (buffer)
        luabind::PushObject(L, std::static_pointer_cast<engine::Object>(buffer));
    else
        lua_pushnil(L);
    luabind::LuaState::PCall(L, 2);  // throws the script's error, stack restored
    lua_settop(L, guard.top());
    guard.Check();
}

void LuaNetScripts::OnConnected(engine::Engine* e) {
    Util::CallMethod(e, "GlobalListener", "OnConnected");
}

bool LuaNetScripts::LoadDebugMsgMod(engine::Engine* e, std::vector<std::string>& keys,
                                    bool& present) {
    auto luaMgr = Facade::GetManager<LuaManager>(e, ManagerName::Lua);
    if (!luaMgr) return false;
    luabind::LuaState* lua = luaMgr->getLuaState();
    if (!lua || lua->closed()) return false;
    luaMgr->DoFile("Logic/DeBugMsg/DeBugMsg");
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

void LuaNetScripts::DispatchEvent(engine::Engine* e, int id) {
    Util::CallMethod(e, "DeBugMsg", "DispatchEvent", {Value(id)});
}

}  // namespace lumora
