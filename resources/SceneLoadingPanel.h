#pragma once

#include <functional>
#include <memory>

#include "engine/scene/MonoBehaviour.h"

namespace lumora::engine {
class Engine;
class GameObject;
class Image;
}  // namespace lumora::engine

namespace lumora {

// The full-screen loading panel: fades its overlay in at m_SmoothSpeed alpha units per second,
// shows the loading background past 0.9, calls the show callback at full opacity; reversed,
// fades out, calls the hide callback and destroys itself.
class SceneLoadingPanel : public engine::MonoBehaviour {
public:
    const char* TypeName() const override { return "SceneLoadingPanel"; }

    std::shared_ptr<engine::Image> Img;
    std::shared_ptr<engine::GameObject> loadingBg;
    float m_SmoothSpeed = 2.f;
    bool m_IsBegin = true;
    bool m_IsShow = true;
    std::function<void()> m_ShowCallback;
    std::function<void()> m_HideCallback;

    // The panel from bundle "SceneLoading", asset "SceneLoadingPanel", on layer 4; null (logged)
    // when the template or its component is missing.
    static std::shared_ptr<SceneLoadingPanel> Show(engine::Engine& engine);
    void Init(std::function<void()> show, std::function<void()> hide);
    void Reverse();
    void IOSLoadingBgHandle();

    void Update() override;
};

}  // namespace lumora
