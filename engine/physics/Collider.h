#pragma once

#include <memory>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

class btCollisionShape;
class btCompoundShape;
class btRigidBody;

namespace lumora::engine {

class Physics;
class Rigidbody;

// A 3D shape. With a Rigidbody on the same object it is part of that body; alone it is static.
class Collider : public Behaviour {
public:
    Collider();
    Collider(const Collider& o);
    ~Collider() override;
    const char* TypeName() const override { return "Collider"; }

    Vector3 center() const { return m_center; }
    void setCenter(Vector3 c);
    bool isTrigger() const { return m_isTrigger; }
    void setIsTrigger(bool t);
    Rigidbody* attachedRigidbody() const { return m_rigidbody; }
    bool inSimulation() const { return m_shape != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void Rebuild();

protected:
    // The shape at the given scale, or null with `why` for a degenerate one.
    virtual std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale, std::string& why) const = 0;
    void ShapeChanged() { Rebuild(); }

private:
    friend class Physics;
    friend class Rigidbody;
    void Detach();
    bool BuildShape();  // m_shape from the current scale; false when degenerate

    Vector3 m_center;
    bool m_isTrigger = false;

    Physics* m_world = nullptr;
    Rigidbody* m_rigidbody = nullptr;
    std::unique_ptr<btCollisionShape> m_shape;
    // Alone: a static body of its own, its shape a compound placing m_shape at the center.
    std::unique_ptr<btCompoundShape> m_ownShape;
    std::unique_ptr<btRigidBody> m_ownBody;
    std::string m_lastError;
    int m_slot = -1;
    Vector3 m_syncedPos;
    Quaternion m_syncedRot;
};

}  // namespace lumora::engine
