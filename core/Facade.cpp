#include "core/Facade.h"

#include "core/Controller.h"
#include "core/Env.h"
#include "core/Message.h"

namespace lumora {

Facade* Facade::_instance = nullptr;
std::map<std::string, std::shared_ptr<engine::Object>> Facade::m_Managers;

Facade::Facade() {
    // Virtual dispatch is not available in a constructor; AppFacade runs its own step itself.
    Facade::InitFramework();
}

Facade::~Facade() {
    if (_instance == this) _instance = nullptr;
}

void Facade::InitFramework() {
    if (!m_controller) m_controller = Controller::Instance();
}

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
    for (const auto& n : names) RegisterCommand(n, command);
}

void Facade::RemoveMultiCommand(const std::vector<std::string>& names) {
    for (const auto& n : names) RemoveCommand(n);
}

void Facade::SendMessageCommand(const std::string& name, engine::Value body) {
    Message message(name, std::move(body));
    m_controller->ExecuteCommand(message);
}

void Facade::AddManager(const std::string& name, std::shared_ptr<engine::Object> manager) {
    if (!manager || m_Managers.count(name)) return;
    m_Managers.emplace(name, std::move(manager));
}

std::shared_ptr<engine::Object> Facade::FindManager(const std::string& name) {
    auto it = m_Managers.find(name);
    return it == m_Managers.end() ? nullptr : it->second;
}

bool Facade::HasManager(const std::string& name) {
    return m_Managers.count(name) != 0;
}

std::vector<std::string> Facade::ManagerNames() {
    std::vector<std::string> names;
    for (auto& [n, m] : m_Managers) names.push_back(n);
    return names;
}

void Facade::RemoveManager(const std::string& name) {
    auto it = m_Managers.find(name);
    if (it == m_Managers.end()) return;
    auto manager = std::move(it->second);
    m_Managers.erase(it);
    DestroyManager(manager);
}

void Facade::Reset() {
    _instance = nullptr;
    m_Managers.clear();
    m_GameManager.reset();
}

void Facade::WrongManagerType(const std::string& name) {
    Env::console().LogError("GetManager: the manager \"" + name +
                            "\" is not of the requested type");
}

}  // namespace lumora
