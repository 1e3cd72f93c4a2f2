#pragma once

#include "net/NetScripts.h"

namespace lumora {

// The network layer's Lua calls over the Lua manager (Util.CallMethod) and the binding's state:
// what runs unless a test puts a stand-in in its place.
class LuaNetScripts : public NetScripts {
public:
    void CallNetwork(engine::Engine* e, const char* func) override;
    std::optional<engine::ValueList> CallNetworkMethod(engine::Engine* e, const std::string& func,
                                                       const engine::ValueList& args) override;
    void OnSocket(engine::Engine* e, int code, const std::shared_ptr<ByteBuffer>& buffer) override;
    void OnConnected(engine::Engine* e) override;
    bool LoadDebugMsgMod(engine::Engine* e, std::vector<std::string>& keys, bool& present) override;
    void DispatchEvent(engine::Engine* e, int id) override;
};

}  // namespace lumora
