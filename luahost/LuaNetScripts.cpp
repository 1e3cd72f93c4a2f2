/*
 * Forwards network events to global Lua functions through the manager's CallFunction, which
 * reports a missing function as an empty result. Only CallNetworkMethod hands that result back;
 * the other forwards drop it. LoadDebugMsgMod instead works on the Lua stack directly.
 */
#include "luahost/LuaNetScripts.h"

#include "engine/log/Console.h"
#include "luabind/LuaState.h"
#include "luabind/StackGuard.h"
#include "luahost/LuaManager.h"
#include "net/ByteBuffer.h"

namespace lumora {

using engine::Value;

void LuaNetScripts::CallNetwork(const char* func) { m_lua.CallFunction(std::string("Network.") + func, {}); }

std::optional<engine::ValueList> LuaNetScripts::CallNetworkMethod(const std::string& func,
                                                                 const engine::ValueList& args) {
    return m_lua.CallFunction("Network." + func, args);
}

void LuaNetScripts::OnSocket(int code, const std::shared_ptr<ByteBuffer>& buffer) {
    m_lua.CallFunction("Network.OnSocket", {Value(code), buffer ? Value(buffer) : Value()});
}

void LuaNetScripts::OnConnected() { m_lua.CallFunction("GlobalListener.OnConnected", {}); }

// Returns false only when there is no open state. A script that fails to load, or a MsgMod that is
// not a table, returns true with present left false. Keys are appended, so earlier entries stay.
bool LuaNetScripts::LoadDebugMsgMod(std::vector<std::string>& keys, bool& present) {
    luabind::LuaState* s = m_lua.getLuaState();
    present = false;
    if (!s || s->closed()) return false;
    try {
        s->DoFile("Logic/DeBugMsg/DeBugMsg");
    } catch (const std::exception& e) {
        engine::Debug::LogError(e.what());
        return true;
    }
    lua_State* L = s->L();
    luabind::StackGuard g(L);
    s->PushGlobal("DeBugMsg.MsgMod");
    if (lua_istable(L, -1)) {
        present = true;
        lua_pushnil(L);
        while (lua_next(L, -2) != 0) {
            lua_pop(L, 1);
            // lua_tolstring turns a number key into a string in place, which would confuse
            // lua_next. Converting a copy leaves the real key, say 7, untouched.
            lua_pushvalue(L, -1);
            size_t n = 0;
            const char* k = lua_tolstring(L, -1, &n);
            if (k) keys.emplace_back(k, n);
            lua_pop(L, 1);
        }
    }
    lua_pop(L, 1);
    g.Check();
    return true;
}

void LuaNetScripts::DispatchEvent(int id) { m_lua.CallFunction("DeBugMsg.DispatchEvent", {Value(id)}); }

}  // namespace lumora
