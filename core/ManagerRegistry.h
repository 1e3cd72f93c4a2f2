#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ManagerTypes.h"
#include "engine/core/Object.h"

namespace lumora::engine {
class Engine;
class GameObject;
}  // namespace lumora::engine

namespace lumora {

// The managers of one shell, by name (the names of ManagerName). It holds them for the shell's
// lifetime; the components themselves belong to their host object "GameManager".
class ManagerRegistry {
public:
    explicit ManagerRegistry(engine::Engine& engine) : m_engine(engine) {}
    ManagerRegistry(const ManagerRegistry&) = delete;
    ManagerRegistry& operator=(const ManagerRegistry&) = delete;

    // Stores the object unless the name is taken (no replacement).
    void Add(const std::string& name, std::shared_ptr<engine::Object> manager);
    // The manager under that name as T; null when the name is not registered, or (logged) when
    // the stored object is not a T.
    template <class T>
    std::shared_ptr<T> Get(const std::string& name) const {
        auto o = Find(name);
        if (!o) return nullptr;
        auto t = std::dynamic_pointer_cast<T>(o);
        if (!t) WrongType(name);
        return t;
    }
    // If the name is taken: the registered manager as T, and nothing is attached. Otherwise a
    // new T goes onto the host object (its Awake runs now), is stored under the name, and the
    // result is null.
    template <class T>
    std::shared_ptr<T> Add(const std::string& name) {
        if (auto o = Find(name)) return std::dynamic_pointer_cast<T>(o);
        Attach(name, [](engine::GameObject& host) -> std::shared_ptr<engine::Component> {
            return host.AddComponent<T>();
        });
        return nullptr;
    }
    // The same with the class registered for the name in ManagerTypes (a placeholder if none).
    std::shared_ptr<engine::Object> AddByName(const std::string& name);
    // The host object: the scene object named "GameManager", looked up again whenever the
    // cached one is missing or destroyed.
    std::shared_ptr<engine::GameObject> Host();

    std::shared_ptr<engine::Object> Find(const std::string& name) const;
    bool Has(const std::string& name) const { return m_managers.count(name) != 0; }
    // Forgets the manager and destroys it when it is a component (its object stays).
    void Remove(const std::string& name);
    // Registered names in name order.
    std::vector<std::string> Names() const;
    // Forgets every manager without destroying any (the shell is going).
    void Clear();

private:
    void WrongType(const std::string& name) const;
    void Attach(const std::string& name, const ManagerTypes::Attach& attach);

    engine::Engine& m_engine;
    std::map<std::string, std::shared_ptr<engine::Object>> m_managers;
    std::weak_ptr<engine::GameObject> m_host;
};

}  // namespace lumora
