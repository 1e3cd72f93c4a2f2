/*
 * Attaches managers as components of the scene object named "GameManager" and destroys them again.
 * AddManagerByName looks the name up first and only then goes through AttachManager, which asks
 * AppGameManager for the host. The host is cached weakly, so the cache does not keep it alive.
 */
#include "core/Env.h"
#include "core/Facade.h"
#include "engine/core/Engine.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"

namespace lumora {

std::weak_ptr<engine::GameObject> Facade::m_GameManager;

std::shared_ptr<engine::GameObject> Facade::AppGameManager() {
    auto host = m_GameManager.lock();
    // Locking is not enough: a scene object can be destroyed while something still holds a pointer
    // to it, so IsAlive decides whether to search again.
    if (!engine::IsAlive(host)) {
        // Until the shell's context carries its engine here, as Env does.
        engine::Engine* e = engine::Engine::Current();
        host = e ? e->FindGameObject("GameManager") : nullptr;
        m_GameManager = host;
    }
    return host;
}

void Facade::AttachManager(const std::string& name, const ManagerTypes::Attach& attach) {
    auto host = AppGameManager();
    if (!host) {
        Env::console().LogError("AddManager: no scene object \"GameManager\" to host " + name);
        return;
    }
    // Stored after attaching, as its Awake has already run by then.
    if (auto c = attach(*host)) m_Managers.emplace(name, std::move(c));
}

std::shared_ptr<engine::Object> Facade::AddManagerByName(const std::string& name) {
    if (auto o = FindManager(name)) return o;
    AttachManager(name,
                  [&name](engine::GameObject& host) { return ManagerTypes::AttachTo(host, name); });
    return nullptr;
}

void Facade::DestroyManager(const std::shared_ptr<engine::Object>& manager) {
    // Objects that are not components, and components already destroyed, are left alone.
    if (auto c = std::dynamic_pointer_cast<engine::Component>(manager); engine::IsAlive(c))
        engine::Destroy(c.get());
}

}  // namespace lumora
