/*
 * Answers a component's name, tag, transform and engine queries through its game object, with a
 * fallback while detached, and ties routines to the component that started them. Routines start
 * and stop through the engine's scheduler, which also edits m_routines, so loops that stop them
 * work on a separate list.
 */
#include "engine/scene/Component.h"

#include "engine/core/CoreLog.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"

namespace lumora::engine {

Component::Component(const Component& o)
    : Object(o), m_enabled(o.m_enabled), m_cloner(o.m_cloner), m_noHook(o.m_noHook) {}

// Each task loses its owner before Stop, so it no longer points at the component being destroyed.
Component::~Component() {
    auto tasks = std::move(m_routines);
    m_routines.clear();
    for (auto& t : tasks) {
        t->owner = nullptr;
        if (t->scheduler) t->scheduler->Stop(t);
    }
}

const std::string& Component::name() const {
    return m_gameObject ? m_gameObject->name() : Object::name();
}
void Component::setName(std::string n) {
    if (m_gameObject)
        m_gameObject->setName(std::move(n));
    else
        Object::setName(std::move(n));
}

Transform* Component::transform() const {
    return m_gameObject ? m_gameObject->transform() : nullptr;
}
Engine* Component::enginePtr() const {
    return m_gameObject ? m_gameObject->enginePtr() : nullptr;
}
// The component must be attached to an object that has an engine; use enginePtr() where either may
// be missing.
Engine& Component::engine() const {
    return *enginePtr();
}

const std::string& Component::tag() const {
    // Static, so the returned reference stays valid after the call.
    static const std::string none;
    return m_gameObject ? m_gameObject->tag : none;
}

std::shared_ptr<Component> Component::GetComponent(const std::string& typeName) const {
    return m_gameObject ? m_gameObject->GetComponent(typeName) : nullptr;
}

// The defaults take the component off the hook's list: only overriders are called per frame.
void Component::Update() {
    // Hooks are numbered as in m_slot: 0 here, 1 for LateUpdate, 2 for FixedUpdate.
    if (auto* e = enginePtr()) e->DisableHook(*this, 0);
}
void Component::LateUpdate() {
    if (auto* e = enginePtr()) e->DisableHook(*this, 1);
}
void Component::FixedUpdate() {
    if (auto* e = enginePtr()) e->DisableHook(*this, 2);
}

std::shared_ptr<Component> Component::Clone() const {
    // Components not made through MakeComponent or CloneAs may have no cloner; CloneTree then
    // tries the registry.
    return m_cloner ? m_cloner(*this) : nullptr;
}

Coroutine Component::StartCoroutine(Routine r) {
    if (destroyed() || !m_gameObject || !m_gameObject->activeInHierarchy() ||
        !m_gameObject->enginePtr()) {
        CoreLog(CoreLogLevel::Error, "Coroutine couldn't be started because the game object '" +
                                         (m_gameObject ? m_gameObject->name() : name()) +
                                         "' is inactive!");
        return {};
    }
    return m_gameObject->engine().routines().Start(std::move(r), this);
}

void Component::StopCoroutine(const Coroutine& c) {
    auto& t = c.task();
    // A handle to another component's routine is ignored.
    if (t && t->owner == this && t->scheduler) t->scheduler->Stop(t);
}

void Component::StopAllCoroutines() {
    if (m_routines.empty()) return;
    auto tasks = m_routines;  // Stop edits the list
    for (auto& t : tasks)
        if (t->scheduler) t->scheduler->Stop(t);
}

}  // namespace lumora::engine
