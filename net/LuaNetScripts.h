#pragma once

#include "net/NetScripts.h"

namespace lumora {

// The network layer's Lua calls over the Lua manager (Util.CallMethod) and the binding's state:
// what runs unless a test puts a stand-in in its place.
class LuaNetScripts : public NetScripts {
public:
    void CallNetwork(const char* func) override;
    std::optional<engine::ValueList> CallNetworkMethod(const std::string& func,
                                                       const engine::ValueList& args) override;
    void OnSocket(int code, const std::shared_ptr<ByteBuffer>& buffer) override;
    void OnConnected() override;
    bool LoadDebugMsgMod(std::vector<std::string>& keys, bool& present) override;
    void DispatchEvent(int id) override;
};

}  // namespace lumora
