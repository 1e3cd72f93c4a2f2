#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/reflect/Value.h"

namespace lumora::engine {
class Engine;
}

namespace lumora {

class ByteBuffer;

// The Lua calls the network layer makes, behind one small interface so that the socket code
// never includes the binding. Every call is made on the main thread for the engine of the
// network manager making it; a missing engine, Lua manager or function makes it do nothing.
class NetScripts {
public:
    virtual ~NetScripts() = default;

    // Calls Network.<func>() with no arguments ("Start", "Unload").
    virtual void CallNetwork(engine::Engine* e, const char* func) = 0;
    // Network.<func>(args...): its results, or nothing when the function or Lua is missing.
    virtual std::optional<engine::ValueList> CallNetworkMethod(engine::Engine* e,
                                                               const std::string& func,
                                                               const engine::ValueList& args) = 0;
    // Network.OnSocket(code, buffer or nil).
    virtual void OnSocket(engine::Engine* e, int code,
                          const std::shared_ptr<ByteBuffer>& buffer) = 0;
    // GlobalListener.OnConnected().
    virtual void OnConnected(engine::Engine* e) = 0;
    // Runs "Logic/DeBugMsg/DeBugMsg" and reads the keys of DeBugMsg.MsgMod as text, in the
    // table's order. False when there is no Lua manager; *present false when no table.
    virtual bool LoadDebugMsgMod(engine::Engine* e, std::vector<std::string>& keys,
                                 bool& present) = 0;
    // DeBugMsg.DispatchEvent(id).
    virtual void DispatchEvent(engine::Engine* e, int id) = 0;
};

// The implementation in use: the Lua-backed one unless a stand-in was set (null restores it).
NetScripts* CurrentNetScripts();
void SetNetScripts(NetScripts* scripts);

}  // namespace lumora
