#include "engine/reflect/ClassBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

namespace lumora::engine {
namespace {

// Positions, rotations and directions are math values; the script binding exports those.

}  // namespace

void RegisterTransformClasses() {
    ClassRegistrar<Transform> transform{
        "Transform", [](auto& c) {
            c.Base("Component");
            c.Property(
                "parent", [](Transform& t) { return t.parent(); },
                [](Transform& t, Transform* p) { t.SetParent(p, true); });
            c.Method("SetParent", [](Transform& t, Transform* p) { return t.SetParent(p, true); });
            c.Method("SetParent",
                     [](Transform& t, Transform* p, bool stays) { return t.SetParent(p, stays); });
            c.Property("childCount", &Transform::childCount);
            c.Method("GetChild", &Transform::GetChild);
            c.Method("Find", &Transform::Find);
            c.Property("root", &Transform::root);
            c.Method("IsChildOf", [](Transform& t, Transform* p) { return t.IsChildOf(p); });
            c.Method("GetSiblingIndex", &Transform::GetSiblingIndex);
            c.Method("SetSiblingIndex", &Transform::SetSiblingIndex);
            c.Method("SetAsFirstSibling", &Transform::SetAsFirstSibling);
            c.Method("SetAsLastSibling", &Transform::SetAsLastSibling);
            c.Method("DetachChildren", &Transform::DetachChildren);
        }};

    ClassRegistrar<RectTransform> rect{"RectTransform", [](auto& c) {
                                           c.Base("Transform");
                                           c.Constructor();
                                       }};
}

}  // namespace lumora::engine
