#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/scene/GameObject.h"

namespace lumora {

// Which component class the start-up command attaches for each manager name. A manager's own
// file registers its class once:
//     static lumora::ManagerTypeRegistrar<LuaManager> reg{"LuaManager"};
// A name nobody registered gets a PlaceholderManager of that name.
class ManagerTypes {
public:
    using Attach = std::function<std::shared_ptr<engine::Component>(engine::GameObject& host)>;

    static void Register(const std::string& name, Attach attach);
    template <class T>
    static void Register(const std::string& name) {
        Register(name, [](engine::GameObject& host) -> std::shared_ptr<engine::Component> {
            return host.AddComponent<T>();
        });
    }
    static bool IsRegistered(const std::string& name);
    // The registered class, or a placeholder named after the manager.
    static std::shared_ptr<engine::Component> AttachTo(engine::GameObject& host,
                                                       const std::string& name);
    static void Unregister(const std::string& name);

    // The whole table, to put back later (tests start from placeholders and restore it).
    using Table = std::map<std::string, Attach>;
    static Table Snapshot();
    static void Restore(Table table);
};

template <class T>
struct ManagerTypeRegistrar {
    explicit ManagerTypeRegistrar(const std::string& name) { ManagerTypes::Register<T>(name); }
};

}  // namespace lumora
