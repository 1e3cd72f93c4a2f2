#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/UIBehaviour.h"

namespace lumora::engine {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of a UI tree. A screen-space overlay canvas covers the screen: world space is
// screen pixels with the origin at the bottom left.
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
