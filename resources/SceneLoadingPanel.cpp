/*
 * Fades a full-screen overlay in and out and reports the end of each fade through a callback. Show
 * clones the template, Init stores the callbacks, and Update moves the alpha until it reaches 1 or
 * 0. Reverse starts the opposite fade, and the object destroys itself once faded out. Init should
 * directly follow Show, since the fade runs from the first Update.
 */
#include "resources/SceneLoadingPanel.h"

#include "core/Facade.h"
#include "core/ManagerName.h"
#include "engine/core/Engine.h"
#include "engine/log/Console.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "resources/PanelManager.h"
#include "resources/ResourceManager.h"

namespace lumora {

using engine::Debug;

std::shared_ptr<SceneLoadingPanel> SceneLoadingPanel::Show(engine::Engine& engine) {
    auto resources = Facade::GetManager<ResourceManager>(&engine, ManagerName::Resource);
    auto prefab =
        resources ? resources->LoadAsset<engine::GameObject>("SceneLoading", "SceneLoadingPanel")
                  : nullptr;
    if (!prefab) return nullptr;
    auto go = engine::Instantiate(*prefab);
    go->setName("SceneLoadingPanel");
    if (auto panels = Facade::GetManager<PanelManager>(&engine, ManagerName::Panel))
        panels->SetLayer(go->transform(), 4);
    auto panel = go->GetComponent<SceneLoadingPanel>();
    if (!panel) {
        Debug::LogError("SceneLoadingPanel: the template has no SceneLoadingPanel component");
        // Without the component nothing would ever fade or remove the clone, so it goes at once.
        engine.DestroyImmediate(go.get());
    }
    return panel;
}

void SceneLoadingPanel::Init(std::function<void()> show, std::function<void()> hide) {
    m_IsShow = true;
    if (loadingBg) loadingBg->SetActive(false);
    m_ShowCallback = std::move(show);
    m_HideCallback = std::move(hide);
}

void SceneLoadingPanel::Reverse() {
    if (loadingBg) loadingBg->SetActive(false);
    m_IsBegin = true;
    m_IsShow = !m_IsShow;
}

void SceneLoadingPanel::IOSLoadingBgHandle() {
    if (loadingBg) loadingBg->SetActive(false);
}

void SceneLoadingPanel::Update() {
    if (!m_IsBegin || !Img) return;
    engine::Color c = Img->color();
    // At speed 2 and a frame of 0.02 seconds the step is 0.04, or about 25 frames per fade.
    const float step = m_SmoothSpeed * engine().time().deltaTime();
    c.a += m_IsShow ? step : -step;
    if (m_IsShow) {
        if (c.a >= 0.9f && m_ShowCallback && loadingBg) loadingBg->SetActive(true);
        if (c.a >= 1.f) {
            c.a = 1.f;
            // Cleared before the callback, which may call Reverse when the scene cannot start;
            // clearing it afterwards would stop that fade-out.
            m_IsBegin = false;
            Img->setColor(c);
            if (auto show = m_ShowCallback) show();
            return;
        }
    } else if (c.a <= 0.f) {
        c.a = 0.f;
        m_IsBegin = false;
        Img->setColor(c);
        if (auto hide = m_HideCallback) hide();
        engine().Destroy(gameObject());
        return;
    }
    Img->setColor(c);
}

}  // namespace lumora
