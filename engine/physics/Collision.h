#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace lumora::engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point;
    Vector3 normal;  // from the other collider towards this one
};

// One side's view of a 3D collision: `collider` and `rigidbody` are the other object's.
struct Collision {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Vector3 relativeVelocity;
    std::vector<ContactPoint> contacts;

    GameObject* gameObject() const;
    Transform* transform() const;
};

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0;

    explicit operator bool() const { return collider != nullptr; }
    Rigidbody* rigidbody() const;
    Transform* transform() const;
};

// Components that want 3D contacts implement this; the engine calls it after the physics step
// on every live component of both objects.
class ContactReceiver {
public:
    virtual ~ContactReceiver() = default;
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider*) {}
    virtual void OnTriggerStay(Collider*) {}
    virtual void OnTriggerExit(Collider*) {}
};

}  // namespace lumora::engine
