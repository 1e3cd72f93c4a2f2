#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace lumora::engine {

class Engine;
class RectTransform;
class Scene;
class Transform;

// A node of the scene: owns its components (the first is its Transform) and, through the
// Transform, its children.
class GameObject : public Object {
    struct Key {};

public:
    // A new root in the active scene of `e`, Awake'd at once.
    static std::shared_ptr<GameObject> Create(std::string name, Engine& e);
    // The same with a RectTransform: a UI object.
    static std::shared_ptr<GameObject> CreateUI(std::string name, Engine& e);
    // Outside every scene: a template (prefab). Its components get no hooks until the object
    // is parented into a scene; Instantiate copies it into one.
    static std::shared_ptr<GameObject> CreateDetached(std::string name, bool ui, Engine& e);

    GameObject(Key, std::string name, Engine* e);
    ~GameObject() override;

    const char* TypeName() const override { return "GameObject"; }

    Engine& engine() const { return *m_engine; }
    Engine* enginePtr() const { return m_engine; }
    Scene* scene() const { return m_scene; }  // null for a template
    Transform* transform() const { return m_transform; }
    RectTransform* rectTransform() const;  // null if not a UI object
    std::shared_ptr<GameObject> shared() {
        return std::static_pointer_cast<GameObject>(shared_from_this());
    }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool on);

    int layer = 0;
    std::string tag = "Untagged";
    bool CompareTag(const std::string& t) const { return tag == t; }

    template <class T>
    std::shared_ptr<T> AddComponent();
    // Through the registry's factory for that class name; null (logged) if unknown.
    std::shared_ptr<Component> AddComponent(const std::string& typeName);
    // Attaches a component made elsewhere (a registry factory); Awake/OnEnable as usual.
    bool AttachComponent(const std::shared_ptr<Component>& c);

    template <class T>
    std::shared_ptr<T> GetComponent() const;
    template <class T>
    std::vector<std::shared_ptr<T>> GetComponents() const;
    template <class T>
    std::shared_ptr<T> GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<std::shared_ptr<T>> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    std::shared_ptr<T> GetComponentInParent() const;
    // By registered class name (the class or one derived from it).
    std::shared_ptr<Component> GetComponent(const std::string& typeName) const;
    const std::vector<std::shared_ptr<Component>>& components() const { return m_components; }

    // Calls the registered method `method` taking one text (or none) on every component that
    // has it. False when no component has it.
    bool SendMessage(const std::string& method, const std::string& text);

    // Hooks the registry fills in (class-name factories, is-a test, message dispatch) so the
    // object model does not depend on it.
    using Factory = std::function<std::shared_ptr<Component>(const std::string& typeName)>;
    using IsA = std::function<bool(const Component& c, const std::string& typeName)>;
    using MessageSender =
        std::function<bool(Component& c, const std::string& method, const std::string& text)>;
    static void SetComponentFactory(Factory f);
    static void SetIsA(IsA f);
    static void SetMessageSender(MessageSender f);

private:
    friend class Engine;
    friend class Transform;
    friend class RectTransform;
    friend struct SceneAccess;

    static std::shared_ptr<GameObject> Make(std::string name, bool ui, Engine& e, bool detached);
    void SetSceneRecursive(Scene* s);
    bool UpdateActiveInHierarchy();  // true if it changed
    bool ReplaceTransform(const std::shared_ptr<Transform>& t);
    bool AcceptsComponents() const;  // false (logged) while the object is being destroyed

    Engine* m_engine;
    Scene* m_scene = nullptr;
    Transform* m_transform = nullptr;
    std::vector<std::shared_ptr<Component>> m_components;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_destroying = false;
};

}  // namespace lumora::engine

#include "engine/scene/GameObject.inl"
