/*
 * Keeps one Bullet body in line with the component's settings and the colliders on its object.
 * OnEnable creates the body and calls RebuildShape, which gathers the live colliders into a
 * compound shape, runs ApplySettings and puts the body in the world. The setters for mass, drag,
 * gravity and kinematic mode store their value and run ApplySettings again, which takes the body
 * out of the world while it changes. OnDisable saves the velocities and frees the Bullet objects.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace lumora::engine {

namespace {
bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
}  // namespace

// Velocities come through the getters, since a live source keeps the current ones in its Bullet
// body and not in its fields. The copy has no body until its own OnEnable.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Component(o),
      m_mass(o.m_mass),
      m_drag(o.m_drag),
      m_angularDrag(o.m_angularDrag),
      m_useGravity(o.m_useGravity),
      m_isKinematic(o.m_isKinematic),
      m_velocity(o.velocity()),
      m_angularVelocity(o.angularVelocity()) {}

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    if (m_inWorld && m_world) m_world->RemoveBody(*m_body, this, nullptr);
}

void Rigidbody::OnEnable() {
    m_world = &engine().physics();
    Transform* t = transform();
    Vector3 p = t->position();
    if (!Finite(p)) p = {};
    Quaternion q = t->rotation();
    m_shape = std::make_unique<btCompoundShape>();
    m_placeholder = std::make_unique<btSphereShape>(0.01f);
    m_motion = std::make_unique<btDefaultMotionState>(
        btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z)));
    // The placeholder serves until RebuildShape picks a shape, and the inertia left at zero here
    // is set in ApplySettings.
    btRigidBody::btRigidBodyConstructionInfo info(m_mass, m_motion.get(), m_placeholder.get());
    m_body = std::make_unique<btRigidBody>(info);
    m_syncedPos = t->position();
    m_syncedRot = q;
    m_body->setLinearVelocity(ToBt(m_velocity));
    m_body->setAngularVelocity(ToBt(m_angularVelocity));
    RebuildShape();
}

void Rigidbody::OnDisable() {
    if (!m_body) return;
    m_velocity = velocity();
    m_angularVelocity = angularVelocity();
    RemoveFromWorld();
    std::vector<Collider*> had = m_colliders;
    for (Collider* c : had) c->m_rigidbody = nullptr;
    m_colliders.clear();
    // The body points at its motion state and shape, so it is freed before them.
    m_body.reset();
    m_motion.reset();
    m_shape.reset();
    m_placeholder.reset();
    // Colliders that stay on become static again.
    if (GameObject* go = gameObject())
        for (auto& c : go->GetComponents<Collider>())
            if (c->isLive()) c->Rebuild();
}

void Rigidbody::AddToWorld() {
    if (m_inWorld || !m_world || !m_body) return;
    m_world->AddBody(*m_body, this, nullptr);
    m_inWorld = true;
}

void Rigidbody::RemoveFromWorld() {
    if (!m_inWorld || !m_world) return;
    for (Collider* c : m_colliders) m_world->ForgetCollider(*c);
    m_world->RemoveBody(*m_body, this, nullptr);
    m_inWorld = false;
}

void Rigidbody::RebuildShape() {
    if (!m_body || !m_world) return;
    // The compound is emptied and refilled below, which must not happen while the world uses it.
    // Being out also makes ApplySettings skip its own remove and add, so the body goes back once,
    // at the end.
    RemoveFromWorld();
    while (m_shape->getNumChildShapes() > 0) m_shape->removeChildShapeByIndex(0);
    for (Collider* c : m_colliders) c->m_rigidbody = nullptr;
    m_colliders.clear();
    Vector3 s = transform()->lossyScale();
    for (auto& c : gameObject()->GetComponents<Collider>()) {
        // A collider left out here gets neither a child shape nor an entry in m_colliders, which
        // keeps the indices of the two equal.
        if (!c->isLive() || !c->BuildShape()) continue;
        c->m_rigidbody = this;
        // The child offset has to include the object's scale: a center of (0, 1, 0) under scale 2
        // sits at (0, 2, 0).
        Vector3 at{c->m_center.x * s.x, c->m_center.y * s.y, c->m_center.z * s.z};
        m_shape->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(at)),
                               c->m_shape.get());
        m_colliders.push_back(c.get());
    }
    m_body->setCollisionShape(
        m_colliders.empty() ? static_cast<btCollisionShape*>(m_placeholder.get()) : m_shape.get());
    ApplySettings();
    AddToWorld();
}

void Rigidbody::ApplySettings() {
    if (!m_body) return;
    // Bullet sorts bodies into static and moving ones as they are added, so a change of mass or
    // kinematic flag needs a remove and an add.
    bool wasIn = m_inWorld;
    if (wasIn) RemoveFromWorld();
    int flags = m_body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT |
                                                btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // Starts false without colliders, as an empty list would otherwise count as all triggers.
    bool allTriggers = !m_colliders.empty();
    for (Collider* c : m_colliders) allTriggers = allTriggers && c->m_isTrigger;
    // Bullet's response flag is per body: the body passes through when all its shapes do.
    if (allTriggers) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (m_isKinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        m_body->setMassProps(0, btVector3(0, 0, 0));
        m_body->setActivationState(DISABLE_DEACTIVATION);
    } else {
        // Bullet does not turn a body by torque when its inertia is zero, so one without colliders
        // gets 1 on each axis.
        btVector3 inertia(1, 1, 1);
        if (!m_colliders.empty()) m_shape->calculateLocalInertia(m_mass, inertia);
        m_body->setMassProps(m_mass, inertia);
        // setActivationState cannot leave DISABLE_DEACTIVATION, so a body that was kinematic needs
        // the forced call before it can sleep again.
        m_body->forceActivationState(ACTIVE_TAG);
    }
    m_body->setCollisionFlags(flags);
    m_body->setDamping(std::fmin(m_drag, 1.f), std::fmin(m_angularDrag, 1.f));
    // Without this flag, adding the body to the world would overwrite the zero gravity set below
    // with the world's.
    m_body->setFlags(m_useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
    // Comes after setMassProps, as Bullet turns the acceleration into a force with the mass it has
    // at this point.
    m_body->setGravity(m_useGravity && m_world ? m_world->world().getGravity()
                                               : btVector3(0, 0, 0));
    m_body->updateInertiaTensor();
    if (wasIn) AddToWorld();
}

void Rigidbody::setMass(float m) {
    // Written as a negated test so that NaN fails too.
    if (!(m > 0) || !std::isfinite(m)) {
        if (m_world) m_world->Warn(*this, "mass must be a positive number; kept as it was");
        return;
    }
    m_mass = m;
    ApplySettings();
}

void Rigidbody::setDrag(float d) {
    if (!(d >= 0) || !std::isfinite(d)) return;
    m_drag = d;
    ApplySettings();
}

void Rigidbody::setAngularDrag(float d) {
    if (!(d >= 0) || !std::isfinite(d)) return;
    m_angularDrag = d;
    ApplySettings();
}

void Rigidbody::setUseGravity(bool on) {
    m_useGravity = on;
    ApplySettings();
}

void Rigidbody::setIsKinematic(bool on) {
    m_isKinematic = on;
    ApplySettings();
}

Vector3 Rigidbody::velocity() const {
    return m_body ? FromBt(m_body->getLinearVelocity()) : m_velocity;
}

void Rigidbody::setVelocity(Vector3 v) {
    if (!Finite(v)) {
        if (m_world) m_world->Warn(*this, "velocity is not finite; ignored");
        return;
    }
    m_velocity = v;
    if (m_body) {
        m_body->setLinearVelocity(ToBt(v));
        m_body->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    return m_body ? FromBt(m_body->getAngularVelocity()) : m_angularVelocity;
}

void Rigidbody::setAngularVelocity(Vector3 w) {
    if (!Finite(w)) return;
    m_angularVelocity = w;
    if (m_body) m_body->setAngularVelocity(ToBt(w));
}

// Bullet divides by mass, so the two modes that ignore mass multiply by it first. With mass 2 and
// a force of 3, Impulse adds 1.5 to the speed, while VelocityChange applies an impulse of 6 and
// adds 3. Force and Acceleration add up in the body and act over the step.
void Rigidbody::AddForce(Vector3 f, ForceMode mode) {
    if (!Finite(f)) {
        if (m_world) m_world->Warn(*this, "force is not finite; ignored");
        return;
    }
    if (!m_body || m_isKinematic) return;
    m_body->activate(true);
    switch (mode) {
        case ForceMode::Impulse:
            m_body->applyCentralImpulse(ToBt(f));
            break;
        case ForceMode::VelocityChange:
            m_body->applyCentralImpulse(ToBt(f) * m_mass);
            break;
        case ForceMode::Acceleration:
            m_body->applyCentralForce(ToBt(f) * m_mass);
            break;
        default:
            m_body->applyCentralForce(ToBt(f));
            break;
    }
}

}  // namespace lumora::engine
