#pragma once

#include "net/NetScripts.h"

namespace lumora {

class LuaManager;

// The network layer's calls into Lua, made through the Lua manager's state.
class LuaNetScripts : public NetScripts {
public:
    explicit LuaNetScripts(LuaManager& m) : m_lua(m) {}
    void CallNetwork(const char* func) override;
    std::optional<engine::ValueList> CallNetworkMethod(const std::string& func, const engine::ValueList& args) override;
    void OnSocket(int code, const std::shared_ptr<ByteBuffer>& buffer) override;
    void OnConnected() override;
    bool LoadDebugMsgMod(std::vector<std::string>& keys, bool& present) override;
    void DispatchEvent(int id) override;

private:
    LuaManager& m_lua;
};

}  // namespace lumora
