/*
 * Links scripts, the socket client and the shared event queue for one engine. Outgoing calls go
 * through GetSocketClient, and SendMessage may first divert a message to a debug script. Incoming
 * events wait in the queue until DeliverEvents, run from Update, passes up to oneFpsEventMax of
 * them to Network.OnSocket. The queue belongs to the process, not to this object.
 */
#include "net/NetworkManager.h"

#include "net/NetEnv.h"
#include "net/NetScripts.h"

namespace lumora {

NetworkManager::NetworkManager() = default;

NetworkManager::~NetworkManager() = default;

void NetworkManager::AddEvent(int code, std::shared_ptr<ByteBuffer> buffer) {
    Events().Add(code, std::move(buffer));
}

// Creating the client also starts its I/O thread, so a manager that never connects, sends or shuts
// down does not pay for one.
SocketClient& NetworkManager::GetSocketClient() {
    if (!socket) socket = std::make_unique<SocketClient>(enginePtr());
    return *socket;
}

void NetworkManager::OnInit() {
    if (NetScripts* s = CurrentNetScripts()) s->CallNetwork(enginePtr(), "Start");
}

void NetworkManager::Unload() {
    if (NetScripts* s = CurrentNetScripts()) s->CallNetwork(enginePtr(), "Unload");
}

engine::Value NetworkManager::CallMethod(const std::string& func, const engine::ValueList& args) {
    NetScripts* s = CurrentNetScripts();
    if (!s) return {};
    std::optional<engine::ValueList> results = s->CallNetworkMethod(enginePtr(), func, args);
    if (!results) return {};
    return engine::Value(std::move(*results));
}

void NetworkManager::SendConnect() {
    GetSocketClient().SendConnect();
}

void NetworkManager::SendConnectIP(const std::string& host, int port) {
    GetSocketClient().ConnectServer(host, port);
}

void NetworkManager::SendMessage(ByteBuffer& buffer) {
    if (NetDebugMode() >= 2) {
        NetScripts* s = CurrentNetScripts();
        if (!luaMgr && s) {
            luaMgr = true;  // set before the script runs: a failing script is not run again
            std::vector<std::string> keys;
            bool present = false;
            // False means Lua was not available, so the flag is taken back and the next send tries
            // again. A script without the table keeps the flag set and leaves tableMsgMod empty.
            if (!s->LoadDebugMsgMod(enginePtr(), keys, present))
                luaMgr = false;
            else if (present)
                tableMsgMod = std::move(keys);
        }
        if (tableMsgMod && s) {
            // The id is read from a clone so that the caller's buffer keeps its position and can
            // still be sent whole.
            const int id = buffer.Clone()->ReadInt();
            const std::string text = std::to_string(id);
            for (const std::string& key : *tableMsgMod) {
                if (key == text) {
                    s->DispatchEvent(enginePtr(), id);
                    return;  // diverted: not sent, buffer left open
                }
            }
        }
    }
    GetSocketClient().SendMessage(buffer);
}

void NetworkManager::Shutdown() {
    GetSocketClient().OnRemove();
}

void NetworkManager::DeliverEvents() {
    NetEventQueue& events = Events();
    if (events.Count() == 0) return;
    oneFpsEvents = 0;
    NetEvent e;
    while (oneFpsEvents < oneFpsEventMax && events.TryTake(e)) {
        // Counted before the call: an error in the script still consumes the event.
        ++oneFpsEvents;
        std::shared_ptr<ByteBuffer> buffer = std::move(e.buffer);
        if (NetScripts* s = CurrentNetScripts()) s->OnSocket(enginePtr(), e.code, buffer);
    }
}

// Network.Unload runs while the connection still exists. The socket is tested directly, because
// GetSocketClient would create a client and its thread just to remove it.
void NetworkManager::OnDestroy() {
    Unload();
    if (socket) socket->OnRemove();
    NetLogWarning("~NetworkManager was destroy");
}

}  // namespace lumora
