// The math side of Transform and RectTransform: positions, rotations, scales and the
// rectangle layout, for templates and scripts.
#include "engine/reflect/ClassBuilder.h"
#include "engine/scene/RectTransform.h"

namespace lumora::engine {

// Binds the value side of both classes by name. A property given a getter and a setter can be
// written, one given a getter alone is read-only. The tree members, base classes and the
// rectangle's constructor are declared in RegisterTransformClasses, under the same two class
// names, so a renamed class must change in both places.
void RegisterTransformMathClasses() {
    ClassRegistrar<Transform> transform{
        "Transform", [](auto& c) {
            // Bound to the setter, not the field, so a write from a script also reaches the
            // rectangle's position handling.
            c.Property("localPosition", &Transform::localPosition, &Transform::setLocalPosition)
                .Doc("Position relative to the parent");
            // Computed through the parents on each read, and converted to a local position on each
            // write.
            c.Property("position", &Transform::position, &Transform::setPosition)
                .Doc("Position in the world");
            // The setter normalizes, so a quaternion of another length does not read back
            // unchanged.
            c.Property("localRotation", &Transform::localRotation, &Transform::setLocalRotation)
                .Doc("Rotation relative to the parent");
            c.Property("rotation", &Transform::rotation, &Transform::setRotation)
                .Doc("Rotation in the world");
            c.Property("localScale", &Transform::localScale, &Transform::setLocalScale)
                .Doc("Scale relative to the parent");
            // Angles are not stored but derived from the quaternion, so the three numbers written
            // need not be the ones read back.
            c.Property("eulerAngles", &Transform::eulerAngles, &Transform::setEulerAngles)
                .Doc("World rotation as angles in degrees");
            c.Property("localEulerAngles", &Transform::localEulerAngles,
                       &Transform::setLocalEulerAngles)
                .Doc("Rotation relative to the parent as angles in degrees");
            // The three axes are read-only here, although the C++ class has setters for them;
            // scripts turn an object through its rotation.
            c.Property("forward", &Transform::forward)
                .Doc("The world direction of the local z axis");
            c.Property("right", &Transform::right).Doc("The world direction of the local x axis");
            c.Property("up", &Transform::up).Doc("The world direction of the local y axis");
            // Points go through the full matrix, directions below through the rotation alone. At x
            // = 10 with scale 2 and no rotation, point x = 3 becomes 16, while direction x = 3
            // stays 3.
            c.Method("TransformPoint", &Transform::TransformPoint)
                .Doc("A local point in world space", {"point"});
            c.Method("InverseTransformPoint", &Transform::InverseTransformPoint)
                .Doc("A world point in local space", {"point"});
            c.Method("TransformDirection", &Transform::TransformDirection)
                .Doc("A local direction in world space, unscaled", {"direction"});
            c.Method("InverseTransformDirection", &Transform::InverseTransformDirection)
                .Doc("A world direction in local space, unscaled", {"direction"});
        }};

    // Lists just what a rectangle adds; position, rotation and scale are bound on Transform above.
    ClassRegistrar<RectTransform> rect{
        "RectTransform", [](auto& c) {
            c.Property("anchorMin", &RectTransform::anchorMin, &RectTransform::setAnchorMin)
                .Doc("Lower-left anchor, as a fraction of the parent's rectangle");
            c.Property("anchorMax", &RectTransform::anchorMax, &RectTransform::setAnchorMax)
                .Doc("Upper-right anchor, as a fraction of the parent's rectangle");
            c.Property("pivot", &RectTransform::pivot, &RectTransform::setPivot)
                .Doc("The point it scales and rotates about, as a fraction of its own size");
            c.Property("anchoredPosition", &RectTransform::anchoredPosition,
                       &RectTransform::setAnchoredPosition)
                .Doc("The pivot's offset from the anchors");
            c.Property("anchoredPosition3D", &RectTransform::anchoredPosition3D,
                       &RectTransform::setAnchoredPosition3D)
                .Doc("The pivot's offset from the anchors, with the z position");
            // With anchors at 0 and 1 across a parent 200 wide, a sizeDelta of -20 gives a width
            // of 180.
            c.Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::setSizeDelta)
                .Doc("The size beyond the distance between the anchors");
            c.Property("offsetMin", &RectTransform::offsetMin, &RectTransform::setOffsetMin)
                .Doc("The lower-left corner's offset from the lower-left anchor");
            c.Property("offsetMax", &RectTransform::offsetMax, &RectTransform::setOffsetMax)
                .Doc("The upper-right corner's offset from the upper-right anchor");
            // No setter: the rectangle changes through the anchors, offsets and size.
            c.Property("rect", &RectTransform::rect).Doc("The rectangle in local space");
            // Scripts pass the axis as a plain integer, so a lambda converts it to the enum the
            // C++ method takes.
            c.Method("SetSizeWithCurrentAnchors",
                     [](RectTransform& r, int axis, float size) {
                         r.SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
                     })
                .Doc("Sets the width (axis 0) or height (axis 1), keeping the anchors",
                     {"axis", "size"});
        }};
}

}  // namespace lumora::engine
