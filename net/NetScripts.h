#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/reflect/Value.h"

namespace lumora {

class ByteBuffer;

// The Lua calls the network layer makes, behind one small interface so that the socket code
// never includes the binding. Every call is made on the main thread; a missing Lua manager or
// function makes the call do nothing.
class NetScripts {
public:
    virtual ~NetScripts() = default;

    // Calls Network.<func>() with no arguments ("Start", "Unload").
    virtual void CallNetwork(const char* func) = 0;
    // Network.<func>(args...): its results, or nothing when the function or Lua is missing.
    virtual std::optional<engine::ValueList> CallNetworkMethod(const std::string& func,
                                                               const engine::ValueList& args) = 0;
    // Network.OnSocket(code, buffer or nil).
    virtual void OnSocket(int code, const std::shared_ptr<ByteBuffer>& buffer) = 0;
    // GlobalListener.OnConnected().
    virtual void OnConnected() = 0;
    // Runs "Logic/DeBugMsg/DeBugMsg" and reads the keys of DeBugMsg.MsgMod as text, in the
    // table's order. False when there is no Lua manager; *present false when no table.
    virtual bool LoadDebugMsgMod(std::vector<std::string>& keys, bool& present) = 0;
    // DeBugMsg.DispatchEvent(id).
    virtual void DispatchEvent(int id) = 0;
};

// The implementation in use: the Lua-backed one unless a stand-in was set (null restores it).
NetScripts* CurrentNetScripts();
void SetNetScripts(NetScripts* scripts);

}  // namespace lumora
