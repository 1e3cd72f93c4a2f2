/*
 * Feeds engine callbacks into the script slots of ForwarderSlots: ticks go through Tick with a
 * time step, contacts through Contact with the other object, and both skip an empty or invalid
 * slot.
 */
#include "scripting/BehaviourHelper.h"

#include "core/Util.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace lumora {

void BehaviourHelper::CleanUp() {
    // The slots are emptied first, so this component no longer holds the functions when
    // ClearMemory runs.
    ClearAll();
    Util::ClearMemory(engine());
}

void BehaviourHelper::Update() {
    Tick(updateFunc, engine().time().deltaTime());
}

void BehaviourHelper::LateUpdate() {
    Tick(lateUpdateFunc, engine().time().deltaTime());
}

void BehaviourHelper::FixedUpdate() {
    Tick(fixedUpdateFunc, engine().time().fixedDeltaTime());
}

void BehaviourHelper::OnCollisionEnter(const engine::Collision& c) {
    Contact(collEnterFunc, c.gameObject());
}

void BehaviourHelper::OnCollisionStay(const engine::Collision& c) {
    Contact(collStayFunc, c.gameObject());
}

void BehaviourHelper::OnCollisionExit(const engine::Collision& c) {
    Contact(collExitFunc, c.gameObject());
}

void BehaviourHelper::OnTriggerEnter(engine::Collider* other) {
    // A null collider becomes a null object, which Contact drops.
    Contact(collEnterFunc, other ? other->gameObject() : nullptr);
}

}  // namespace lumora
