/*
 * Delivers a message to the command registered for its name or, when there is none, to the living
 * views that list the name. One mutex guards both maps; ExecuteCommand copies what it needs under
 * the lock and makes the calls after releasing it. Views are held weakly, so registering one does
 * not keep it alive.
 */
#include "core/Controller.h"

#include <algorithm>

#include "core/ICommand.h"
#include "core/IMessage.h"
#include "core/IView.h"
#include "core/ShellContext.h"

namespace lumora {

Controller* Controller::Of(engine::Engine& e) {
    auto* shell = ShellContext::Of(e);
    return shell ? &shell->controller() : nullptr;
}

// Takes no lock: the constructor calls it before the object can be shared.
void Controller::InitializeController() {
    m_commandMap.clear();
    m_viewCmdMap.clear();
}

// Call with m_syncRoot held. The result points into the vector, so it is valid only until an entry
// is added or erased.
Controller::ViewEntry* Controller::FindView(const IView* v) {
    for (auto& e : m_viewCmdMap)
        if (e.key == v) {
            // The address may have been reused by a new view once the old one died.
            if (e.view.expired()) continue;
            return &e;
        }
    return nullptr;
}

// A second registration under the same name replaces the first.
void Controller::RegisterCommand(const std::string& name, CommandFactory command) {
    std::lock_guard lock(m_syncRoot);
    m_commandMap[name] = std::move(command);
}

void Controller::RegisterViewCommand(const std::shared_ptr<IView>& view,
                                     const std::vector<std::string>& names) {
    if (!view) return;
    std::lock_guard lock(m_syncRoot);
    // Forget entries of views that are gone, so their address can be reused safely.
    std::erase_if(m_viewCmdMap, [](const ViewEntry& e) { return e.view.expired(); });
    ViewEntry* e = FindView(view.get());
    if (!e) {
        m_viewCmdMap.push_back({view.get(), view, {}});
        e = &m_viewCmdMap.back();
    }
    for (const auto& n : names)
        if (std::find(e->names.begin(), e->names.end(), n) == e->names.end()) e->names.push_back(n);
}

void Controller::RemoveViewCommand(const std::shared_ptr<IView>& view,
                                   const std::vector<std::string>& names) {
    if (!view) return;
    std::lock_guard lock(m_syncRoot);
    ViewEntry* e = FindView(view.get());
    if (!e) return;
    // The entry stays even when no names are left; a later registration drops it once the view is
    // gone.
    for (const auto& n : names) std::erase(e->names, n);
}

std::vector<std::string> Controller::ViewNames(const IView* view) {
    std::lock_guard lock(m_syncRoot);
    ViewEntry* e = FindView(view);
    return e ? e->names : std::vector<std::string>{};
}

void Controller::ExecuteCommand(IMessage& message) {
    // The mutex is not recursive, so a handler that registers or removes a name must not run with
    // it held. As these are copies, a view removed by an earlier handler still gets this message.
    CommandFactory command;
    std::vector<std::shared_ptr<IView>> views;
    {
        std::lock_guard lock(m_syncRoot);
        auto it = m_commandMap.find(message.Name());
        if (it != m_commandMap.end()) {
            command = it->second;
        } else {
            for (auto& e : m_viewCmdMap) {
                if (std::find(e.names.begin(), e.names.end(), message.Name()) == e.names.end())
                    continue;
                // The shared pointer keeps the view alive until its OnMessage has run, even if its
                // owner lets go meanwhile.
                if (auto v = e.view.lock()) views.push_back(std::move(v));
            }
        }
    }
    if (command) {
        if (auto instance = command()) instance->Execute(message);
        return;
    }
    for (auto& v : views) v->OnMessage(message);
}

void Controller::RemoveCommand(const std::string& name) {
    std::lock_guard lock(m_syncRoot);
    m_commandMap.erase(name);
}

bool Controller::HasCommand(const std::string& name) {
    std::lock_guard lock(m_syncRoot);
    return m_commandMap.count(name) != 0;
}

}  // namespace lumora
