#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace lumora::engine {

class CloneMap;
class Engine;
class GameObject;
class RoutineScheduler;
class Transform;
template <class T, int K>
class HookList;

// A part of a GameObject. The lifecycle hooks are no-ops by default; the engine calls a
// per-frame hook only on components that override it (do not call the base version of
// Update, LateUpdate or FixedUpdate from an override).
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    const char* TypeName() const override { return "Component"; }
    // The object's name, read and written through the component; its own while detached.
    const std::string& name() const override;
    void setName(std::string n) override;

    GameObject* gameObject() const { return m_gameObject; }
    Transform* transform() const;
    Engine& engine() const;
    Engine* enginePtr() const;
    const std::string& tag() const;

    template <class T>
    std::shared_ptr<T> GetComponent() const;
    std::shared_ptr<Component> GetComponent(const std::string& typeName) const;

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update();
    virtual void LateUpdate();
    virtual void FixedUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    // The application is quitting (its window closed, Application.Quit, the player's last
    // frame): once, before the objects are destroyed.
    virtual void OnApplicationQuit() {}
    // A child was added, removed, reordered, activated or deactivated.
    virtual void OnTransformChildrenChanged() {}
    // The object's rectangle changed size.
    virtual void OnRectTransformDimensionsChange() {}

    // Routines belong to their component: they stop when it is destroyed and when its object
    // becomes inactive. Starting runs the routine at once up to its first suspension; on an
    // inactive object the start fails (logged) and the handle is empty.
    Coroutine StartCoroutine(Routine r);
    void StopCoroutine(const Coroutine& c);
    void StopAllCoroutines();
    size_t routineCount() const { return m_routines.size(); }

    // Copy for Instantiate: a new component of the same class with the same field values, not
    // yet attached. Components added with AddComponent<T> (T copy-constructible) get this for
    // free; others override it. Returns null when the class cannot be copied.
    virtual std::shared_ptr<Component> Clone() const;
    // After a tree was copied: point references that lead into the original tree at the copy.
    virtual void RemapReferences(const CloneMap& map) {}

    // True while the engine considers it enabled: awake, on an active object and enabled.
    bool isLive() const { return m_live; }

protected:
    // Copies field values only; the copy belongs to no object and has no routines.
    Component(const Component& o);

    // Behaviour's enabled flag; plain components are always enabled.
    bool m_enabled = true;

private:
    friend class Engine;
    friend class GameObject;
    friend class Transform;
    friend struct SceneAccess;
    friend class RoutineScheduler;
    template <class T, int K>
    friend class HookList;
    template <class T>
    friend std::shared_ptr<Component> CloneAs(const Component&);
    template <class T, class... A>
    friend std::shared_ptr<T> MakeComponent(A&&... a);

    using Cloner = std::shared_ptr<Component> (*)(const Component&);

    GameObject* m_gameObject = nullptr;
    Cloner m_cloner = nullptr;
    std::vector<std::shared_ptr<RoutineTask>> m_routines;
    int32_t m_slot[3] = {-1, -1, -1};  // index in the engine's Update/LateUpdate/FixedUpdate lists
    int32_t m_startSlot = -1;
    uint8_t m_noHook = 0;  // hooks found not overridden
    bool m_awoken = false;
    bool m_started = false;
    bool m_live = false;
    bool m_destroying = false;
};

template <class T>
std::shared_ptr<Component> CloneAs(const Component& c);

// A new component of class T that Instantiate can copy like one made by AddComponent<T>: the
// registry's constructors make components through it.
template <class T, class... A>
std::shared_ptr<T> MakeComponent(A&&... a) {
    auto c = std::make_shared<T>(std::forward<A>(a)...);
    static_cast<Component&>(*c).m_cloner = &CloneAs<T>;
    return c;
}

template <class T>
std::shared_ptr<Component> CloneAs(const Component& c) {
    if constexpr (std::is_copy_constructible_v<T>) {
        auto copy = std::make_shared<T>(static_cast<const T&>(c));
        static_cast<Component&>(*copy).m_cloner = &CloneAs<T>;
        return copy;
    } else {
        return nullptr;
    }
}

}  // namespace lumora::engine
