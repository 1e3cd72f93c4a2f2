#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/IController.h"
#include "core/ManagerRegistry.h"
#include "engine/reflect/Value.h"

namespace lumora::engine {
class Engine;
}

namespace lumora {

// The front of the message dispatcher, and the way in to the manager registry of the shell an
// engine belongs to. Managers look each other up by the names of ManagerName.
class Facade {
public:
    virtual ~Facade();

    virtual void InitFramework();
    virtual void RegisterCommand(const std::string& name, CommandFactory command);
    virtual void RemoveCommand(const std::string& name);
    virtual bool HasCommand(const std::string& name);

    void RegisterMultiCommand(const CommandFactory& command, const std::vector<std::string>& names);
    void RemoveMultiCommand(const std::vector<std::string>& names);

    // Wraps name and body in a new Message and dispatches it at once, on this thread.
    void SendMessageCommand(const std::string& name, engine::Value body = {});

    IController* controller() const { return m_controller; }

    // --- The manager registry of the engine's shell. No engine, or an engine of no shell, has
    // none: lookups find nothing and additions are logged and dropped. ---
    static ManagerRegistry* Managers(engine::Engine* e);
    static void AddManager(engine::Engine* e, const std::string& name,
                           std::shared_ptr<engine::Object> manager);
    template <class T>
    static std::shared_ptr<T> GetManager(engine::Engine* e, const std::string& name) {
        auto* m = Managers(e);
        return m ? m->Get<T>(name) : nullptr;
    }
    template <class T>
    static std::shared_ptr<T> AddManager(engine::Engine* e, const std::string& name) {
        if (auto* m = NeedManagers(e, name)) return m->Add<T>(name);
        return nullptr;
    }
    static std::shared_ptr<engine::Object> AddManagerByName(engine::Engine* e,
                                                            const std::string& name);
    static std::shared_ptr<engine::GameObject> AppGameManager(engine::Engine* e);
    static std::shared_ptr<engine::Object> FindManager(engine::Engine* e, const std::string& name);
    static bool HasManager(engine::Engine* e, const std::string& name);
    static void RemoveManager(engine::Engine* e, const std::string& name);
    static std::vector<std::string> ManagerNames(engine::Engine* e);

protected:
    explicit Facade(IController& controller);

    IController* m_controller = nullptr;

private:
    static ManagerRegistry* NeedManagers(engine::Engine* e, const std::string& name);
};

}  // namespace lumora
