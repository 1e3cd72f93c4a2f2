/*
 * Runs the Box2D world from the engine's fixed-update hook. Simulate carries transform changes
 * into the bodies (SyncIn), steps the world, writes the results back (SyncOut) and then delivers
 * contact messages. During the step the listener only records into m_pairs and m_exits, with one
 * pair for two touching colliders however many fixtures meet; afterwards these become Enter, Stay
 * and Exit deliveries. Bodies and static colliders are listed by plain pointer with their index in
 * m_slot, so they must be removed before they die.
 */
#include "engine/physics2d/Physics2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace lumora::engine {

namespace {
// Relies on Collider2D::Rebuild storing the collider's address in the fixture definition.
Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}
bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
float AngleOf(Quaternion q) {
    return q.eulerAngles().z * (b2_pi / 180.f);
}
}  // namespace

// Box2D reports contacts from inside its step; they are only recorded here and delivered by
// Simulate once the world is consistent again.
class Physics2D::Listener : public b2ContactListener {
public:
    explicit Listener(Physics2D& w) : m_w(w) {}

    void BeginContact(b2Contact* contact) override {
        Collider2D* a = ColliderOf(contact->GetFixtureA());
        Collider2D* b = ColliderOf(contact->GetFixtureB());
        if (!a || !b || a == b || !m_w.m_stepping) return;
        auto [it, added] = m_w.m_pairs.try_emplace(Key(a, b));
        Pair& p = it->second;
        // Counts touching fixture pairs. Two colliders that meet at two fixtures go 1, 2 and later
        // 1, 0, and EndContact drops the pair only at 0.
        ++p.fixtures;
        // Later fixture pairs only raise the count; the velocity and contact points come from the
        // first.
        if (!added) return;
        // Pairs are keyed by ordered ids so that a fixture pair reported B-A still finds them.
        if (a->GetInstanceID() > b->GetInstanceID()) std::swap(a, b);
        p.a = std::static_pointer_cast<Collider2D>(a->shared_from_this());
        p.b = std::static_pointer_cast<Collider2D>(b->shared_from_this());
        p.rawA = a;
        p.rawB = b;
        p.fresh = true;
        p.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        // Box2D computes no contact points for sensors, so a trigger pair is complete here.
        if (p.trigger) return;
        b2Body* ba = a->m_fixtures.empty() ? nullptr : a->m_fixtures[0]->GetBody();
        b2Body* bb = b->m_fixtures.empty() ? nullptr : b->m_fixtures[0]->GetBody();
        if (ba && bb) {
            // Velocity of b as seen from a: with a falling at (0, -5) onto a static b this is (0,
            // 5).
            b2Vec2 rv = bb->GetLinearVelocity() - ba->GetLinearVelocity();
            p.relativeVelocity = {rv.x, rv.y};
        }
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        // The manifold's normal points from fixture A to fixture B; store it from a to b.
        bool flipped = ColliderOf(contact->GetFixtureA()) != a;
        b2Vec2 n = flipped ? -wm.normal : wm.normal;
        int count = contact->GetManifold()->pointCount;
        p.contacts.clear();
        for (int i = 0; i < count; ++i)
            p.contacts.push_back({{wm.points[i].x, wm.points[i].y}, {n.x, n.y}});
    }

    void EndContact(b2Contact* contact) override {
        Collider2D* a = ColliderOf(contact->GetFixtureA());
        Collider2D* b = ColliderOf(contact->GetFixtureB());
        if (!a || !b || a == b) return;
        auto it = m_w.m_pairs.find(Key(a, b));
        // ForgetCollider may have erased the pair already, as Detach calls it before destroying
        // the fixtures.
        if (it == m_w.m_pairs.end()) return;
        if (--it->second.fixtures > 0) return;
        // Outside the step a contact ends because a fixture or body went away: no message.
        if (m_w.m_stepping && !it->second.fresh) {
            // A pair that is still fresh has not sent Enter, so a touch that begins and ends
            // within one step sends nothing.
            Pair& p = it->second;
            m_w.m_exits.push_back({Phase::Exit, p.trigger, p.a, p.b, p.relativeVelocity, {}});
        }
        m_w.m_pairs.erase(it);
    }

private:
    Physics2D& m_w;
};

Physics2D::Physics2D(Engine& engine)
    : m_engine(engine),
      m_world(std::make_unique<b2World>(b2Vec2(0, -9.81f))),
      m_listener(std::make_unique<Listener>(*this)) {
    m_world->SetContactListener(m_listener.get());
    m_hook = m_engine.AddFrameHook(FramePhase::FixedUpdate,
                                   [this] { Simulate(m_engine.time().fixedDeltaTime()); });
}

Physics2D::~Physics2D() {
    m_engine.RemoveFrameHook(m_hook);
    m_world->SetContactListener(nullptr);
    // The Box2D bodies die with m_world, so components that outlive this object must not keep
    // pointers to them. With its m_world null, a static collider's later Detach returns at once.
    for (Rigidbody2D* rb : m_bodies) {
        rb->m_body = nullptr;
        rb->m_world = nullptr;
    }
    for (Collider2D* c : m_statics) {
        c->m_ownBody = nullptr;
        c->m_world = nullptr;
    }
}

