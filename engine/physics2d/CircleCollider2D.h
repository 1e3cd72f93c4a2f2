/*
 * Holds the radius of a 2D circle collider; setRadius stores the value as given and rebuilds the
 * fixtures through ShapeChanged, which ends in AddShapes if the collider is live.
 */
#pragma once

#include "engine/physics2d/Collider2D.h"

namespace lumora::engine {

class CircleCollider2D : public Collider2D {
public:
    const char* TypeName() const override { return "CircleCollider2D"; }
    float radius() const { return m_radius; }
    void setRadius(float r) {
        m_radius = r;
        ShapeChanged();
    }

protected:
    bool AddShapes(b2Body& body, const b2Transform& local, Vector2 scale, b2FixtureDef& def,
                   std::string& why) override;

private:
    float m_radius = 0.5f;
};

}  // namespace lumora::engine
