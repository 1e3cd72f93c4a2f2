#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/IController.h"
#include "core/ManagerTypes.h"
#include "engine/core/Object.h"
#include "engine/reflect/Value.h"

namespace lumora {

// The manager registry and the front of the message dispatcher. Managers are registered by
// name and look each other up here by the names of ManagerName.
class Facade {
public:
    virtual ~Facade();

    // The facade set by the AppFacade constructor; null before (no lazy creation).
    static Facade* Instance() { return _instance; }

    virtual void InitFramework();
    virtual void RegisterCommand(const std::string& name, CommandFactory command);
    virtual void RemoveCommand(const std::string& name);
    virtual bool HasCommand(const std::string& name);

    void RegisterMultiCommand(const CommandFactory& command, const std::vector<std::string>& names);
    void RemoveMultiCommand(const std::vector<std::string>& names);

    // Wraps name and body in a new Message and dispatches it at once, on this thread.
    void SendMessageCommand(const std::string& name, engine::Value body = {});

    // --- Manager registry (static: it outlives any one facade) ---
    // Stores the object unless the name is taken (no replacement).
    static void AddManager(const std::string& name, std::shared_ptr<engine::Object> manager);
    // The manager under that name as T; null when the name is not registered, or (logged) when
    // the stored object is not a T.
    template <class T>
    static std::shared_ptr<T> GetManager(const std::string& name) {
        auto o = FindManager(name);
        if (!o) return nullptr;
        auto t = std::dynamic_pointer_cast<T>(o);
        if (!t) WrongManagerType(name);
        return t;
    }
    // If the name is taken: the registered manager as T, and nothing is attached. Otherwise a
    // new T goes onto the manager host object (its Awake runs now), is stored under the name,
    // and the result is null.
    template <class T>
    static std::shared_ptr<T> AddManager(const std::string& name) {
        if (auto o = FindManager(name)) return std::dynamic_pointer_cast<T>(o);
        AttachManager(name, [](engine::GameObject& host) -> std::shared_ptr<engine::Component> {
            return host.AddComponent<T>();
        });
        return nullptr;
    }
    // The same with the class registered for the name in ManagerTypes (a placeholder if none).
    static std::shared_ptr<engine::Object> AddManagerByName(const std::string& name);
    // The manager host object: the scene object named "GameManager", looked up again whenever
    // the cached one is missing or destroyed.
    static std::shared_ptr<engine::GameObject> AppGameManager();

    static std::shared_ptr<engine::Object> FindManager(const std::string& name);
    static bool HasManager(const std::string& name);
    static void RemoveManager(const std::string& name);
    // Registered names in name order.
    static std::vector<std::string> ManagerNames();

    IController* controller() const { return m_controller; }

    // Forgets the facade and every registered manager (tests).
    static void Reset();

protected:
    Facade();

    static Facade* _instance;
    IController* m_controller = nullptr;
    static std::map<std::string, std::shared_ptr<engine::Object>> m_Managers;
    static std::weak_ptr<engine::GameObject> m_GameManager;

private:
    static void WrongManagerType(const std::string& name);
    static void AttachManager(const std::string& name, const ManagerTypes::Attach& attach);
    // Destroys a manager that is a component (with its object left in place).
    static void DestroyManager(const std::shared_ptr<engine::Object>& manager);
};

}  // namespace lumora
