#pragma once

#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

class b2Body;
class b2Fixture;
struct b2FixtureDef;
struct b2Transform;

namespace lumora::engine {

class Physics2D;
class Rigidbody2D;

// The shape part of a 2D body. With a Rigidbody2D on the same object its fixtures hang on that
// body; alone it is a static body of its own at the object's transform.
class Collider2D : public Behaviour {
public:
    Collider2D() = default;
    Collider2D(const Collider2D& o);
    ~Collider2D() override;
    const char* TypeName() const override { return "Collider2D"; }

    Vector2 offset() const { return m_offset; }
    void setOffset(Vector2 o);
    bool isTrigger() const { return m_isTrigger; }
    void setIsTrigger(bool t);
    float density() const { return m_density; }
    void setDensity(float d);
    float friction() const { return m_friction; }
    void setFriction(float f);
    float bounciness() const { return m_bounciness; }
    void setBounciness(float b);

    Rigidbody2D* attachedRigidbody() const { return m_rigidbody; }
    bool inSimulation() const { return !m_fixtures.empty(); }
    bool OverlapPoint(Vector2 worldPoint) const;

    void OnEnable() override;
    void OnDisable() override;

    // Builds the fixtures again after a change of shape, offset or body.
    void Rebuild();

protected:
    // Adds this collider's shapes to the body, in the body's frame (`local` places the collider
    // there, `scale` is the object's scale). Returns false with `why` for a degenerate shape.
    virtual bool AddShapes(b2Body& body, const b2Transform& local, Vector2 scale, b2FixtureDef& def,
                           std::string& why) = 0;
    void ShapeChanged() { Rebuild(); }

private:
    friend class Physics2D;
    friend class Rigidbody2D;
    void Detach();  // drops the fixtures (and the own static body)

    Vector2 m_offset;
    bool m_isTrigger = false;
    float m_density = 1, m_friction = 0.4f, m_bounciness = 0;

    Physics2D* m_world = nullptr;
    Rigidbody2D* m_rigidbody = nullptr;
    b2Body* m_ownBody = nullptr;
    std::vector<b2Fixture*> m_fixtures;
    std::string m_lastError;  // a degenerate shape is reported once, not every rebuild
    Vector3 m_syncedPos;
    Quaternion m_syncedRot;
    int m_slot = -1;  // index in the world's static collider list
};

}  // namespace lumora::engine
