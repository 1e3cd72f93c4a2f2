#pragma once

#include "engine/scene/Transform.h"

namespace lumora::engine {

template <class T>
std::shared_ptr<T> GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
    if constexpr (std::is_base_of_v<Transform, T>) {
        if (auto existing = std::dynamic_pointer_cast<T>(m_components[0])) return existing;
    }
    auto c = std::make_shared<T>();
    static_cast<Component&>(*c).m_cloner = &CloneAs<T>;
    if constexpr (std::is_base_of_v<Transform, T>) {
        if (!ReplaceTransform(c)) return nullptr;
    } else {
        if (!AttachComponent(c)) return nullptr;
    }
    return c;
}

template <class T>
std::shared_ptr<T> GameObject::GetComponent() const {
    for (auto& c : m_components)
        if (auto p = std::dynamic_pointer_cast<T>(c); p && !p->destroyed()) return p;
    return nullptr;
}

template <class T>
std::vector<std::shared_ptr<T>> GameObject::GetComponents() const {
    std::vector<std::shared_ptr<T>> out;
    for (auto& c : m_components)
        if (auto p = std::dynamic_pointer_cast<T>(c); p && !p->destroyed()) out.push_back(std::move(p));
    return out;
}

template <class T>
std::shared_ptr<T> GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !m_activeInHierarchy) return nullptr;
    if (auto p = GetComponent<T>()) return p;
    for (auto& child : m_transform->children())
        if (auto p = child->GetComponentInChildren<T>(includeInactive)) return p;
    return nullptr;
}

template <class T>
std::vector<std::shared_ptr<T>> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<std::shared_ptr<T>> out;
    std::function<void(const GameObject&)> walk = [&](const GameObject& g) {
        if (!includeInactive && !g.m_activeInHierarchy) return;
        for (auto& p : g.GetComponents<T>()) out.push_back(std::move(p));
        for (auto& child : g.m_transform->children()) walk(*child);
    };
    walk(*this);
    return out;
}

template <class T>
std::shared_ptr<T> GameObject::GetComponentInParent() const {
    for (const Transform* t = m_transform; t; t = t->parent())
        if (auto p = t->gameObject()->GetComponent<T>()) return p;
    return nullptr;
}

template <class T>
std::shared_ptr<T> Component::GetComponent() const {
    return m_gameObject ? m_gameObject->GetComponent<T>() : nullptr;
}

}  // namespace lumora::engine
