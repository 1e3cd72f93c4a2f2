/*
 * Answers ray queries with the closest hit or with all of them. MakeRay turns origin, direction
 * and distance into a segment, Bullet walks it, and a callback maps each reported hit to its
 * Collider and drops those outside the layer mask. Triggers are not filtered out, so they count as
 * hits. Transforms are not synced first: a ray meets bodies where Bullet last had them.
 */
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"

// Ray queries of the 3D world.
namespace lumora::engine {

namespace {
bool InMask(const Collider* c, int mask) {
    GameObject* go = c ? c->gameObject() : nullptr;
    if (!go) return false;
    // The range test keeps the shift within 32 bits. Mask 5 accepts layers 0 and 2; mask -1 has
    // every bit set and accepts 0 to 31.
    return go->layer >= 0 && go->layer < 32 && (static_cast<uint32_t>(mask) & (1u << go->layer));
}

// Bullet reports the compound's child as the "triangle index" of a ray hit.
Collider* HitCollider(const btCollisionWorld::LocalRayResult& r) {
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
    return Physics::ColliderOf(r.m_collisionObject, child);
}

struct Ray {
    btVector3 from, to;
    float length = 0;
};

bool MakeRay(Vector3 o, Vector3 d, float maxDistance, Ray& ray) {
    float len = d.magnitude();
    // The negated comparison also rejects a NaN length. A NaN maxDistance needs its own test, as
    // it would slip through the comparisons below.
    if (!std::isfinite(o.x + o.y + o.z) || !(len > 1e-12f) || !std::isfinite(len) ||
        std::isnan(maxDistance))
        return false;
    if (maxDistance < 0 || maxDistance > 1e6f) maxDistance = 1e6f;
    if (maxDistance == 0) return false;
    // Dividing by the length lets callers pass any direction: (0, 0, 2) with distance 10 is scaled
    // by 5 and ends 10 units away.
    Vector3 to = o + d * (maxDistance / len);
    ray = {{o.x, o.y, o.z}, {to.x, to.y, to.z}, maxDistance};
    return true;
}

class Closest : public btCollisionWorld::ClosestRayResultCallback {
public:
    int mask;
    Collider* collider = nullptr;
    Closest(const Ray& r, int m) : ClosestRayResultCallback(r.from, r.to), mask(m) {}
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        Collider* c = HitCollider(r);
        // Returning the fraction unchanged ignores this hit without shortening the ray, so an
        // accepted object behind it can still be found.
        if (!InMask(c, mask)) return m_closestHitFraction;
        collider = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
};

class All : public btCollisionWorld::RayResultCallback {
public:
    int mask;
    const Ray& ray;
    std::vector<RaycastHit> hits;
    All(const Ray& r, int m) : mask(m), ray(r) {}
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        Collider* c = HitCollider(r);
        if (!InMask(c, mask)) return m_closestHitFraction;
        btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() *
                                          r.m_hitNormalLocal;
        btVector3 p = ray.from.lerp(ray.to, r.m_hitFraction);
        // Fractions run from 0 to 1 over the segment: 0.25 of a length of 40 is a distance of 10.
        hits.push_back(
            {c, {p.x(), p.y(), p.z()}, {n.x(), n.y(), n.z()}, r.m_hitFraction * ray.length});
        m_collisionObject = r.m_collisionObject;
        return m_closestHitFraction;  // keep going: every hit is wanted
    }
};
}  // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      int layerMask) const {
    hit = {};
    Ray ray;
    if (!MakeRay(origin, direction, maxDistance, ray)) return false;
    Closest cb(ray, layerMask);
    m_world->rayTest(ray.from, ray.to, cb);
    if (!cb.hasHit() || !cb.collider) return false;
    hit.collider = cb.collider;
    hit.point = {cb.m_hitPointWorld.x(), cb.m_hitPointWorld.y(), cb.m_hitPointWorld.z()};
    btVector3 n = cb.m_hitNormalWorld.normalized();
    hit.normal = {n.x(), n.y(), n.z()};
    hit.distance = cb.m_closestHitFraction * ray.length;
    return true;
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            int layerMask) const {
    Ray ray;
    if (!MakeRay(origin, direction, maxDistance, ray)) return {};
    All cb(ray, layerMask);
    m_world->rayTest(ray.from, ray.to, cb);
    std::sort(cb.hits.begin(), cb.hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    for (auto& h : cb.hits) h.normal = h.normal.normalized();
    // A member of a local object is not moved implicitly on return.
    return std::move(cb.hits);
}

}  // namespace lumora::engine
