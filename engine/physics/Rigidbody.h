#pragma once

#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

class btCompoundShape;
class btCollisionShape;
class btRigidBody;
struct btDefaultMotionState;

namespace lumora::engine {

class Collider;
class Physics;

enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

// A Bullet body made of the colliders on its object (one compound shape). The transform is read
// before each step (a script's move teleports it) and written after it.
class Rigidbody : public Component {
public:
    Rigidbody();
    Rigidbody(const Rigidbody& o);
    ~Rigidbody() override;
    const char* TypeName() const override { return "Rigidbody"; }

    float mass() const { return m_mass; }
    void setMass(float m);
    float drag() const { return m_drag; }
    void setDrag(float d);
    float angularDrag() const { return m_angularDrag; }
    void setAngularDrag(float d);
    bool useGravity() const { return m_useGravity; }
    void setUseGravity(bool on);
    bool isKinematic() const { return m_isKinematic; }
    void setIsKinematic(bool on);
    Vector3 velocity() const;
    void setVelocity(Vector3 v);
    Vector3 angularVelocity() const;  // radians per second
    void setAngularVelocity(Vector3 w);
    void AddForce(Vector3 f, ForceMode mode = ForceMode::Force);

    btRigidBody* body() const { return m_body.get(); }

    void OnEnable() override;
    void OnDisable() override;

    // Makes the body's shape again from the object's live colliders.
    void RebuildShape();

private:
    friend class Collider;
    friend class Physics;
    void ApplySettings();
    void AddToWorld();
    void RemoveFromWorld();

    float m_mass = 1, m_drag = 0, m_angularDrag = 0.05f;
    bool m_useGravity = true, m_isKinematic = false;
    Vector3 m_velocity, m_angularVelocity;

    Physics* m_world = nullptr;
    std::unique_ptr<btCompoundShape> m_shape;
    std::unique_ptr<btCollisionShape> m_placeholder;  // a body with no collider yet
    std::unique_ptr<btDefaultMotionState> m_motion;
    std::unique_ptr<btRigidBody> m_body;
    std::vector<Collider*> m_colliders;  // child i of the compound
    bool m_inWorld = false;
    int m_slot = -1;
    Vector3 m_syncedPos;
    Quaternion m_syncedRot;
};

}  // namespace lumora::engine
