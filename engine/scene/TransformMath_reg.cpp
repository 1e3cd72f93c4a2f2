// The math side of Transform and RectTransform: positions, rotations, scales and the
// rectangle layout, for templates and scripts.
#include "engine/reflect/ClassBuilder.h"
#include "engine/scene/RectTransform.h"

namespace lumora::engine {

void RegisterTransformMathClasses() {
    ClassRegistrar<Transform> transform{
        "Transform", [](auto& c) {
            c.Property("localPosition", &Transform::localPosition, &Transform::setLocalPosition);
            c.Property("position", &Transform::position, &Transform::setPosition);
            c.Property("localRotation", &Transform::localRotation, &Transform::setLocalRotation);
            c.Property("rotation", &Transform::rotation, &Transform::setRotation);
            c.Property("localScale", &Transform::localScale, &Transform::setLocalScale);
            c.Property("eulerAngles", &Transform::eulerAngles, &Transform::setEulerAngles);
            c.Property("localEulerAngles", &Transform::localEulerAngles,
                       &Transform::setLocalEulerAngles);
            c.Property("forward", &Transform::forward);
            c.Property("right", &Transform::right);
            c.Property("up", &Transform::up);
            c.Method("TransformPoint", &Transform::TransformPoint);
            c.Method("InverseTransformPoint", &Transform::InverseTransformPoint);
            c.Method("TransformDirection", &Transform::TransformDirection);
            c.Method("InverseTransformDirection", &Transform::InverseTransformDirection);
        }};

    ClassRegistrar<RectTransform> rect{
        "RectTransform", [](auto& c) {
            c.Property("anchorMin", &RectTransform::anchorMin, &RectTransform::setAnchorMin);
            c.Property("anchorMax", &RectTransform::anchorMax, &RectTransform::setAnchorMax);
            c.Property("pivot", &RectTransform::pivot, &RectTransform::setPivot);
            c.Property("anchoredPosition", &RectTransform::anchoredPosition,
                       &RectTransform::setAnchoredPosition);
            c.Property("anchoredPosition3D", &RectTransform::anchoredPosition3D,
                       &RectTransform::setAnchoredPosition3D);
            c.Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::setSizeDelta);
            c.Property("offsetMin", &RectTransform::offsetMin, &RectTransform::setOffsetMin);
            c.Property("offsetMax", &RectTransform::offsetMax, &RectTransform::setOffsetMax);
            c.Property("rect", &RectTransform::rect);
            c.Method("SetSizeWithCurrentAnchors", [](RectTransform& r, int axis, float size) {
                r.SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
            });
        }};
}

}  // namespace lumora::engine
