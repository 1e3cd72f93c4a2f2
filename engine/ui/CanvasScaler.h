#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/UIBehaviour.h"

namespace lumora::engine {

// Chooses the canvas scale factor from the screen size.
class CanvasScaler : public UIBehaviour {
public:
    // Field copy for Instantiate.
    CanvasScaler(const CanvasScaler&) = default;
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    CanvasScaler() = default;
    const char* TypeName() const override { return "CanvasScaler"; }

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;
    Vector2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;  // 0 matches width, 1 height, between blends logarithmically
    float referencePixelsPerUnit = 100;

    // The scale for a screen of this size under the current settings.
    float ComputeScale(Vector2 screenSize) const;
    // Applies the scale to the canvas on this object and fits it to the screen.
    void Handle(Vector2 screenSize);

    void OnEnable() override;
    void Update() override;
};

}  // namespace lumora::engine
