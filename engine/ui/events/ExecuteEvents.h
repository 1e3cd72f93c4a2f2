#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace lumora::engine {

// Finds and calls the handlers of one event kind on scene objects. A handler counts while its
// component is live (its object active and, for a behaviour, enabled).
namespace ExecuteEvents {

template <class H>
bool HasHandler(const GameObject* go) {
    if (!go || !go->activeInHierarchy()) return false;
    for (const auto& c : go->components()) {
        if (!dynamic_cast<H*>(c.get())) continue;
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if ((!b || b->isActiveAndEnabled()) && !c->destroyed()) return true;
    }
    return false;
}

// Calls fn on every live H of `go`. The component list is snapshotted, so a handler may add
// or remove components. Returns whether any handler ran.
template <class H, class F>
bool Execute(GameObject* go, F&& fn) {
    if (!go || !go->activeInHierarchy()) return false;
    std::vector<std::shared_ptr<Component>> snapshot(go->components().begin(),
                                                     go->components().end());
    bool ran = false;
    for (const auto& c : snapshot) {
        auto* h = dynamic_cast<H*>(c.get());
        if (!h || c->destroyed()) continue;
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (b && !b->isActiveAndEnabled()) continue;
        fn(*h);
        ran = true;
    }
    return ran;
}

// The first object from `go` up the tree that has a live H.
template <class H>
GameObject* GetEventHandler(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        if (HasHandler<H>(t->gameObject())) return t->gameObject();
    }
    return nullptr;
}

// Bubbles: runs the event on the first object up the tree that handles it; returns that object.
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* go, F&& fn) {
    GameObject* target = GetEventHandler<H>(go);
    if (target) Execute<H>(target, fn);
    return target;
}

}  // namespace ExecuteEvents

}  // namespace lumora::engine
