/*
 * Builds Bullet shapes for box, sphere and capsule colliders from their size settings and the
 * scale passed in. Each MakeShape works out the scaled dimensions first, and for unusable ones
 * returns null with the reason in why.
 */
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

// The three collider shapes, checked before Bullet sees them.
namespace lumora::engine {

namespace {
constexpr float kMinExtent = 1e-3f;

std::string Text(Vector3 v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%g, %g, %g)", v.x, v.y, v.z);
    return buf;
}
}  // namespace

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(Vector3 scale, std::string& why) const {
    // Bullet takes half extents: size 2 under scale 3 gives 3.
    Vector3 h{m_size.x * scale.x / 2, m_size.y * scale.y / 2, m_size.z * scale.z / 2};
    // The negated tests also reject NaN. Once all three are at least kMinExtent, an infinity
    // cannot cancel out in the sum, so one isfinite covers them.
    if (!(h.x >= kMinExtent) || !(h.y >= kMinExtent) || !(h.z >= kMinExtent) ||
        !std::isfinite(h.x + h.y + h.z)) {
        why = "size " + Text(m_size) + " is degenerate";
        return nullptr;
    }
    return std::make_unique<btBoxShape>(btVector3(h.x, h.y, h.z));
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(Vector3 scale, std::string& why) const {
    // A sphere cannot stretch, so the largest axis decides: radius 0.5 under scale (1, 2, 3)
    // becomes 1.5.
    float r = m_radius * std::max({scale.x, scale.y, scale.z});
    if (!(r >= kMinExtent) || !std::isfinite(r)) {
        why = "radius " + std::to_string(m_radius) + " is degenerate";
        return nullptr;
    }
    return std::make_unique<btSphereShape>(r);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(Vector3 scale,
                                                             std::string& why) const {
    if (m_direction < 0 || m_direction > 2) {
        why = "direction " + std::to_string(m_direction) + " is not 0, 1 or 2";
        return nullptr;
    }
    float along = m_direction == 0 ? scale.x : m_direction == 1 ? scale.y : scale.z;
    float across = m_direction == 0   ? std::max(scale.y, scale.z)
                   : m_direction == 1 ? std::max(scale.x, scale.z)
                                      : std::max(scale.x, scale.y);
    // m_height includes the two caps while Bullet's height does not: at scale 1, height 2 with
    // radius 0.5 leaves a middle of 1.
    float r = m_radius * across;
    // A height shorter than the two caps is a sphere, as a capsule that short has no middle.
    float middle = std::max(0.f, m_height * along - 2 * r);
    if (!(r >= kMinExtent) || !std::isfinite(r) || !std::isfinite(middle)) {
        why = "radius " + std::to_string(m_radius) + " is degenerate";
        return nullptr;
    }
    if (m_direction == 0) return std::make_unique<btCapsuleShapeX>(r, middle);
    if (m_direction == 2) return std::make_unique<btCapsuleShapeZ>(r, middle);
    // Bullet's plain capsule lies along y, which is direction 1.
    return std::make_unique<btCapsuleShape>(r, middle);
}

}  // namespace lumora::engine