Vector2 Physics2D::gravity() const {
    b2Vec2 g = m_world->GetGravity();
    return {g.x, g.y};
}

void Physics2D::setGravity(Vector2 g) {
    if (!std::isfinite(g.x) || !std::isfinite(g.y)) {
        m_engine.console().LogError("Physics2D: gravity must be finite; kept as it was");
        return;
    }
    m_world->SetGravity({g.x, g.y});
}

void Physics2D::Warn(const Component& who, const std::string& text) const {
    GameObject* go = who.gameObject();
    m_engine.console().LogError(std::string(who.TypeName()) + " on '" +
                                (go ? go->name() : std::string("?")) + "': " + text);
}

// Gives the same key for either order: ids 7 and 3 put 3 in the high half and 7 in the low half.
uint64_t Physics2D::Key(const Collider2D* a, const Collider2D* b) {
    auto ia = static_cast<uint32_t>(a->GetInstanceID());
    auto ib = static_cast<uint32_t>(b->GetInstanceID());
    if (ia > ib) std::swap(ia, ib);
    return (static_cast<uint64_t>(ia) << 32) | ib;
}

void Physics2D::AddBody(Rigidbody2D& rb) {
    if (rb.m_slot >= 0) return;
    rb.m_slot = static_cast<int>(m_bodies.size());
    m_bodies.push_back(&rb);
}

// Fills the gap with the last entry instead of shifting: with slots 0, 1 and 2 in use, removing
// slot 0 moves the body from slot 2 there. The order of m_bodies is therefore not stable.
void Physics2D::RemoveBody(Rigidbody2D& rb) {
    if (rb.m_slot < 0) return;
    auto i = static_cast<size_t>(rb.m_slot);
    m_bodies[i] = m_bodies.back();
    m_bodies[i]->m_slot = rb.m_slot;
    m_bodies.pop_back();
    // Set last, because when rb is itself the last entry the swap has just written its old slot
    // back.
    rb.m_slot = -1;
}

void Physics2D::AddStatic(Collider2D& c) {
    if (c.m_slot >= 0) return;
    c.m_slot = static_cast<int>(m_statics.size());
    m_statics.push_back(&c);
}

void Physics2D::RemoveStatic(Collider2D& c) {
    if (c.m_slot < 0) return;
    auto i = static_cast<size_t>(c.m_slot);
    m_statics[i] = m_statics.back();
    m_statics[i]->m_slot = c.m_slot;
    m_statics.pop_back();
    c.m_slot = -1;
}

// Drops the collider's pairs without an Exit message.
void Physics2D::ForgetCollider(const Collider2D& c) {
    for (auto it = m_pairs.begin(); it != m_pairs.end();)
        it = (it->second.rawA == &c || it->second.rawB == &c) ? m_pairs.erase(it) : std::next(it);
}

void Physics2D::SyncIn(float dt) {
    for (Rigidbody2D* rb : m_bodies) {
        b2Body* body = rb->m_body;
        Transform* t = rb->transform();
        if (!body || !t) continue;
        Vector3 p = t->position();
        Quaternion q = t->rotation();
        if (!Finite(p)) {
            Warn(*rb, "the object's position is not finite; it is put back where the body is");
            t->setPosition(rb->m_syncedPos);
            // A pending move stays set and is taken up in a later step.
            continue;
        }
        // SyncOut stores what the transform held after its own write, so a difference means
        // something else moved it, and the body is teleported there.
        if (!(p == rb->m_syncedPos) || !(q == rb->m_syncedRot)) {
            body->SetTransform({p.x, p.y}, AngleOf(q));
            body->SetAwake(true);
            rb->m_syncedPos = p;
            rb->m_syncedRot = q;
        }
        if (rb->m_hasMove) {
            rb->m_hasMove = false;
            rb->m_moving = true;
            b2Vec2 v = body->GetLinearVelocity();
            rb->m_velocityBeforeMove = {v.x, v.y};
            b2Vec2 to{rb->m_movePos.x, rb->m_movePos.y};
            // Gives the body the speed that covers the distance in one step, so it meets obstacles
            // on the way instead of jumping: from x = 1 to 1.5 in 0.02 s is 25 units per second.
            // SyncOut puts the old velocity back.
            body->SetLinearVelocity((1.f / dt) * (to - body->GetPosition()));
            body->SetAwake(true);
        }
    }
    for (Collider2D* c : m_statics) {
        Transform* t = c->transform();
        if (!c->m_ownBody || !t) continue;
        Vector3 p = t->position();
        Quaternion q = t->rotation();
        if (!Finite(p)) continue;
        if (!(p == c->m_syncedPos) || !(q == c->m_syncedRot)) {
            c->m_ownBody->SetTransform({p.x, p.y}, AngleOf(q));
            c->m_syncedPos = p;
            c->m_syncedRot = q;
        }
    }
}

