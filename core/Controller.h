#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core/IController.h"

namespace lumora::engine {
class Engine;
}

namespace lumora {

// Maps message names to command classes and views to the names they listen to. Dispatch is
// synchronous on the caller's thread; commands and views run outside the lock, so they may
// register or remove names while handling a message.
class Controller : public IController {
public:
    Controller() { InitializeController(); }
    // The controller of the shell the engine belongs to; null for an engine of no shell.
    static Controller* Of(engine::Engine& e);

    void RegisterCommand(const std::string& name, CommandFactory command) override;
    void RegisterViewCommand(const std::shared_ptr<IView>& view,
                             const std::vector<std::string>& names) override;
    void ExecuteCommand(IMessage& message) override;
    void RemoveCommand(const std::string& name) override;
    void RemoveViewCommand(const std::shared_ptr<IView>& view,
                           const std::vector<std::string>& names) override;
    bool HasCommand(const std::string& name) override;

    // The names a view listens to (empty for an unknown view).
    std::vector<std::string> ViewNames(const IView* view);

protected:
    virtual void InitializeController();

private:
    struct ViewEntry {
        const IView* key;           // identity, also after the view is gone
        std::weak_ptr<IView> view;  // a destroyed view is skipped, never called
        std::vector<std::string> names;
    };

    ViewEntry* FindView(const IView* v);

    std::map<std::string, CommandFactory> m_commandMap;
    std::vector<ViewEntry> m_viewCmdMap;  // in registration order
    std::mutex m_syncRoot;
};

}  // namespace lumora
