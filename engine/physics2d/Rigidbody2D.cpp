/*
 * Ties a component to a Box2D body that exists from OnEnable to OnDisable. The settings live in
 * the component's own fields, so setters work without a body and ApplySettings pushes them all
 * once there is one. Velocities are read from the body while it exists and saved back when it
 * goes, so they survive a disable and enable. Colliders on the same object are rebuilt on both
 * occasions, since their fixtures must move between this body and static ones. Angles are degrees
 * on this side and radians in Box2D.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace lumora::engine {

namespace {
b2BodyType ToBox2D(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}
constexpr float kRadToDeg = 180.f / b2_pi;
}  // namespace

// Velocities come through the getters so that a copy of a live body starts with its current
// motion. The body, world, slot and pending move keep their defaults; the copy gets a body from
// its own OnEnable.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& o)
    : Component(o),
      m_type(o.m_type),
      m_mass(o.m_mass),
      m_gravityScale(o.m_gravityScale),
      m_drag(o.m_drag),
      m_angularDrag(o.m_angularDrag),
      m_velocity(o.velocity()),
      m_angularVelocity(o.angularVelocity()),
      m_simulated(o.m_simulated),
      m_freezeRotation(o.m_freezeRotation) {}

Rigidbody2D::~Rigidbody2D() = default;

bool Rigidbody2D::Finite(Vector2 v, const char* what) const {
    if (std::isfinite(v.x) && std::isfinite(v.y)) return true;
    if (m_world) m_world->Warn(*this, std::string(what) + " is not finite; ignored");
    return false;
}

void Rigidbody2D::OnEnable() {
    m_world = &engine().physics2D();
    Transform* t = transform();
    Vector3 p = t->position();
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) p = {0, 0, 0};
    b2BodyDef def;
    def.type = ToBox2D(m_type);
    def.position = {p.x, p.y};
    // Only the z angle matters in 2D; 90 degrees becomes about 1.571 radians.
    def.angle = t->rotation().eulerAngles().z / kRadToDeg;
    def.linearVelocity = {m_velocity.x, m_velocity.y};
    def.angularVelocity = m_angularVelocity / kRadToDeg;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    m_body = m_world->world().CreateBody(&def);
    m_syncedPos = t->position();
    m_syncedRot = t->rotation();
    m_world->AddBody(*this);
    ApplySettings();
    // Colliders already on the object move from their own static bodies to this one.
    for (auto& c : gameObject()->GetComponents<Collider2D>())
        if (c->isLive()) c->Rebuild();
}

void Rigidbody2D::OnDisable() {
    if (!m_body || !m_world) return;
    // Must be read before the body is destroyed; the next OnEnable starts from these values.
    m_velocity = velocity();
    m_angularVelocity = angularVelocity();
    std::vector<std::shared_ptr<Collider2D>> attached;
    if (GameObject* go = gameObject())
        for (auto& c : go->GetComponents<Collider2D>())
            if (c->m_rigidbody == this) {
                // DestroyBody frees the fixtures still on the body, so the colliders let go of
                // theirs first.
                c->Detach();
                attached.push_back(c);
            }
    m_world->RemoveBody(*this);
    m_world->world().DestroyBody(m_body);
    m_body = nullptr;
    // Colliders that stay on go back to being static.
    for (auto& c : attached)
        if (c->isLive()) c->Rebuild();
}

// Pushes every setting at once and can be repeated. The mass comes last because a changed type or
// fixed rotation makes Box2D recompute it from the shapes.
void Rigidbody2D::ApplySettings() {
    if (!m_body) return;
    m_body->SetType(ToBox2D(m_type));
    m_body->SetGravityScale(m_gravityScale);
    m_body->SetLinearDamping(m_drag);
    m_body->SetAngularDamping(m_angularDrag);
    m_body->SetFixedRotation(m_freezeRotation);
    if (m_body->IsEnabled() != m_simulated) m_body->SetEnabled(m_simulated);
    if (m_type != RigidbodyType2D::Dynamic) return;
    // The mass is the component's, not the shapes' density: scale what the shapes give.
    m_body->ResetMassData();
    b2MassData md;
    m_body->GetMassData(&md);
    if (md.mass > 0 && m_body->GetFixtureList()) {
        // Inertia is scaled along with mass to keep the shape's mass distribution: shapes giving
        // mass 4 and inertia 2, with m_mass at 1, yield a ratio of 0.25 and inertia 0.5. A body
        // without fixtures is skipped, as there is nothing to scale.
        float ratio = m_mass / md.mass;
        md.mass = m_mass;
        md.I *= ratio;
        m_body->SetMassData(&md);
    }
}

void Rigidbody2D::setBodyType(RigidbodyType2D t) {
    m_type = t;
    ApplySettings();
}

float Rigidbody2D::mass() const {
    return m_mass;
}

void Rigidbody2D::setMass(float m) {
    // Written as !(m > 0) so that NaN, which fails every comparison, is refused as well.
    if (!(m > 0) || !std::isfinite(m)) {
        if (m_world) m_world->Warn(*this, "mass must be a positive number; kept as it was");
        return;
    }
    m_mass = m;
    ApplySettings();
}

void Rigidbody2D::setGravityScale(float g) {
    if (!std::isfinite(g)) return;
    m_gravityScale = g;
    ApplySettings();
}

void Rigidbody2D::setDrag(float d) {
    if (!(d >= 0) || !std::isfinite(d)) return;
    m_drag = d;
    ApplySettings();
}

void Rigidbody2D::setAngularDrag(float d) {
    if (!(d >= 0) || !std::isfinite(d)) return;
    m_angularDrag = d;
    ApplySettings();
}

void Rigidbody2D::setSimulated(bool on) {
    m_simulated = on;
    ApplySettings();
}

void Rigidbody2D::setFreezeRotation(bool on) {
    m_freezeRotation = on;
    ApplySettings();
}

Vector2 Rigidbody2D::velocity() const {
    if (!m_body) return m_velocity;
    b2Vec2 v = m_body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vector2 v) {
    if (!Finite(v, "velocity")) return;
    m_velocity = v;
    if (m_body) {
        m_body->SetLinearVelocity({v.x, v.y});
        // Setting a velocity wakes a body in Box2D only when it is not zero, so the wake is asked
        // for explicitly.
        m_body->SetAwake(true);
    }
}

float Rigidbody2D::angularVelocity() const {
    return m_body ? m_body->GetAngularVelocity() * kRadToDeg : m_angularVelocity;
}

void Rigidbody2D::setAngularVelocity(float deg) {
    if (!std::isfinite(deg)) return;
    m_angularVelocity = deg;
    if (m_body) m_body->SetAngularVelocity(deg / kRadToDeg);
}

Vector2 Rigidbody2D::position() const {
    if (!m_body) return {m_syncedPos.x, m_syncedPos.y};
    b2Vec2 p = m_body->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    return m_body ? m_body->GetAngle() * kRadToDeg : 0;
}

// Without a body the call is dropped, not stored. A force acts over the next step, an impulse at
// once: on mass 2, force 10 over 0.02 s adds 0.1 to the speed, impulse 10 adds 5.
void Rigidbody2D::AddForce(Vector2 f, ForceMode2D mode) {
    if (!Finite(f, "force") || !m_body) return;
    if (mode == ForceMode2D::Impulse)
        m_body->ApplyLinearImpulseToCenter({f.x, f.y}, true);
    else
        m_body->ApplyForceToCenter({f.x, f.y}, true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!std::isfinite(torque) || !m_body) return;
    if (mode == ForceMode2D::Impulse)
        m_body->ApplyAngularImpulse(torque, true);
    else
        m_body->ApplyTorque(torque, true);
}

// Only notes the target for the world's step to pick up; a second call before then replaces the
// first.
void Rigidbody2D::MovePosition(Vector2 p) {
    if (!Finite(p, "MovePosition target")) return;
    m_movePos = p;
    m_hasMove = true;
}

}  // namespace lumora::engine
