/*
 * Holds the size of a 2D box collider; setSize stores the value as given and rebuilds the fixtures
 * through ShapeChanged, which ends in AddShapes if the collider is live.
 */
#pragma once

#include "engine/physics2d/Collider2D.h"

namespace lumora::engine {

class BoxCollider2D : public Collider2D {
public:
    const char* TypeName() const override { return "BoxCollider2D"; }
    Vector2 size() const { return m_size; }
    void setSize(Vector2 s) {
        m_size = s;
        ShapeChanged();
    }

protected:
    bool AddShapes(b2Body& body, const b2Transform& local, Vector2 scale, b2FixtureDef& def,
                   std::string& why) override;

private:
    Vector2 m_size{1, 1};
};

}  // namespace lumora::engine
