/*
 * Carries one scene change at a time from the request to the script callback. LoadSceneAsync
 * either starts the engine load directly or shows the loading panel, whose fade-in callback starts
 * it through BeginLoad. The Watch coroutine then follows the load, clears the state, reverses the
 * panel and calls the script. m_IsShowFinished links these steps: true means that no fade-in has
 * to be awaited, and Reset clears it after each load.
 */
#include "resources/SceneLoadManager.h"

#include "engine/core/Engine.h"
#include "engine/log/Console.h"
#include "engine/platform/PlatformTypes.h"
#include "engine/reflect/Value.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "resources/SceneLoadingPanel.h"

namespace lumora {

using engine::Debug;

bool SceneLoadManager::LoadSceneAsync(const std::string& name, const Fn& func, bool showLoading) {
    m_IsShowFinished = !showLoading;
    return LoadSceneAsync(name, func);
}

bool SceneLoadManager::LoadSceneAsync(const std::string& name, const Fn& func) {
    // During the fade-in there is no load operation yet, so the running watcher is what turns a
    // second request away.
    if (m_LoadAsync || loading()) return false;
    m_SceneName = name;
    m_LuaFunc = func;
    if (m_IsShowFinished) {
        if (!BeginLoad()) return false;
    } else {
        auto panel = SceneLoadingPanel::Show(engine());
        if (!panel) {
            Debug::LogError("LoadSceneAsync(" + name +
                            "): no loading panel (bundle SceneLoading, asset SceneLoadingPanel)");
            Reset();
            return false;
        }
        m_LoadingPanel = panel;
        // The manager owns the panel and the panel stores these callbacks; a strong pointer here
        // would close an ownership cycle.
        std::weak_ptr<SceneLoadManager> self =
            std::static_pointer_cast<SceneLoadManager>(shared_from_this());
        panel->Init(
            [self] {
                if (auto m = self.lock()) {
                    // Set before BeginLoad, whose failure path clears it again. The other order
                    // would leave it true, and the next load would skip its panel.
                    m->m_IsShowFinished = true;
                    m->BeginLoad();
                }
            },
            [self] {
                if (auto m = self.lock()) m->m_LoadingPanel.reset();
            });
        engine().DontDestroyOnLoad(*panel->gameObject()->transform()->root()->gameObject());
    }
    m_watcher = StartCoroutine(Watch());
    return true;
}

bool SceneLoadManager::BeginLoad() {
    m_LoadAsync = engine().scenes().LoadSceneAsync(m_SceneName);
    if (m_LoadAsync) return true;
    // The engine has logged the unknown name; the panel goes away and the next load may run.
    if (m_LoadingPanel) m_LoadingPanel->Reverse();
    Reset();
    return false;
}

void SceneLoadManager::Reset() {
    m_IsShowFinished = false;
    m_LoadAsync.reset();
    m_LuaFunc.reset();
}

engine::Routine SceneLoadManager::Watch() {
    // The load starts once the panel has faded in.
    while (!m_LoadAsync) {
        // After a failed start the panel is still fading out. The watcher runs until the hide
        // callback drops it, and new requests are refused until then.
        if (!m_LoadingPanel && !m_IsShowFinished) co_return;  // the start failed
        co_await engine::EndOfFrame{};
    }
    const auto platform = engine().application().platform();
    const bool apple = platform == engine::RuntimePlatform::OSXPlayer ||
                       platform == engine::RuntimePlatform::IPhonePlayer;
    while (true) {
        auto op = m_LoadAsync;
        if (!op) co_return;
        if (apple && op->progress() >= 0.8f && m_LoadingPanel) m_LoadingPanel->IOSLoadingBgHandle();
        if (op->progress() >= 1.f) {
            // Taken before Reset, which drops m_LuaFunc.
            Fn func = m_LuaFunc;
            Reset();
            if (m_LoadingPanel) m_LoadingPanel->Reverse();
            if (func && func->IsValid()) {
                try {
                    func->Call({engine::Value(engine::ValueList{engine::Value(int64_t(1))})});
                } catch (const std::exception& e) {
                    Debug::LogError(std::string("LoadSceneAsync callback: ") + e.what());
                }
            }
            co_return;
        }
        // Full progress was handled above, so an operation that is done here ended short of it.
        if (op->isDone()) {
            // Built badly (logged by the engine): no callback, and the panel leaves.
            Debug::LogError("LoadSceneAsync: scene " + m_SceneName + " did not load");
            if (m_LoadingPanel) m_LoadingPanel->Reverse();
            Reset();
            co_return;
        }
        co_await engine::EndOfFrame{};
        co_await engine::EndOfFrame{};
    }
}

}  // namespace lumora
