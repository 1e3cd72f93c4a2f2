#pragma once

#include <array>

#include "core/ControllerCommand.h"

namespace lumora {

class ManagerRegistry;

// Attaches the nine managers to the manager host object, in this order: the Lua state exists
// before any other manager is created, and all nine are registered before the game manager
// first starts.
class StartUpCommand : public ControllerCommand {
public:
    static constexpr std::array<const char*, 9> kManagers = {
        "LuaManager",     "PanelManager",    "SoundManager", "SceneLoadManager", "TPAtlasManager",
        "NetworkManager", "ResourceManager", "PayCallback",  "GameManager",
    };
    explicit StartUpCommand(ManagerRegistry& managers) : m_managers(managers) {}
    void Execute(IMessage& message) override;

private:
    ManagerRegistry& m_managers;
};

}  // namespace lumora
