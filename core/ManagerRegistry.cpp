/*
 * Keeps the managers of one shell in a map by name and attaches new ones to the scene object that
 * hosts them. Adding by name checks the map, finds the host, attaches the component and then
 * stores it. An entry is never overwritten: a second addition under a name leaves the first in
 * place until Remove or Clear.
 */
#include "core/ManagerRegistry.h"

#include "engine/core/Engine.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"

namespace lumora {

void ManagerRegistry::Add(const std::string& name, std::shared_ptr<engine::Object> manager) {
    if (!manager || m_managers.count(name)) return;
    m_managers.emplace(name, std::move(manager));
}

std::shared_ptr<engine::Object> ManagerRegistry::Find(const std::string& name) const {
    auto it = m_managers.find(name);
    return it == m_managers.end() ? nullptr : it->second;
}

std::vector<std::string> ManagerRegistry::Names() const {
    std::vector<std::string> names;
    names.reserve(m_managers.size());
    for (auto& [n, m] : m_managers) names.push_back(n);
    return names;
}

void ManagerRegistry::Remove(const std::string& name) {
    auto it = m_managers.find(name);
    if (it == m_managers.end()) return;
    // Taken out of the map before it is destroyed, so a lookup made during destruction no longer
    // finds it, while this local pointer keeps the object alive through the call.
    auto manager = std::move(it->second);
    m_managers.erase(it);
    if (auto c = std::dynamic_pointer_cast<engine::Component>(manager); engine::IsAlive(c))
        m_engine.Destroy(c.get());
}

void ManagerRegistry::Clear() {
    m_managers.clear();
    m_host.reset();
}

void ManagerRegistry::WrongType(const std::string& name) const {
    m_engine.console().LogError("GetManager: the manager \"" + name +
                                "\" is not of the requested type");
}

std::shared_ptr<engine::GameObject> ManagerRegistry::Host() {
    // The weak pointer can still lock on an object the scene has destroyed, hence the IsAlive
    // test. A failed search caches null, so the next call tries again.
    auto host = m_host.lock();
    if (!engine::IsAlive(host)) {
        host = m_engine.FindGameObject("GameManager");
        m_host = host;
    }
    return host;
}

// Without a host it logs and stores nothing. Note that emplace does not replace an entry that
// Awake itself may have stored under the name.
void ManagerRegistry::Attach(const std::string& name, const ManagerTypes::Attach& attach) {
    auto host = Host();
    if (!host) {
        m_engine.console().LogError("AddManager: no scene object \"GameManager\" to host " + name);
        return;
    }
    // Stored after attaching, as its Awake has already run by then.
    if (auto c = attach(*host)) m_managers.emplace(name, std::move(c));
}

std::shared_ptr<engine::Object> ManagerRegistry::AddByName(const std::string& name) {
    if (auto o = Find(name)) return o;
    // Capturing name by reference holds because Attach calls the lambda before it returns.
    Attach(name, [&name](engine::GameObject& host) { return ManagerTypes::AttachTo(host, name); });
    return nullptr;
}

}  // namespace lumora
