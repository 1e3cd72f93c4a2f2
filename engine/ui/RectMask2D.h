#pragma once

#include "engine/ui/UIBehaviour.h"

namespace lumora::engine {

// Clips the graphics below it to its rectangle: outside it they are neither drawn nor hit.
class RectMask2D : public UIBehaviour {
public:
    RectMask2D() = default;
    RectMask2D(const RectMask2D&) = default;
    const char* TypeName() const override { return "RectMask2D"; }

    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera = nullptr) const {
        return !isActiveAndEnabled() || RectTransformUtility::RectangleContainsScreenPoint(
                                            rectTransform(), screenPoint, eventCamera);
    }
};

}  // namespace lumora::engine
