/*
 * Finds and clears objects in the scene tree. The GameObject overloads pass their transform to the
 * Transform ones, and Peer is a Child lookup from the parent. Dead or null arguments give null or
 * do nothing.
 */
#include "core/Util.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace lumora {

engine::GameObject* Util::Child(engine::Transform* obj, const std::string& path) {
    if (!engine::IsAlive(obj)) return nullptr;
    auto* t = obj->Find(path);
    return t ? t->gameObject() : nullptr;
}

engine::GameObject* Util::Child(engine::GameObject* obj, const std::string& path) {
    return engine::IsAlive(obj) ? Child(obj->transform(), path) : nullptr;
}

engine::GameObject* Util::Peer(engine::Transform* obj, const std::string& path) {
    // A root object has no parent, so it has no peers to find.
    if (!engine::IsAlive(obj) || !obj->parent()) return nullptr;
    return Child(obj->parent(), path);
}

engine::GameObject* Util::Peer(engine::GameObject* obj, const std::string& path) {
    return engine::IsAlive(obj) ? Peer(obj->transform(), path) : nullptr;
}

void Util::ClearChild(engine::Transform* transform) {
    if (!engine::IsAlive(transform)) return;
    // Counting down keeps the remaining indexes valid even if a child leaves the list during the
    // loop.
    for (int i = transform->childCount() - 1; i >= 0; --i)
        if (auto* child = transform->GetChild(i)) engine::Destroy(child->gameObject());
}

}  // namespace lumora
