/*
 * Exposes NetworkManager to the reflection registry and then registers it as a manager type under
 * the same name. Most entries bind the member functions directly; AddEvent and SendMessage go
 * through lambdas that adapt their buffer argument. Callers can set the per-frame limit but only
 * read the running count, which DeliverEvents maintains.
 */
#include "core/ManagerTypes.h"
#include "engine/reflect/ClassBuilder.h"
#include "net/NetworkManager.h"

namespace lumora {
namespace {

// The start-up command attaches this class under the manager's name.

}  // namespace

void RegisterNetworkManagerClasses() {
    engine::ClassRegistrar<NetworkManager> reg{
        "NetworkManager", [](auto& c) {
            c.Base("Manager").Doc(
                "The game-server connection: connects, sends frames and hands events to "
                "Network.OnSocket");
            c.Field("oneFpsEventMax", &NetworkManager::oneFpsEventMax)
                .Doc("The most socket events handed to Lua per frame (0 or less: none)");
            // Read-only because DeliverEvents uses this count as its loop bound; a script changing
            // it during OnSocket would change how many events the frame delivers.
            c.ReadOnlyField("oneFpsEvents", &NetworkManager::oneFpsEvents)
                .Doc("Events handed to Lua this frame");
            c.Method("OnInit", &NetworkManager::OnInit).Doc("Calls Network.Start in Lua");
            c.Method("Unload", &NetworkManager::Unload).Doc("Calls Network.Unload in Lua");
            c.Method("CallMethod", &NetworkManager::CallMethod)
                .Doc("Calls Network.func in Lua with a list of arguments; its results, or nil",
                     {"func", "args"});
            // Static, since the queue is shared by the whole process and no manager object is
            // needed. An empty buffer pointer is accepted and reaches OnSocket as nil.
            c.StaticMethod("AddEvent", [](int code, const std::shared_ptr<ByteBuffer>& buffer) {
                 NetworkManager::AddEvent(code, buffer);
             }).Doc("Queues an event for Network.OnSocket", {"code", "buffer"});
            c.Method("SendConnect", &NetworkManager::SendConnect)
                .Doc("Connects to AppConst.SocketAddress and SocketPort");
            c.Method("SendConnectIP", &NetworkManager::SendConnectIP)
                .Doc("Connects to this host and port", {"host", "port"});
            c.Method("SendMessage", [](NetworkManager& m,
                                       const std::shared_ptr<ByteBuffer>& buffer) {
                 // The member function takes a reference, so a nil buffer has to be refused before
                 // the dereference; the caller gets an exception instead.
                 if (!buffer) throw std::invalid_argument("NetworkManager.SendMessage: no buffer");
                 m.SendMessage(*buffer);
             }).Doc("Sends a buffer as one frame", {"buffer"});
            c.Method("Shutdown", &NetworkManager::Shutdown).Doc("Closes the connection");
            c.Method("OnDestroy", &NetworkManager::OnDestroy)
                .Doc("Calls Network.Unload and drops the connection");
        }};

    ManagerTypeRegistrar<NetworkManager> managerType{"NetworkManager"};
}

}  // namespace lumora
