/*
 * Puts a collider into the Bullet world and takes it out again. Enabling it, or setting its center
 * or trigger flag, runs Rebuild, which detaches first and then either hands over to the Rigidbody
 * on the same object or makes a static body of its own. The shape comes from the subclass's
 * MakeShape by way of BuildShape, which also sets m_world; until then m_world is null, so Detach
 * and the destructor test it.
 */
#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace lumora::engine {

// Copies the settings only. World, body, shape and slot keep their defaults, so the copy is in no
// simulation until it is built itself.
Collider::Collider(const Collider& o)
    : Behaviour(o), m_center(o.m_center), m_isTrigger(o.m_isTrigger) {}

Collider::Collider() = default;

Collider::~Collider() {
    if (m_ownBody && m_world) m_world->RemoveBody(*m_ownBody, nullptr, this);
}

void Collider::OnEnable() {
    Rebuild();
}

void Collider::OnDisable() {
    Detach();
}

void Collider::setCenter(Vector3 c) {
    if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.z)) return;
    m_center = c;
    Rebuild();
}

void Collider::setIsTrigger(bool t) {
    m_isTrigger = t;
    // Detaching drops this collider's contact pairs, whose trigger flag is fixed when they are
    // added.
    Rebuild();
}

bool Collider::BuildShape() {
    m_world = &engine().physics();
    Vector3 s = transform()->lossyScale();
    // Mirroring must not give negative sizes: a scale of -2 reaches MakeShape as 2.
    Vector3 scale{std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    std::string why;
    m_shape = std::isfinite(scale.x) && std::isfinite(scale.y) && std::isfinite(scale.z)
                  ? MakeShape(scale, why)
                  : nullptr;
    if (!m_shape && why.empty()) why = "the object's scale is not finite";
    if (!m_shape) {
        // Once per distinct fault; the object goes on without this shape.
        if (why != m_lastError) m_world->Warn(*this, why + "; the collider is left out");
        m_lastError = why;
        return false;
    }
    m_lastError.clear();
    return true;
}

void Collider::Detach() {
    if (m_world) m_world->ForgetCollider(*this);
    if (m_ownBody) {
        // The world holds raw pointers, so the body leaves it before being freed, and the body
        // goes before the compound it points to.
        if (m_world) m_world->RemoveBody(*m_ownBody, nullptr, this);
        m_ownBody.reset();
        m_ownShape.reset();
    }
    Rigidbody* rb = m_rigidbody;
    m_rigidbody = nullptr;
    if (rb) {
        // The body drops its child first: the shape must outlive every reference to it.
        auto keep = std::move(m_shape);
        rb->RebuildShape();
        return;
    }
    m_shape.reset();
}

void Collider::Rebuild() {
    Detach();
    if (!isLive() || !gameObject()) return;
    auto rb = gameObject()->GetComponent<Rigidbody>();
    if (rb && rb->body()) {
        rb->RebuildShape();  // takes this collider in when it builds
        return;
    }
    if (!BuildShape()) return;
    Transform* t = transform();
    Vector3 p = t->position();
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
        m_world->Warn(*this, "the object's position is not finite; the collider is left out");
        m_shape.reset();
        return;
    }
    Quaternion q = t->rotation();
    Vector3 s = t->lossyScale();
    m_ownShape = std::make_unique<btCompoundShape>();
    // The offset uses the signed scale, unlike the shape: center x 1 at scale x -2 lands at -2.
    m_ownShape->addChildShape(
        btTransform(btQuaternion::getIdentity(),
                    btVector3(m_center.x * s.x, m_center.y * s.y, m_center.z * s.z)),
        m_shape.get());
    // Mass 0 makes the body static in Bullet.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, m_ownShape.get());
    info.m_startWorldTransform =
        btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z));
    m_ownBody = std::make_unique<btRigidBody>(info);
    if (m_isTrigger)
        m_ownBody->setCollisionFlags(m_ownBody->getCollisionFlags() |
                                     btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // SyncIn compares against these; they mark the body as already in place.
    m_syncedPos = p;
    m_syncedRot = q;
    m_world->AddBody(*m_ownBody, nullptr, this);
}

}  // namespace lumora::engine