void Physics2D::SyncOut() {
    for (Rigidbody2D* rb : m_bodies) {
        b2Body* body = rb->m_body;
        if (!body) continue;
        // Comes before the checks below, so a body that fell asleep during the step gets its
        // velocity back too.
        if (rb->m_moving) {
            rb->m_moving = false;
            body->SetLinearVelocity({rb->m_velocityBeforeMove.x, rb->m_velocityBeforeMove.y});
        }
        if (body->GetType() == b2_staticBody || !body->IsAwake() || !body->IsEnabled()) continue;
        Transform* t = rb->transform();
        b2Vec2 p = body->GetPosition();
        // Box2D has no z, so the depth last seen on the transform is kept.
        t->setPosition({p.x, p.y, rb->m_syncedPos.z});
        t->setRotation(Quaternion::Euler(0, 0, body->GetAngle() * (180.f / b2_pi)));
        // Read back what the transform holds, so rounding is not taken for a script's move.
        rb->m_syncedPos = t->position();
        rb->m_syncedRot = t->rotation();
    }
}

void Physics2D::Simulate(float dt) {
    // SyncIn divides by dt, so zero and NaN must not pass.
    if (!(dt > 0) || m_stepping) return;
    SyncIn(dt);
    m_stepping = true;
    m_world->Step(dt, velocityIterations, positionIterations);
    m_stepping = false;
    SyncOut();

    m_deliveries.clear();
    for (auto& [key, p] : m_pairs) {
        m_deliveries.push_back({p.fresh ? Phase::Enter : Phase::Stay, p.trigger, p.a, p.b,
                                p.relativeVelocity, p.contacts});
        p.fresh = false;
    }
    for (auto& e : m_exits) m_deliveries.push_back(std::move(e));
    m_exits.clear();
    // The list is a snapshot: callbacks may destroy, disable or move anything; each delivery
    // checks that both sides are still there.
    for (const Delivery& d : m_deliveries) Deliver(d);
    m_deliveries.clear();
}

void Physics2D::Deliver(const Delivery& d) {
    auto a = d.a.lock();
    auto b = d.b.lock();
    if (!IsAlive(a) || !IsAlive(b)) return;
    // Enter and Stay are dropped if an earlier callback left a collider without fixtures; an Exit
    // still goes out, since it reports a touch that is already over.
    if (d.phase != Phase::Exit && (!a->inSimulation() || !b->inSimulation())) return;
    DeliverTo(*a, *b, d, false);
    // Callbacks on the first side may have destroyed or disabled either collider.
    if (!IsAlive(a) || !IsAlive(b)) return;
    if (d.phase != Phase::Exit && (!a->inSimulation() || !b->inSimulation())) return;
    DeliverTo(*b, *a, d, true);
}

void Physics2D::DeliverTo(Collider2D& self, Collider2D& other, const Delivery& d, bool flip) {
    GameObject* go = self.gameObject();
    if (!go || !go->activeInHierarchy()) return;
    // A copy, so callbacks can add or remove components while the loop runs.
    m_receivers.assign(go->components().begin(), go->components().end());
    if (!d.trigger) {
        // One shared object is refilled for each delivery, so a receiver that wants to keep the
        // data has to copy it.
        Collision2D& c = m_collision;
        c.collider = &other;
        c.otherCollider = &self;
        c.rigidbody = other.attachedRigidbody();
        c.otherRigidbody = self.attachedRigidbody();
        // Stored as b minus a; the sign change makes it other minus self on both sides.
        c.relativeVelocity = flip ? -d.relativeVelocity : d.relativeVelocity;
        c.contacts.assign(d.contacts.begin(), d.contacts.end());
        // Stored from a to b; each side sees the normal pointing at itself.
        if (!flip)
            for (auto& cp : c.contacts) cp.normal = -cp.normal;
    }
    for (auto& comp : m_receivers) {
        // Checked inside the loop because an earlier callback may have disabled this component.
        if (!comp->isLive()) continue;
        auto* r = dynamic_cast<Contact2DReceiver*>(comp.get());
        if (!r) continue;
        // A receiver that throws a standard exception is logged, and the others still get their
        // message.
        try {
            if (d.trigger) {
                if (d.phase == Phase::Enter) r->OnTriggerEnter2D(&other);
                if (d.phase == Phase::Stay) r->OnTriggerStay2D(&other);
                if (d.phase == Phase::Exit) r->OnTriggerExit2D(&other);
            } else {
                if (d.phase == Phase::Enter) r->OnCollisionEnter2D(m_collision);
                if (d.phase == Phase::Stay) r->OnCollisionStay2D(m_collision);
                if (d.phase == Phase::Exit) r->OnCollisionExit2D(m_collision);
            }
        } catch (const std::exception& e) {
            Warn(*comp, std::string("contact callback failed: ") + e.what());
        }
        if (!IsAlive(&other) || !IsAlive(&self)) break;
    }
    m_receivers.clear();
}

}  // namespace lumora::engine
