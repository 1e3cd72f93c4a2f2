/*
 * The 2D counterpart of BehaviourHelper: frame and physics ticks go to Lua with their time step,
 * 2D contacts with the other object, and a trigger's beginning shares the collision enter slot.
 */
#include "scripting/CollisionHelper.h"

#include "core/Util.h"
#include "engine/core/Engine.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/scene/GameObject.h"

namespace lumora {

void CollisionHelper::CleanUp() {
    // Letting go of the functions comes before ClearMemory, as in BehaviourHelper.
    ClearAll();
    Util::ClearMemory(engine());
}

void CollisionHelper::Update() {
    Tick(updateFunc, engine().time().deltaTime());
}

void CollisionHelper::LateUpdate() {
    Tick(lateUpdateFunc, engine().time().deltaTime());
}

void CollisionHelper::FixedUpdate() {
    // Physics steps pass the fixed step, not the frame's time.
    Tick(fixedUpdateFunc, engine().time().fixedDeltaTime());
}

void CollisionHelper::OnCollisionEnter2D(const engine::Collision2D& c) {
    Contact(collEnterFunc, c.gameObject());
}

void CollisionHelper::OnCollisionStay2D(const engine::Collision2D& c) {
    Contact(collStayFunc, c.gameObject());
}

void CollisionHelper::OnCollisionExit2D(const engine::Collision2D& c) {
    Contact(collExitFunc, c.gameObject());
}

void CollisionHelper::OnTriggerEnter2D(engine::Collider2D* other) {
    Contact(collEnterFunc, other ? other->gameObject() : nullptr);
}

}  // namespace lumora
