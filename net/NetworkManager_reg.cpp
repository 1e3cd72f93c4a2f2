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
            c.Base("Manager");
            c.Field("oneFpsEventMax", &NetworkManager::oneFpsEventMax);
            c.ReadOnlyField("oneFpsEvents", &NetworkManager::oneFpsEvents);
            c.Method("OnInit", &NetworkManager::OnInit);
            c.Method("Unload", &NetworkManager::Unload);
            c.Method("CallMethod", &NetworkManager::CallMethod);
            c.StaticMethod("AddEvent", [](int code, const std::shared_ptr<ByteBuffer>& buffer) {
                NetworkManager::AddEvent(code, buffer);
            });
            c.Method("SendConnect", &NetworkManager::SendConnect);
            c.Method("SendConnectIP", &NetworkManager::SendConnectIP);
            c.Method("SendMessage",
                     [](NetworkManager& m, const std::shared_ptr<ByteBuffer>& buffer) {
                         if (!buffer)
                             throw std::invalid_argument("NetworkManager.SendMessage: no buffer");
                         m.SendMessage(*buffer);
                     });
            c.Method("Shutdown", &NetworkManager::Shutdown);
            c.Method("OnDestroy", &NetworkManager::OnDestroy);
        }};

    ManagerTypeRegistrar<NetworkManager> managerType{"NetworkManager"};
}

}  // namespace lumora
