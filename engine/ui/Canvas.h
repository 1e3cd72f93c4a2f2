#pragma once

#include <memory>

#include "engine/math/Vector2.h"
#include "engine/ui/UIBehaviour.h"

namespace lumora::engine {

class Camera;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of a UI tree. A screen-space overlay canvas covers the screen: world space is
// screen pixels with the origin at the bottom left. A screen-space camera canvas covers its
// camera's view at planeDistance in front of it; a world-space canvas stays where it is placed
// and is drawn by every camera that sees its layer.
class Canvas : public UIBehaviour {
public:
    // Field copy for Instantiate.
    Canvas(const Canvas&) = default;
    Canvas() = default;
    const char* TypeName() const override { return "Canvas"; }

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool overrideSorting = false;
    bool pixelPerfect = false;
    float referencePixelsPerUnit = 100;
    std::shared_ptr<Camera> worldCamera;
    float planeDistance = 100;

    // The camera that shows this canvas: null for an overlay, or a camera canvas without one
    // (which then draws as an overlay).
    Camera* eventCamera() const;

    float scaleFactor() const { return m_scaleFactor; }
    void setScaleFactor(float s);
    bool isRootCanvas() const;
    // The outermost canvas above (or on) this object's tree.
    Canvas* rootCanvas() const;

    // Sizes the canvas rectangle to the screen: called every frame for overlay canvases and
    // when a CanvasScaler changes the scale.
    void FitToScreen(Vector2 screenSize);

    // The nearest canvas at or above `go`, or null.
    static Canvas* Of(const GameObject* go);

    void Awake() override;
    void LateUpdate() override;

private:
    float m_scaleFactor = 1;
    Vector2 m_fittedSize{-1, -1};
};

}  // namespace lumora::engine
