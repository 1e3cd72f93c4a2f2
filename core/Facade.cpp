/*
 * Passes command registration and messages on to a controller, and manager calls on to the
 * registry of the shell an engine belongs to. The two halves share no state: the command methods
 * use m_controller, while the manager methods are static and find their registry through Managers
 * on each call. Without a registry, lookups give null, false or an empty list, and additions also
 * log an error.
 */
#include "core/Facade.h"

#include "core/Message.h"
#include "core/ShellContext.h"
#include "engine/core/Engine.h"
#include "engine/log/Console.h"

namespace lumora {

// Keeps only a pointer, so the controller must outlive the facade.
Facade::Facade(IController& controller) : m_controller(&controller) {
    // Virtual dispatch is not available in a constructor; AppFacade runs its own step itself.
    Facade::InitFramework();
}

Facade::~Facade() = default;

void Facade::InitFramework() {}

void Facade::RegisterCommand(const std::string& name, CommandFactory command) {
    m_controller->RegisterCommand(name, std::move(command));
}

void Facade::RemoveCommand(const std::string& name) {
    m_controller->RemoveCommand(name);
}

bool Facade::HasCommand(const std::string& name) {
    return m_controller->HasCommand(name);
}

void Facade::RegisterMultiCommand(const CommandFactory& command,
                                  const std::vector<std::string>& names) {
    // Goes through the virtual RegisterCommand, so an override sees each name; every name gets its
    // own copy of the factory.
    for (const auto& n : names) RegisterCommand(n, command);
}

void Facade::RemoveMultiCommand(const std::vector<std::string>& names) {
    for (const auto& n : names) RemoveCommand(n);
}

void Facade::SendMessageCommand(const std::string& name, engine::Value body) {
    // Lives on this stack frame only, so commands and views must not keep a reference to it after
    // ExecuteCommand returns.
    Message message(name, std::move(body));
    m_controller->ExecuteCommand(message);
}

ManagerRegistry* Facade::Managers(engine::Engine* e) {
    // Either step can come up empty: no engine, or an engine that belongs to no shell. Callers
    // must test the result.
    auto* shell = e ? ShellContext::Of(*e) : nullptr;
    return shell ? &shell->managers() : nullptr;
}

ManagerRegistry* Facade::NeedManagers(engine::Engine* e, const std::string& name) {
    auto* m = Managers(e);
    if (!m) engine::Debug::LogError("AddManager: no shell to register " + name + " in");
    return m;
}

void Facade::AddManager(engine::Engine* e, const std::string& name,
                        std::shared_ptr<engine::Object> manager) {
    if (auto* m = NeedManagers(e, name)) m->Add(name, std::move(manager));
}

std::shared_ptr<engine::Object> Facade::AddManagerByName(engine::Engine* e,
                                                         const std::string& name) {
    auto* m = NeedManagers(e, name);
    // Null also comes back after a fresh attachment, as AddByName returns an object only for a
    // name already taken. Use FindManager to get the new one.
    return m ? m->AddByName(name) : nullptr;
}

std::shared_ptr<engine::GameObject> Facade::AppGameManager(engine::Engine* e) {
    auto* m = Managers(e);
    return m ? m->Host() : nullptr;
}

std::shared_ptr<engine::Object> Facade::FindManager(engine::Engine* e, const std::string& name) {
    auto* m = Managers(e);
    return m ? m->Find(name) : nullptr;
}

bool Facade::HasManager(engine::Engine* e, const std::string& name) {
    auto* m = Managers(e);
    return m && m->Has(name);
}

void Facade::RemoveManager(engine::Engine* e, const std::string& name) {
    if (auto* m = Managers(e)) m->Remove(name);
}

std::vector<std::string> Facade::ManagerNames(engine::Engine* e) {
    auto* m = Managers(e);
    return m ? m->Names() : std::vector<std::string>{};
}

}  // namespace lumora
