/*
 * Works out how many pixels a canvas unit covers and hands that to the Canvas on the same object,
 * on enabling and at every update.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/UIScreen.h"

namespace lumora::engine {

float CanvasScaler::ComputeScale(Vector2 screen) const {
    switch (uiScaleMode) {
        case ScaleMode::ConstantPixelSize:
        case ScaleMode::ConstantPhysicalSize:
            return scaleFactor > 0 ? scaleFactor : 1;
        case ScaleMode::ScaleWithScreenSize:
            break;
    }
    // Guards the divisions and logarithms below against zero or negative sizes.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1;
    float wr = screen.x / referenceResolution.x;
    float hr = screen.y / referenceResolution.y;
    // For a 1920x1080 screen and an 800x600 reference the ratios are 2.4 and 1.8, so Expand gives
    // 1.8 and Shrink 2.4.
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(wr, hr);
        case ScreenMatchMode::Shrink:
            return std::max(wr, hr);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blend in log space so that matching halfway between a 2x and a 0.5x ratio gives 1.
    float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    float logW = std::log2(wr), logH = std::log2(hr);
    return std::pow(2.f, logW + (logH - logW) * m);
}

void CanvasScaler::Handle(Vector2 screen) {
    auto canvas = GetComponent<Canvas>();
    if (!canvas) return;
    float s = ComputeScale(screen);
    // Setting the scale discards the canvas's fitted size, so rounding noise must not trigger it
    // each frame.
    if (std::fabs(s - canvas->scaleFactor()) > 1e-6f) canvas->setScaleFactor(s);
    canvas->referencePixelsPerUnit = referencePixelsPerUnit;
    // Still needed when the scale is unchanged, since the screen size may differ.
    canvas->FitToScreen(screen);
}

void CanvasScaler::OnEnable() {
    Handle(UIScreenSize(engine()));
}
void CanvasScaler::Update() {
    Handle(UIScreenSize(engine()));
}

}  // namespace lumora::engine
