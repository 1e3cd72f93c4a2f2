/*
 * Keeps the corner points of a polygon collider, from which AddShapes makes a single Box2D
 * fixture.
 */
#pragma once

#include <vector>

#include "engine/physics2d/Collider2D.h"

namespace lumora::engine {

// One convex outline of three to eight points.
class PolygonCollider2D : public Collider2D {
public:
    const char* TypeName() const override { return "PolygonCollider2D"; }
    const std::vector<Vector2>& points() const { return m_points; }
    // Takes the list unchecked; AddShapes later refuses a bad count, non-finite points or an
    // outline without area.
    void setPoints(std::vector<Vector2> p) {
        m_points = std::move(p);
        ShapeChanged();
    }

protected:
    bool AddShapes(b2Body& body, const b2Transform& local, Vector2 scale, b2FixtureDef& def,
                   std::string& why) override;

private:
    std::vector<Vector2> m_points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace lumora::engine
