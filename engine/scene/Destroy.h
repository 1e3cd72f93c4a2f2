#pragma once

#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"

namespace lumora::engine {

class Object;
class Transform;

// At the end of the current frame (or `delay` seconds of game time later); OnDisable and
// OnDestroy run then. A Transform cannot be destroyed on its own. An object of no scene (an
// asset) goes through `e` when given, at once otherwise.
void Destroy(Object* o, float delay = 0);
void Destroy(Engine& e, Object* o, float delay = 0);
// At once, hooks included.
void DestroyImmediate(Object* o);
void DestroyImmediate(Engine& e, Object* o);
// Moves a root object to the persistent scene so that scene loads leave it alone.
void DontDestroyOnLoad(GameObject* root);

// Deep copy of an object tree: the copy is named "<name>(Clone)", placed under parent (keeping
// its local placement, or its world placement with instantiateInWorldSpace) or as a root of
// the active scene, and its components' references into the original tree lead into the copy.
// Awake/OnEnable run for the active part of the copy.
std::shared_ptr<GameObject> Instantiate(const GameObject& original, Transform* parent = nullptr,
                                        bool instantiateInWorldSpace = false);
std::shared_ptr<GameObject> Instantiate(const GameObject& original, Vector3 position,
                                        Quaternion rotation, Transform* parent = nullptr);
// The same, returning the original -> copy map too.
std::shared_ptr<GameObject> Instantiate(const GameObject& original, Transform* parent,
                                        bool instantiateInWorldSpace, CloneMap& map);

// Copies the component's object and returns the copy's counterpart of it.
template <class T>
std::shared_ptr<T> Instantiate(
    const T& component, Transform* parent = nullptr) requires std::is_base_of_v<Component, T> {
    if (!component.gameObject()) return nullptr;
    CloneMap map;
    if (!Instantiate(*component.gameObject(), parent, false, map)) return nullptr;
    return std::dynamic_pointer_cast<T>(map.Find(&component));
}

}  // namespace lumora::engine
