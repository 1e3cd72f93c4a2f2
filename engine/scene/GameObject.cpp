/*
 * Creates game objects and keeps their components, transform and active state in step with the
 * engine. Slot 0 of m_components owns the transform, and m_transform is a raw pointer to that same
 * object, so the two must change together. Components added by name are made by the factory hook
 * or the registry and then join through AttachComponent, which sends transforms to
 * ReplaceTransform. Type checks and messages likewise use a hook when one is set and the registry
 * otherwise.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/core/CoreLog.h"
#include "engine/core/Engine.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"

namespace lumora::engine {

namespace {
// A function-local static is built on first call, so a hook can be set during static
// initialization too. An empty function means the registry default is used.
GameObject::Factory& FactoryHook() {
    static GameObject::Factory f;
    return f;
}
GameObject::IsA& IsAHook() {
    static GameObject::IsA f;
    return f;
}
GameObject::MessageSender& SenderHook() {
    static GameObject::MessageSender f;
    return f;
}
// Registry-backed defaults; the hooks above replace them (tests, other registries).
std::shared_ptr<Component> RegistryCreate(const std::string& typeName) {
    const ClassInfo* ci = Registry::Instance().Find(typeName);
    // Refuses registered classes that are not components or cannot be constructed, so the caller
    // sees them as unknown names.
    if (!ci || !ci->constructible() || !ci->IsA("Component")) return nullptr;
    try {
        return std::dynamic_pointer_cast<Component>(ci->Create({}));
    } catch (const std::exception& e) {
        CoreLog(CoreLogLevel::Error, "AddComponent(" + typeName + "): " + e.what());
        return nullptr;
    }
}

bool RegistryIsA(const Component& c, const std::string& typeName) {
    // A component whose class is not registered gives false here and can be matched only by its
    // TypeName.
    const ClassInfo* ci = Registry::Instance().ClassOf(&c);
    return ci && ci->IsA(typeName);
}

// A method of that name taking one text, or nothing, on the component's registered class.
bool RegistrySend(Component& c, const std::string& method, const std::string& text) {
    const ClassInfo* ci = Registry::Instance().ClassOf(&c);
    const MethodInfo* m = ci ? ci->FindMethod(method) : nullptr;
    if (!m || m->isStatic) return false;
    Value arg(text);
    // An overload that accepts one text wins over one without parameters, whatever their order:
    // with f() and f(text) registered, f(text) is called. If only f() exists, it is called and the
    // text is dropped.
    const Overload* pick = nullptr;
    for (auto& o : m->overloads)
        if (o.params.size() == 1 && o.params[0].Accepts(arg)) {
            pick = &o;
            break;
        }
    if (!pick)
        for (auto& o : m->overloads)
            if (o.params.empty()) pick = &o;
    if (!pick) return false;
    try {
        if (pick->params.empty())
            pick->invoke(&c, {}, &c.engine());
        else
            pick->invoke(&c, std::span<const Value>(&arg, 1), &c.engine());
    } catch (const std::exception& e) {
        // A method that throws still counts as having received the message, so the sender gets
        // this error but no warning about a missing receiver.
        CoreLog(CoreLogLevel::Error, "SendMessage " + method + ": " + e.what());
    }
    return true;
}
}  // namespace

void GameObject::SetComponentFactory(Factory f) {
    FactoryHook() = std::move(f);
}
void GameObject::SetIsA(IsA f) {
    IsAHook() = std::move(f);
}
void GameObject::SetMessageSender(MessageSender f) {
    SenderHook() = std::move(f);
}

GameObject::GameObject(Key, std::string name, Engine* e) : Object(std::move(name)), m_engine(e) {}

GameObject::~GameObject() {
    // Whoever still holds a part of this object must not reach back into it.
    for (auto& c : m_components) c->m_gameObject = nullptr;
    // Children held elsewhere outlive this object, and their raw parent pointers would dangle.
    if (m_transform)
        for (auto& child : m_transform->m_children)
            if (child->m_transform) child->m_transform->m_parent = nullptr;
}

// Shared by all the Create functions. A detached object stops after getting its transform;
// otherwise it becomes a root of the active scene, with m_scene set before ActiveChanged because
// an object without a scene cannot be active in the hierarchy.
std::shared_ptr<GameObject> GameObject::Make(std::string name, bool ui, Engine& e, bool detached) {
    auto go = std::make_shared<GameObject>(Key{}, std::move(name), &e);
    std::shared_ptr<Transform> t =
        ui ? std::make_shared<RectTransform>() : std::make_shared<Transform>();
    t->m_gameObject = go.get();
    go->m_transform = t.get();
    go->m_components.push_back(std::move(t));
    if (!detached) {
        Scene& s = e.activeScene();
        s.m_roots.push_back(go);
        go->m_scene = &s;
        e.ActiveChanged(*go);
    }
    return go;
}

std::shared_ptr<GameObject> GameObject::Create(std::string name, Engine& e) {
    return Make(std::move(name), false, e, false);
}
std::shared_ptr<GameObject> GameObject::CreateUI(std::string name, Engine& e) {
    return Make(std::move(name), true, e, false);
}
std::shared_ptr<GameObject> GameObject::CreateDetached(std::string name, bool ui, Engine& e) {
    return Make(std::move(name), ui, e, true);
}

RectTransform* GameObject::rectTransform() const {
    // The m_isRect flag makes the static cast valid without a dynamic_cast.
    return m_transform && m_transform->m_isRect ? static_cast<RectTransform*>(m_transform)
                                                : nullptr;
}

void GameObject::SetActive(bool on) {
    if (m_activeSelf == on || destroyed()) return;
    m_activeSelf = on;
    if (m_engine)
        m_engine->ActiveChanged(*this);
    else
        UpdateActiveInHierarchy();
    // The parent hears of it last, so its callbacks read the new state.
    if (Transform* p = m_transform ? m_transform->m_parent : nullptr) p->ChildrenChanged();
}

// Returns true only when the cached flag flips. It reads the parent's cached flag and does not
// visit children, so parents must be updated first. Example: an object with m_activeSelf true
// under a parent that has just gone inactive flips to false and returns true; a second call
// returns false.
bool GameObject::UpdateActiveInHierarchy() {
    const Transform* p = m_transform ? m_transform->m_parent : nullptr;
    bool now = m_activeSelf && m_scene && !destroyed() &&
               (!p || (p->m_gameObject && p->m_gameObject->m_activeInHierarchy));
    if (now == m_activeInHierarchy) return false;
    m_activeInHierarchy = now;
    return true;
}

// Changes only the scene pointers; the active flags stay as they were until they are updated
// separately.
void GameObject::SetSceneRecursive(Scene* s) {
    m_scene = s;
    for (auto& child : m_transform->m_children) child->SetSceneRecursive(s);
}

bool GameObject::AcceptsComponents() const {
    if (destroyed()) return false;
    if (m_destroying) {
        // Its components are being let go; one joining now would outlive the teardown.
        CoreLog(CoreLogLevel::Error,
                "Can't add a component to '" + name() + "' while it is being destroyed");
        return false;
    }
    return true;
}

bool GameObject::AttachComponent(const std::shared_ptr<Component>& c) {
    // A component belongs to one object for its lifetime here, so one already attached is refused
    // rather than moved.
    if (!c || c->m_gameObject || c->destroyed() || !AcceptsComponents()) return false;
    if (auto t = std::dynamic_pointer_cast<Transform>(c)) return ReplaceTransform(t);
    c->m_gameObject = this;
    // Listed and linked before the engine is told, so hooks run from there can already reach the
    // object and its components.
    m_components.push_back(c);
    if (m_engine) m_engine->ComponentAttached(*c);
    return true;
}

// Turns a plain object into a UI object by swapping the transform in slot 0. Nothing is changed
// until the checks pass: a transform of the type already present returns false silently, and a
// plain one offered to a UI object is logged and refused.
bool GameObject::ReplaceTransform(const std::shared_ptr<Transform>& t) {
    if (!t || t->m_gameObject || !AcceptsComponents()) return false;
    if (typeid(*m_transform) == typeid(*t)) return false;
    if (!t->m_isRect) {
        CoreLog(CoreLogLevel::Error, "Can't add a second Transform to '" + name() + "'");
        return false;
    }
    // Plain Transform -> RectTransform: the object becomes a UI object, keeping its place.
    Transform* old = m_transform;
    // Keeps the old transform alive after slot 0 is overwritten, since it is still used further
    // down.
    auto keepOld = m_components[0];
    // The engine keeps raw pointers to live components (Start queue, per-frame lists): the old
    // Transform leaves them, with its OnDisable, before it is let go.
    if (m_engine && old->m_live) {
        old->m_destroying = true;
        m_engine->RefreshComponent(*old);
    }
    old->StopAllCoroutines();
    t->m_gameObject = this;
    t->m_localPosition = old->m_localPosition;
    t->m_localRotation = old->m_localRotation;
    t->m_localScale = old->m_localScale;
    t->m_parent = old->m_parent;
    // The children must be pointed at the new transform, or they would keep the address of the old
    // one. The parent's list needs no change because it holds game objects, not transforms.
    t->m_children = std::move(old->m_children);
    old->m_children.clear();
    for (auto& child : t->m_children) child->m_transform->m_parent = t.get();
    m_components[0] = t;
    m_transform = t.get();
    static_cast<RectTransform*>(t.get())->LocalPositionSet();
    // Whoever still holds the old transform finds it detached and destroyed.
    keepOld->m_gameObject = nullptr;
    keepOld->MarkDestroyed();
    if (m_engine) m_engine->ComponentAttached(*t);
    return true;
}

std::shared_ptr<Component> GameObject::AddComponent(const std::string& typeName) {
    std::shared_ptr<Component> c;
    // A factory that is set replaces the registry completely: when it returns null, the registry
    // is not tried.
    if (auto& f = FactoryHook())
        c = f(typeName);
    else
        c = RegistryCreate(typeName);
    if (!c) {
        CoreLog(CoreLogLevel::Error, "AddComponent: no component class named '" + typeName + "'");
        return nullptr;
    }
    // Asking for the kind of transform already present returns that one and drops the new
    // instance. "RectTransform" on a plain object goes on to AttachComponent and converts it,
    // while "Transform" on a UI object fails there and gives null.
    if (typeName == "RectTransform" || typeName == "Transform") {
        if (auto t = std::dynamic_pointer_cast<Transform>(c)) {
            if (typeid(*m_transform) == typeid(*t)) return m_components[0];
        }
    }
    return AttachComponent(c) ? c : nullptr;
}

std::shared_ptr<Component> GameObject::GetComponent(const std::string& typeName) const {
    auto& isA = IsAHook();
    for (auto& c : m_components) {
        if (c->destroyed()) continue;
        // The exact name is compared first and needs no registration; base class names go through
        // the hook or registry. The first match in list order is returned.
        if (typeName == c->TypeName() || (isA ? isA(*c, typeName) : RegistryIsA(*c, typeName)))
            return c;
    }
    return nullptr;
}

bool GameObject::SendMessage(const std::string& method, const std::string& text) {
    if (destroyed() || !m_activeInHierarchy) return false;  // inactive objects get no messages
    auto& send = SenderHook();
    bool handled = false;
    auto comps = m_components;  // a receiver may add or remove components
    for (auto& c : comps) {
        // The copied list keeps components alive, but an earlier receiver may have destroyed or
        // detached this one.
        if (c->destroyed() || c->m_gameObject != this) continue;
        // Delivery does not end at the first receiver; one success is enough for the result to be
        // true.
        if (send ? send(*c, method, text) : RegistrySend(*c, method, text)) handled = true;
    }
    if (!handled) CoreLog(CoreLogLevel::Warning, "SendMessage " + method + " has no receiver!");
    return handled;
}

}  // namespace lumora::engine
