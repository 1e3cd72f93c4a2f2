#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Manager.h"
#include "engine/reflect/Value.h"
#include "net/ByteBuffer.h"
#include "net/NetEventQueue.h"
#include "net/SocketClient.h"

namespace lumora {

// Stands between the Lua scripts and the socket client: scripts connect, send and shut down
// through it; the socket threads queue events for it; once per frame it hands a bounded number
// of them to "OnSocket" of the Lua table "Network".
class NetworkManager : public Manager {
public:
    NetworkManager();
    ~NetworkManager() override;
    const char* TypeName() const override { return "NetworkManager"; }

    // Class-level: queues (code, buffer) for delivery; any thread.
    static void AddEvent(int code, std::shared_ptr<ByteBuffer> buffer);
    // The queue itself (sEvents), shared by every manager object of the process.
    static NetEventQueue& Events() { return NetEventQueue::Shared(); }

    int oneFpsEventMax = 1;  // most events delivered per frame; 0 or less stops delivery
    int oneFpsEvents = 0;    // events delivered in the current frame

    // The socket client, made on first use.
    SocketClient& GetSocketClient();

    void OnInit();
    void Unload();
    // Network.<func>(args...): the Lua results as a list, or nil when Lua or the function is
    // missing.
    engine::Value CallMethod(const std::string& func, const engine::ValueList& args);
    void SendConnect();
    void SendConnectIP(const std::string& host, int port);
    void SendMessage(ByteBuffer& buffer);
    void Shutdown();

    // The per-frame delivery step.
    void DeliverEvents();
    void Update() override { DeliverEvents(); }
    // The destruction steps: Unload, drop the connection, log. Scripts may call it too.
    void OnDestroy() override;

private:
    std::unique_ptr<SocketClient> socket;
    bool luaMgr = false;                                  // the diversion script was run
    std::optional<std::vector<std::string>> tableMsgMod;  // DeBugMsg.MsgMod's keys as text
};

}  // namespace lumora
