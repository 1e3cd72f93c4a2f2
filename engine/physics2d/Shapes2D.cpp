/*
 * Turns each collider's settings into Box2D fixtures on a given body. Every AddShapes applies the
 * scale, tests the result, and either creates its fixtures and returns true or fills in why and
 * returns false with none created. CreateFixture clones the shape, so shapes on the stack are
 * enough, but def.shape must not be used after the call returns. The other fields of def come from
 * the caller and apply to each fixture made.
 */
#include <box2d/box2d.h>

#include <cmath>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"

// The four collider shapes, each checked before Box2D sees it: Box2D asserts on (or silently
// replaces) shapes it cannot handle.
namespace lumora::engine {

namespace {
// The smallest full width accepted: 0.01 with Box2D's usual slop of 0.005. Half extents and radii
// are compared with half of it.
constexpr float kMinExtent = 2 * b2_linearSlop;

bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
// Scale comes before the local transform, so the offset in local.p is not scaled here.
b2Vec2 Place(const b2Transform& local, Vector2 p, Vector2 scale) {
    return b2Mul(local, b2Vec2(p.x * scale.x, p.y * scale.y));
}
std::string Text(Vector2 v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%g, %g)", v.x, v.y);
    return buf;
}
}  // namespace

bool BoxCollider2D::AddShapes(b2Body& body, const b2Transform& local, Vector2 scale,
                              b2FixtureDef& def, std::string& why) {
    float hx = m_size.x * scale.x / 2, hy = m_size.y * scale.y / 2;
    // The negated comparisons also catch NaN, which a plain hx < limit would let through.
    if (!Finite(m_size) || !(hx >= kMinExtent / 2) || !(hy >= kMinExtent / 2)) {
        why = "size " + Text(m_size) + " is degenerate";
        return false;
    }
    b2PolygonShape box;
    box.SetAsBox(hx, hy, local.p, 0);
    def.shape = &box;
    body.CreateFixture(&def);
    return true;
}

bool CircleCollider2D::AddShapes(b2Body& body, const b2Transform& local, Vector2 scale,
                                 b2FixtureDef& def, std::string& why) {
    // A circle cannot become an ellipse, so the larger scale wins: radius 0.5 at scale (2, 3)
    // gives 1.5.
    float r = m_radius * std::fmax(scale.x, scale.y);
    if (!std::isfinite(r) || !(r >= kMinExtent / 2)) {
        why = "radius " + std::to_string(m_radius) + " is degenerate";
        return false;
    }
    b2CircleShape circle;
    circle.m_radius = r;
    circle.m_p = local.p;
    def.shape = &circle;
    body.CreateFixture(&def);
    return true;
}

bool PolygonCollider2D::AddShapes(b2Body& body, const b2Transform& local, Vector2 scale,
                                  b2FixtureDef& def, std::string& why) {
    int n = static_cast<int>(m_points.size());
    // Must come before the loop below, because pts has room for b2_maxPolygonVertices entries.
    if (n < 3 || n > b2_maxPolygonVertices) {
        why = std::to_string(n) + " points (a polygon takes 3 to " +
              std::to_string(b2_maxPolygonVertices) + ")";
        return false;
    }
    b2Vec2 pts[b2_maxPolygonVertices];
    for (int i = 0; i < n; ++i) {
        if (!Finite(m_points[static_cast<size_t>(i)])) {
            why = "point " + std::to_string(i) + " is not finite";
            return false;
        }
        pts[i] = Place(local, m_points[static_cast<size_t>(i)], scale);
    }
    // The hull must have area: points on one line (or all alike) are refused.
    float maxCross = 0;
    // The cross product is twice the area of the triangle with pts[0], so the largest one shows
    // whether any triangle has area. The default unit square gives 1, far above the limit of about
    // 0.0004.
    for (int i = 1; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            maxCross = std::fmax(maxCross, std::fabs(b2Cross(pts[i] - pts[0], pts[j] - pts[0])));
    if (!(maxCross > kMinExtent * kMinExtent * 4)) {
        why = "the points enclose no area";
        return false;
    }
    b2PolygonShape poly;
    // Set builds the convex hull, so the order of the points does not matter and a dent is filled
    // in.
    poly.Set(pts, n);
    def.shape = &poly;
    body.CreateFixture(&def);
    return true;
}

bool EdgeCollider2D::AddShapes(b2Body& body, const b2Transform& local, Vector2 scale,
                               b2FixtureDef& def, std::string& why) {
    if (m_points.size() < 2) {
        why = "an edge needs at least 2 points";
        return false;
    }
    // All points are checked before the first fixture is made, so a bad one cannot leave half an
    // edge on the body.
    for (const Vector2& p : m_points)
        if (!Finite(p)) {
            why = "a point is not finite";
            return false;
        }
    int made = 0;
    for (size_t i = 0; i + 1 < m_points.size(); ++i) {
        b2Vec2 a = Place(local, m_points[i], scale), b = Place(local, m_points[i + 1], scale);
        // Only this segment is skipped: (0, 0), (0, 0), (1, 0) still gives the one from the second
        // point to the third.
        if (b2DistanceSquared(a, b) <= kMinExtent * kMinExtent) continue;  // a repeated point
        b2EdgeShape edge;
        edge.SetTwoSided(a, b);
        def.shape = &edge;
        body.CreateFixture(&def);
        ++made;
    }
    if (made == 0) {
        why = "the edge has no segment of any length";
        return false;
    }
    return true;
}

}  // namespace lumora::engine
