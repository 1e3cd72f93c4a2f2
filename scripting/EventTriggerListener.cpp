/*
 * Finds or creates the listener on an object, and adapts script functions to the delegate types
 * its fields take. The public wrappers differ only in the event data type they give the shared
 * template.
 */
#include "scripting/EventTriggerListener.h"

#include "engine/reflect/Value.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/events/EventData.h"

namespace lumora {

using namespace engine;

std::shared_ptr<EventTriggerListener> EventTriggerListener::Get(GameObject* go) {
    if (!IsAlive(go)) return nullptr;
    if (auto l = go->GetComponent<EventTriggerListener>()) return l;
    return go->AddComponent<EventTriggerListener>();
}

namespace {
template <class E>
std::function<void(GameObject*, E&)> Wrap(const std::shared_ptr<ScriptFunction>& fn) {
    // An empty delegate tests false, so Raise skips the field.
    if (!fn) return {};
    return [fn](GameObject* go, E& e) {
        // Validity is tested at each event, because the function may be released after it was
        // wrapped.
        if (fn->IsValid()) fn->Call({Value::FromObject(go), Value::FromObject(&e)});
    };
}
}  // namespace

EventTriggerListener::PointerEventDelegate EventTriggerListener::WrapPointer(
    const std::shared_ptr<ScriptFunction>& fn) {
    return Wrap<PointerEventData>(fn);
}
EventTriggerListener::BaseEventDelegate EventTriggerListener::WrapBase(
    const std::shared_ptr<ScriptFunction>& fn) {
    return Wrap<BaseEventData>(fn);
}
EventTriggerListener::AxisEventDelegate EventTriggerListener::WrapAxis(
    const std::shared_ptr<ScriptFunction>& fn) {
    return Wrap<AxisEventData>(fn);
}

}  // namespace lumora
