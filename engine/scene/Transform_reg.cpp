/*
 * Registers the tree side of Transform for templates and scripts: parent, children, lookup and
 * sibling order. It also declares the base classes of Transform and RectTransform and the
 * rectangle's constructor. Most entries bind the C++ method directly; lambdas stand in where its
 * signature does not fit.
 */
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
            c.Base("Component").Doc("An object's place in the scene tree: its parent and children");
            // A property write has no result, so a refused parent shows up as a log entry and an
            // unchanged parent.
            c.Property(
                 "parent", [](Transform& t) { return t.parent(); },
                 [](Transform& t, Transform* p) { t.SetParent(p, true); })
                .Doc("The parent Transform, or nil at a root; setting it keeps the world position");
            // Default arguments are not part of a C++ function's type, so the short form needs its
            // own entry beside the one with the flag.
            c.Method("SetParent", [](Transform& t, Transform* p) { return t.SetParent(p, true); })
                .Doc("Moves under a new parent (nil: a root), keeping the world position",
                     {"parent"});
            c.Method("SetParent",
                     [](Transform& t, Transform* p, bool stays) { return t.SetParent(p, stays); })
                .Doc("Moves under a new parent; worldPositionStays keeps the world position",
                     {"parent", "worldPositionStays"});
            c.Property("childCount", &Transform::childCount)
                .Doc("How many children this Transform has");
            // An index out of range logs an error and gives null.
            c.Method("GetChild", &Transform::GetChild)
                .Doc("The child at this index, from 0", {"index"});
            c.Method("Find", &Transform::Find)
                .Doc("The descendant at this name or slash-separated path, or nil", {"path"});
            c.Property("root", &Transform::root).Doc("The topmost Transform above this one");
            c.Method("IsChildOf", [](Transform& t, Transform* p) {
                 return t.IsChildOf(p);
             }).Doc("Whether this is the given Transform or below it", {"parent"});
            c.Method("GetSiblingIndex", &Transform::GetSiblingIndex)
                .Doc("This Transform's index among its parent's children");
            c.Method("SetSiblingIndex", &Transform::SetSiblingIndex)
                .Doc("Moves to this index among its siblings", {"index"});
            c.Method("SetAsFirstSibling", &Transform::SetAsFirstSibling)
                .Doc("Moves first among its siblings");
            // Passes a very large index, which SetSiblingIndex clamps to the end.
            c.Method("SetAsLastSibling", &Transform::SetAsLastSibling)
                .Doc("Moves last among its siblings");
            // Each child keeps its world position, rotation and scale where the tree allows it, as
            // with SetParent and true.
            c.Method("DetachChildren", &Transform::DetachChildren).Doc("Makes every child a root");
        }};

    ClassRegistrar<RectTransform> rect{
        "RectTransform", [](auto& c) {
            c.Base("Transform")
                .Doc("The Transform of a UI element: a rectangle anchored in its parent");
            // Transform gets no such entry in this function.
            c.Constructor().Doc("A new rectangle Transform, for AddComponent");
        }};
}

}  // namespace lumora::engine
