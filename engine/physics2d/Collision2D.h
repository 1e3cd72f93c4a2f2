#pragma once

#include <memory>
#include <vector>

#include "engine/math/Vector2.h"

namespace lumora::engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;  // from the other collider towards this one
};

// One side's view of a collision: `collider` is the other object's collider, `otherCollider`
// this object's own.
struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // the other collider's body (null for a static collider)
    Rigidbody2D* otherRigidbody = nullptr;
    Vector2 relativeVelocity;
    std::vector<ContactPoint2D> contacts;

    GameObject* gameObject() const;
    Transform* transform() const;
};

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    Vector2 normal;
    float distance = 0;
    float fraction = 0;

    explicit operator bool() const { return collider != nullptr; }
    Rigidbody2D* rigidbody() const;
    Transform* transform() const;
};

// Components that want 2D contacts implement this; the engine calls it after the physics step
// on every live component of both objects.
class Contact2DReceiver {
public:
    virtual ~Contact2DReceiver() = default;
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D*) {}
    virtual void OnTriggerStay2D(Collider2D*) {}
    virtual void OnTriggerExit2D(Collider2D*) {}
};

}  // namespace lumora::engine
