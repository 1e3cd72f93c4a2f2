/*
 * Finds the object, transform or attached body behind a contact or ray hit through its collider
 * pointer, answering null when there is none, as after a miss.
 */
#include "engine/physics/Collision.h"

#include "engine/physics/Collider.h"

namespace lumora::engine {

GameObject* Collision::gameObject() const {
    return collider ? collider->gameObject() : nullptr;
}

Transform* Collision::transform() const {
    return collider ? collider->transform() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    return collider ? collider->transform() : nullptr;
}

}  // namespace lumora::engine
