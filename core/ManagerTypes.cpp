/*
 * Maps manager names to functions that attach the matching component, with a named placeholder for
 * the rest. The table has no lock, so changes to it must not overlap other calls.
 */
#include "core/ManagerTypes.h"

#include <map>
#include <mutex>

#include "core/PlaceholderManager.h"

namespace lumora {
namespace {

// A function-local static is built on first call, so registrars running in other files' static
// initialisation find a ready table whatever the order.
std::map<std::string, ManagerTypes::Attach>& Registered() {
    static std::map<std::string, ManagerTypes::Attach> t;
    return t;
}

}  // namespace

void ManagerTypes::Register(const std::string& name, Attach attach) {
    // A later registration of the same name replaces the earlier one.
    Registered()[name] = std::move(attach);
}

bool ManagerTypes::IsRegistered(const std::string& name) {
    return Registered().count(name) != 0;
}

void ManagerTypes::Unregister(const std::string& name) {
    Registered().erase(name);
}

ManagerTypes::Table ManagerTypes::Snapshot() {
    return Registered();
}

void ManagerTypes::Restore(Table table) {
    Registered() = std::move(table);
}

std::shared_ptr<engine::Component> ManagerTypes::AttachTo(engine::GameObject& host,
                                                          const std::string& name) {
    auto it = Registered().find(name);
    if (it != Registered().end()) return it->second(host);
    auto placeholder = std::make_shared<PlaceholderManager>(name);
    // Null tells the caller that nothing was attached, and it then stores no manager.
    if (!host.AttachComponent(placeholder)) return nullptr;
    return placeholder;
}

}  // namespace lumora
