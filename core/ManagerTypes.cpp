#include "core/ManagerTypes.h"

#include <map>
#include <mutex>

#include "core/PlaceholderManager.h"

namespace lumora {
namespace {

std::map<std::string, ManagerTypes::Attach>& Table() {
    static std::map<std::string, ManagerTypes::Attach> t;
    return t;
}

}  // namespace

void ManagerTypes::Register(const std::string& name, Attach attach) { Table()[name] = std::move(attach); }

bool ManagerTypes::IsRegistered(const std::string& name) { return Table().count(name) != 0; }

void ManagerTypes::Unregister(const std::string& name) { Table().erase(name); }

std::shared_ptr<engine::Component> ManagerTypes::AttachTo(engine::GameObject& host, const std::string& name) {
    auto it = Table().find(name);
    if (it != Table().end()) return it->second(host);
    auto placeholder = std::make_shared<PlaceholderManager>(name);
    if (!host.AttachComponent(placeholder)) return nullptr;
    return placeholder;
}

}  // namespace lumora
