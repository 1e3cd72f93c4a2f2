#pragma once

#include <memory>
#include <string>

#include "core/Util.h"
#include "engine/scene/Component.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"

namespace lumora {

// The typed scene-tree helpers of Util (not exported to scripts).
struct UtilScene {
    // The T of the object at the relative path under obj; null when obj or that object is missing.
    template <class T>
    static std::shared_ptr<T> Get(engine::GameObject* obj, const std::string& path) {
        if (!engine::IsAlive(obj)) return nullptr;
        auto* child = Util::Child(obj, path);
        return child ? child->GetComponent<T>() : nullptr;
    }
    template <class T>
    static std::shared_ptr<T> Get(engine::Transform* obj, const std::string& path) {
        if (!engine::IsAlive(obj)) return nullptr;
        auto* child = Util::Child(obj, path);
        return child ? child->GetComponent<T>() : nullptr;
    }
    // From a component: its object is taken as it is.
    template <class T>
    static std::shared_ptr<T> Get(engine::Component* obj, const std::string& path) {
        auto* child = Util::Child(obj->gameObject(), path);
        return child ? child->GetComponent<T>() : nullptr;
    }

    // Destroys every T on obj at once, then adds a new one; null when obj is missing.
    template <class T>
    static std::shared_ptr<T> Add(engine::GameObject* obj) {
        if (!engine::IsAlive(obj)) return nullptr;
        for (auto& old : obj->GetComponents<T>()) engine::DestroyImmediate(old.get());
        return obj->AddComponent<T>();
    }
    template <class T>
    static std::shared_ptr<T> Add(engine::Transform* obj) {
        return engine::IsAlive(obj) ? Add<T>(obj->gameObject()) : nullptr;
    }
};

}  // namespace lumora
