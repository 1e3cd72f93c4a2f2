#pragma once

#include <memory>
#include <string>

#include "core/Manager.h"
#include "engine/reflect/ScriptFunction.h"
#include "engine/routine/Coroutine.h"
#include "engine/routine/Routine.h"

namespace lumora::engine {
class SceneLoadOperation;
}

namespace lumora {

class SceneLoadingPanel;

// Switches scenes for scripts: loads one by name in the background, optionally behind the
// loading panel (faded in before the load starts, out after it ends), and calls the script
// back with {1} when the scene is ready.
class SceneLoadManager : public Manager {
public:
    using Fn = std::shared_ptr<engine::ScriptFunction>;
    const char* TypeName() const override { return "SceneLoadManager"; }

    std::string m_SceneName;
    Fn m_LuaFunc;
    std::shared_ptr<engine::SceneLoadOperation> m_LoadAsync;
    bool m_IsShowFinished = false;
    std::shared_ptr<SceneLoadingPanel> m_LoadingPanel;

    // False when the call was ignored or failed (a load under way, no panel template, an
    // unknown scene).
    bool LoadSceneAsync(const std::string& name, const Fn& func, bool showLoading);
    bool LoadSceneAsync(const std::string& name, const Fn& func = nullptr);

    // Whether a load (fade-in, load) is under way.
    bool loading() const { return m_watcher.valid() && m_watcher.running(); }

private:
    bool BeginLoad();
    engine::Routine Watch();
    void Reset();
    engine::Coroutine m_watcher;
};

}  // namespace lumora
