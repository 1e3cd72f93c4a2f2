#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

class b2Body;

namespace lumora::engine {

class Physics2D;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };

// A Box2D body following its object's transform: the transform is read before each step (so
// a script that moves the object teleports the body) and written after it.
class Rigidbody2D : public Component {
public:
    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& o);
    ~Rigidbody2D() override;
    const char* TypeName() const override { return "Rigidbody2D"; }

    RigidbodyType2D bodyType() const { return m_type; }
    void setBodyType(RigidbodyType2D t);
    bool isKinematic() const { return m_type == RigidbodyType2D::Kinematic; }
    void setIsKinematic(bool k) {
        setBodyType(k ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
    }
    float mass() const;
    void setMass(float m);
    float gravityScale() const { return m_gravityScale; }
    void setGravityScale(float g);
    float drag() const { return m_drag; }
    void setDrag(float d);
    float angularDrag() const { return m_angularDrag; }
    void setAngularDrag(float d);
    Vector2 velocity() const;
    void setVelocity(Vector2 v);
    float angularVelocity() const;  // degrees per second
    void setAngularVelocity(float degPerSec);
    bool simulated() const { return m_simulated; }
    void setSimulated(bool on);
    bool freezeRotation() const { return m_freezeRotation; }
    void setFreezeRotation(bool on);
    Vector2 position() const;
    float rotation() const;  // degrees

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    // Reaches the point during the next physics step, pushing what it meets on the way.
    void MovePosition(Vector2 p);

    b2Body* body() const { return m_body; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Collider2D;
    friend class Physics2D;
    void ApplySettings();
    bool Finite(Vector2 v, const char* what) const;

    RigidbodyType2D m_type = RigidbodyType2D::Dynamic;
    float m_mass = 1, m_gravityScale = 1, m_drag = 0, m_angularDrag = 0.05f;
    Vector2 m_velocity;
    float m_angularVelocity = 0;
    bool m_simulated = true, m_freezeRotation = false;

    b2Body* m_body = nullptr;
    Physics2D* m_world = nullptr;
    int m_slot = -1;  // index in the world's body list
    // What the body last wrote to (or read from) the transform: a difference is a script's move.
    Vector3 m_syncedPos;
    Quaternion m_syncedRot;
    bool m_hasMove = false, m_moving = false;
    Vector2 m_movePos, m_velocityBeforeMove;
};

}  // namespace lumora::engine
