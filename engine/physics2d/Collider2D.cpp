/*
 * Turns a collider's settings into Box2D fixtures. Rebuild first calls Detach, then finds a body:
 * the one of a Rigidbody2D on the same object, or a static body made for this collider alone.
 * AddShapes hangs the fixtures on it, and Rebuild collects them in m_fixtures for later removal.
 * Offset, trigger and density changes go through a full Rebuild, while friction and bounciness are
 * written to the fixtures in place.
 */
#include "engine/physics2d/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace lumora::engine {

// Copies the settings only; the copy has no body or fixtures until its own Rebuild.
Collider2D::Collider2D(const Collider2D& o)
    : Behaviour(o),
      m_offset(o.m_offset),
      m_isTrigger(o.m_isTrigger),
      m_density(o.m_density),
      m_friction(o.m_friction),
      m_bounciness(o.m_bounciness) {}

Collider2D::~Collider2D() = default;

void Collider2D::OnEnable() {
    Rebuild();
}

void Collider2D::OnDisable() {
    Detach();
}

void Collider2D::setOffset(Vector2 o) {
    if (!std::isfinite(o.x) || !std::isfinite(o.y)) return;
    m_offset = o;
    Rebuild();
}

void Collider2D::setIsTrigger(bool t) {
    m_isTrigger = t;
    Rebuild();
}

void Collider2D::setDensity(float d) {
    if (!(d >= 0) || !std::isfinite(d)) return;
    m_density = d;
    Rebuild();
}

void Collider2D::setFriction(float f) {
    if (!(f >= 0) || !std::isfinite(f)) return;
    m_friction = f;
    // Changing fixtures in place keeps the current contact pairs, which a Rebuild would drop.
    // Box2D leaves contacts that already exist at their old friction.
    for (b2Fixture* fx : m_fixtures) fx->SetFriction(f);
}

void Collider2D::setBounciness(float b) {
    if (!(b >= 0) || !std::isfinite(b)) return;
    m_bounciness = b;
    for (b2Fixture* fx : m_fixtures) fx->SetRestitution(b);
}

bool Collider2D::OverlapPoint(Vector2 p) const {
    for (b2Fixture* f : m_fixtures)
        if (f->TestPoint({p.x, p.y})) return true;
    return false;
}

void Collider2D::Detach() {
    if (!m_world) return;
    // DestroyFixture reports EndContact at once, so the pairs are dropped first and the listener
    // finds none.
    m_world->ForgetCollider(*this);
    for (b2Fixture* f : m_fixtures) f->GetBody()->DestroyFixture(f);
    m_fixtures.clear();
    if (m_ownBody) {
        m_world->RemoveStatic(*this);
        m_world->world().DestroyBody(m_ownBody);
        m_ownBody = nullptr;
    }
    Rigidbody2D* rb = m_rigidbody;
    m_rigidbody = nullptr;
    if (rb && rb->m_body) rb->ApplySettings();
}

void Collider2D::Rebuild() {
    Detach();
    // Checked after Detach, so a collider that is no longer live ends up without fixtures.
    if (!isLive() || !gameObject()) return;
    m_world = &engine().physics2D();
    Transform* t = transform();
    Vector3 s3 = t->lossyScale();
    Vector2 scale{std::fabs(s3.x), std::fabs(s3.y)};
    auto rb = gameObject()->GetComponent<Rigidbody2D>();
    b2Body* body = nullptr;
    b2Transform local;
    local.Set({m_offset.x * scale.x, m_offset.y * scale.y}, 0);
    if (rb && rb->m_body) {
        body = rb->m_body;
        m_rigidbody = rb.get();
    } else {
        Vector3 p = t->position();
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            m_world->Warn(*this, "the object's position is not finite; the collider is left out");
            return;
        }
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = {p.x, p.y};
        // Box2D wants radians: 90 degrees become about 1.571.
        def.angle = t->rotation().eulerAngles().z * (b2_pi / 180.f);
        m_ownBody = m_world->world().CreateBody(&def);
        m_syncedPos = p;
        m_syncedRot = t->rotation();
        m_world->AddStatic(*this);
        body = m_ownBody;
    }
    b2FixtureDef def;
    def.density = m_density;
    def.friction = m_friction;
    def.restitution = m_bounciness;
    def.isSensor = m_isTrigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    std::string why;
    bool ok = std::isfinite(scale.x) && std::isfinite(scale.y);
    if (!ok) why = "the object's scale is not finite";
    if (ok) ok = AddShapes(*body, local, scale, def, why);
    // AddShapes returns only success or failure, so the new fixtures are found on the body by
    // their user data. On a shared body this leaves out those of other colliders.
    for (b2Fixture* f = body->GetFixtureList(); ok && f; f = f->GetNext())
        if (f->GetUserData().pointer == def.userData.pointer &&
            std::find(m_fixtures.begin(), m_fixtures.end(), f) == m_fixtures.end())
            m_fixtures.push_back(f);
    if (!ok) {
        // Reported once per distinct fault; the object keeps simulating without this shape.
        if (why != m_lastError) m_world->Warn(*this, why + "; the collider is left out");
        m_lastError = why;
        Detach();
        return;
    }
    m_lastError.clear();
    // The body's fixtures have changed, so its settings are applied again, as Detach does after
    // removing them.
    if (m_rigidbody) m_rigidbody->ApplySettings();
}

}  // namespace lumora::engine
