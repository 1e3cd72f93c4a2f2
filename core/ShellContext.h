#pragma once

#include <memory>

#include "core/AppFacade.h"
#include "core/Controller.h"
#include "core/ManagerRegistry.h"
#include "engine/core/Engine.h"

namespace lumora {

// One running shell: the engine, the message controller, the facade and the manager registry
// (the managers own the rest: the Lua manager its state and script loader). The player makes
// exactly one and keeps it for the whole run; each test makes its own. Code that has an engine
// reaches its shell through it (Of); nothing is found by being the most recent one alive. The
// context gives the file log its data folder while it lives.
class ShellContext : public engine::EngineOwner {
public:
    explicit ShellContext(engine::PlatformProfile profile = {});
    ~ShellContext() override;
    ShellContext(const ShellContext&) = delete;
    ShellContext& operator=(const ShellContext&) = delete;

    // The shell the engine belongs to; null for an engine of its own.
    static ShellContext* Of(engine::Engine& e);

    engine::Engine& engine() { return *m_engine; }
    Controller& controller() { return m_controller; }
    ManagerRegistry& managers() { return m_managers; }
    // Null until start-up made it.
    AppFacade* facade() const { return m_facade.get(); }
    // Makes the facade, replacing an earlier one (start-up: Main).
    AppFacade& CreateFacade();

private:
    // The controller outlives the engine: components' OnDestroy may still reach it.
    Controller m_controller;
    std::unique_ptr<engine::Engine> m_engine;
    ManagerRegistry m_managers;
    std::unique_ptr<AppFacade> m_facade;
};

}  // namespace lumora
