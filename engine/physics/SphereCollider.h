/*
 * Holds the radius of a sphere collider; setRadius stores any value unchecked and calls
 * ShapeChanged, while MakeShape refuses a radius that is too small or not finite.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace lumora::engine {

class SphereCollider : public Collider {
public:
    const char* TypeName() const override { return "SphereCollider"; }
    float radius() const { return m_radius; }
    void setRadius(float r) {
        m_radius = r;
        ShapeChanged();
    }

protected:
    std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale, std::string& why) const override;

private:
    float m_radius = 0.5f;
};

}  // namespace lumora::engine
