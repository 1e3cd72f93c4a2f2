/*
 * Keeps a root canvas's rectangle matched to the screen or to its camera's view, and answers which
 * canvas an object belongs to. Awake, LateUpdate and scale changes all lead to FitToScreen, which
 * leaves nested and world-space canvases alone. The last fitted size is remembered so that an
 * overlay is laid out again only after a change.
 */
#include "engine/ui/Canvas.h"

#include "engine/graphics/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIScreen.h"

namespace lumora::engine {

void Canvas::setScaleFactor(float s) {
    if (s <= 0) return;
    m_scaleFactor = s;
    m_fittedSize = {-1, -1};  // refit on the next frame
    if (gameObject()) FitToScreen(UIScreenSize(engine()));
}

Canvas* Canvas::Of(const GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        if (auto c = t->gameObject()->GetComponent<Canvas>()) return c.get();
    }
    return nullptr;
}

bool Canvas::isRootCanvas() const {
    // The search starts at the parent, because starting here would find this canvas itself.
    Transform* p = transform() ? transform()->parent() : nullptr;
    return Of(p ? p->gameObject() : nullptr) == nullptr;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (Transform* t = transform() ? transform()->parent() : nullptr; t; t = t->parent()) {
        if (auto c = t->gameObject()->GetComponent<Canvas>()) root = c.get();
    }
    return const_cast<Canvas*>(root);
}

Camera* Canvas::eventCamera() const {
    if (renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    return IsAlive(worldCamera) ? worldCamera.get() : nullptr;
}

void Canvas::FitToScreen(Vector2 screen) {
    RectTransform* rt = rectTransform();
    if (!rt || renderMode == RenderMode::WorldSpace || !isRootCanvas()) return;
    if (Camera* cam = eventCamera()) {
        // Follows the camera every frame: one canvas unit is scaleFactor screen pixels on the
        // plane planeDistance in front of it.
        m_fittedSize = {-1, -1};
        Rect px = cam->pixelRect();
        // With 0.01 world units per pixel and a scale factor of 2, one canvas unit is 0.02 world
        // units.
        float unit = cam->WorldUnitsPerPixel(planeDistance) * m_scaleFactor;
        Transform* ct = cam->transform();
        rt->setAnchorMin({0.5f, 0.5f});
        rt->setAnchorMax({0.5f, 0.5f});
        rt->setPivot({0.5f, 0.5f});
        rt->setSizeDelta({px.width / m_scaleFactor, px.height / m_scaleFactor});
        rt->setPosition(cam->ViewportToWorldPoint({0.5f, 0.5f, planeDistance}));
        rt->setRotation(ct->rotation());
        rt->setLocalScale({unit, unit, unit});
        return;
    }
    if (screen == m_fittedSize) return;
    m_fittedSize = screen;
    // The canvas spans the screen in canvas units; its scale turns units into pixels.
    rt->setAnchorMin({0.5f, 0.5f});
    rt->setAnchorMax({0.5f, 0.5f});
    rt->setPivot({0.5f, 0.5f});
    // A 1920x1080 screen at scale 2 gives 960x540 units, centred at (960, 540), which puts the
    // bottom left corner at the origin.
    rt->setSizeDelta({screen.x / m_scaleFactor, screen.y / m_scaleFactor});
    rt->setLocalScale({m_scaleFactor, m_scaleFactor, m_scaleFactor});
    rt->setPosition({screen.x / 2, screen.y / 2, 0});
}

void Canvas::Awake() {
    if (gameObject()) FitToScreen(UIScreenSize(engine()));
}

void Canvas::LateUpdate() {
    FitToScreen(UIScreenSize(engine()));
}

}  // namespace lumora::engine
