/*
 * Answers ray, point and circle questions about the Box2D world. Box2D calls back with candidate
 * fixtures: ClosestRay keeps shortening the ray to the nearest hit, while PointQuery stops at the
 * first fixture that really overlaps. Both get the Collider2D from the fixture's user data and
 * skip it when its object's layer is outside the mask. Input such as NaN gives an empty result
 * before Box2D is asked.
 */
#include <box2d/box2d.h>

#include <cmath>

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/scene/GameObject.h"

// Ray and overlap queries of the 2D world.
namespace lumora::engine {

namespace {
Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}
// Bit n of the mask stands for layer n: layer 3 passes when 1 << 3 = 8 is set, and -1 sets all 32
// bits. The range test must come first, since a shift by a negative count or by 32 is undefined.
bool InMask(const Collider2D* c, int mask) {
    GameObject* go = c ? c->gameObject() : nullptr;
    if (!go) return false;
    int layer = go->layer;
    return layer >= 0 && layer < 32 && (static_cast<uint32_t>(mask) & (1u << layer));
}
bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

class ClosestRay : public b2RayCastCallback {
public:
    int mask;
    RaycastHit2D hit;
    explicit ClosestRay(int m) : mask(m) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
        Collider2D* c = ColliderOf(f);
        if (!InMask(c, mask)) return -1;
        hit.collider = c;
        hit.point = {p.x, p.y};
        hit.normal = {n.x, n.y};
        hit.fraction = fraction;
        // Returning the fraction cuts the ray off at this hit, so a later report can only be
        // nearer and the last one stored is the closest.
        return fraction;
    }
};

class PointQuery : public b2QueryCallback {
public:
    b2Vec2 point;
    int mask;
    float radius = 0;
    Collider2D* found = nullptr;
    PointQuery(b2Vec2 p, int m) : point(p), mask(m) {}
    // QueryAABB goes by bounding boxes, which can overlap where the shapes do not, so the exact
    // test is made here. True asks for the next candidate, false ends the query.
    bool ReportFixture(b2Fixture* f) override {
        Collider2D* c = ColliderOf(f);
        if (!InMask(c, mask)) return true;
        bool inside;
        if (radius <= 0) {
            inside = f->TestPoint(point);
        } else {
            b2CircleShape circle;
            circle.m_radius = radius;
            b2Transform at;
            at.Set(point, 0);
            inside = false;
            for (int i = 0; i < f->GetShape()->GetChildCount() && !inside; ++i)
                inside =
                    b2TestOverlap(&circle, 0, f->GetShape(), i, at, f->GetBody()->GetTransform());
        }
        if (!inside) return true;
        found = c;
        return false;
    }
};
}  // namespace

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance,
                                int layerMask) const {
    float len = direction.magnitude();
    if (!Finite(origin) || !(len > 1e-12f) || !std::isfinite(len) || std::isnan(distance))
        return {};
    // Box2D needs an end point: "unbounded" is far beyond any game's world.
    if (distance < 0 || distance > 1e6f) distance = 1e6f;
    // The direction need not have unit length: (0, 2) with distance 10 gives a factor of 5 and an
    // end point 10 units up. A hit at fraction 0.25 then reports distance 2.5.
    Vector2 to = origin + direction * (distance / len);
    // Box2D asserts on a ray without length, which a distance of 0 would give.
    if (Vector2::Distance(origin, to) < 1e-6f) return {};
    ClosestRay cb(layerMask);
    m_world->RayCast(&cb, {origin.x, origin.y}, {to.x, to.y});
    if (cb.hit.collider) cb.hit.distance = cb.hit.fraction * distance;
    return cb.hit;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) const {
    if (!Finite(point)) return nullptr;
    PointQuery q({point.x, point.y}, layerMask);
    b2AABB box;
    box.lowerBound = {point.x - 1e-4f, point.y - 1e-4f};
    box.upperBound = {point.x + 1e-4f, point.y + 1e-4f};
    m_world->QueryAABB(&q, box);
    return q.found;
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int layerMask) const {
    if (!Finite(point) || !(radius >= 0) || !std::isfinite(radius)) return nullptr;
    if (radius == 0) return OverlapPoint(point, layerMask);
    PointQuery q({point.x, point.y}, layerMask);
    q.radius = radius;
    b2AABB box;
    box.lowerBound = {point.x - radius, point.y - radius};
    box.upperBound = {point.x + radius, point.y + radius};
    m_world->QueryAABB(&q, box);
    return q.found;
}

}  // namespace lumora::engine
