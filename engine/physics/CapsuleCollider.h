#pragma once

#include "engine/physics/Collider.h"

namespace lumora::engine {

// `height` is the whole length, caps included; `direction` 0, 1, 2 is the X, Y or Z axis.
class CapsuleCollider : public Collider {
public:
    const char* TypeName() const override { return "CapsuleCollider"; }
    float radius() const { return m_radius; }
    void setRadius(float r) {
        m_radius = r;
        ShapeChanged();
    }
    float height() const { return m_height; }
    void setHeight(float h) {
        m_height = h;
        ShapeChanged();
    }
    int direction() const { return m_direction; }
    void setDirection(int d) {
        m_direction = d;
        ShapeChanged();
    }

protected:
    std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale, std::string& why) const override;

private:
    float m_radius = 0.5f, m_height = 2;
    int m_direction = 1;
};

}  // namespace lumora::engine
