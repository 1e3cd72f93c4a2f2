/*
 * Runs the Bullet world in the engine's fixed step. Simulate copies transforms that were moved
 * from outside into the bodies, steps, writes the results back, then compares the touching pairs
 * with those of earlier steps and queues enter, stay and exit messages. m_pairs carries the
 * contact state from step to step, and the m_step stamp tells a pair that still touches from one
 * that has parted. Rigidbodies and lone colliders are listed in m_bodies and m_statics, where each
 * entry knows its own index through m_slot.
 */
#include "engine/physics/Physics.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace lumora::engine {

namespace {
constexpr int kBodyOwner = 1, kColliderOwner = 2;
constexpr int kKinematicGroup = btBroadphaseProxy::KinematicFilter;

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
btTransform ToBullet(Vector3 p, Quaternion q) {
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z));
}
// Sorting the ids gives one key for both orders: 7 with 3 and 3 with 7 both put 3 in the upper
// half and 7 in the lower.
uint64_t Key(const Collider* a, const Collider* b) {
    auto ia = static_cast<uint32_t>(a->GetInstanceID());
    auto ib = static_cast<uint32_t>(b->GetInstanceID());
    if (ia > ib) std::swap(ia, ib);
    return (static_cast<uint64_t>(ia) << 32) | ib;
}
}  // namespace

// The world keeps raw pointers to the four parts passed to it. They are declared before m_world,
// so they are built earlier and destroyed later.
Physics::Physics(Engine& engine)
    : m_engine(engine),
      m_config(std::make_unique<btDefaultCollisionConfiguration>()),
      m_dispatcher(std::make_unique<btCollisionDispatcher>(m_config.get())),
      m_broadphase(std::make_unique<btDbvtBroadphase>()),
      m_solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      m_world(std::make_unique<btDiscreteDynamicsWorld>(m_dispatcher.get(), m_broadphase.get(),
                                                        m_solver.get(), m_config.get())) {
    m_world->setGravity({0, -9.81f, 0});
    m_hook = m_engine.AddFrameHook(FramePhase::FixedUpdate,
                                   [this] { Simulate(m_engine.time().fixedDeltaTime()); });
}

Physics::~Physics() {
    // The hook's lambda holds `this`, so it goes before anything is torn down.
    m_engine.RemoveFrameHook(m_hook);
    // Components that outlive the world (held elsewhere) must not reach it.
    for (Rigidbody* rb : m_bodies) {
        m_world->removeRigidBody(rb->m_body.get());
        rb->m_inWorld = false;
        rb->m_world = nullptr;
    }
    for (Collider* c : m_statics) {
        m_world->removeRigidBody(c->m_ownBody.get());
        c->m_world = nullptr;
    }
}

Vector3 Physics::gravity() const {
    btVector3 g = m_world->getGravity();
    return {g.x(), g.y(), g.z()};
}

void Physics::setGravity(Vector3 g) {
    if (!Finite(g)) {
        m_engine.console().LogError("Physics: gravity must be finite; kept as it was");
        return;
    }
    m_world->setGravity({g.x, g.y, g.z});
}

void Physics::Warn(const Component& who, const std::string& text) const {
    GameObject* go = who.gameObject();
    m_engine.console().LogError(std::string(who.TypeName()) + " on '" +
                                (go ? go->name() : std::string("?")) + "': " + text);
}

// The user index tells which type the user pointer has, so it is tested before each cast. For a
// Rigidbody, `child` indexes m_colliders, which must therefore keep the order of the compound's
// children; an index out of range, such as -1, falls back to the first collider.
Collider* Physics::ColliderOf(const btCollisionObject* o, int child) {
    if (!o) return nullptr;
    if (o->getUserIndex() == kColliderOwner) return static_cast<Collider*>(o->getUserPointer());
    if (o->getUserIndex() != kBodyOwner) return nullptr;
    auto* rb = static_cast<Rigidbody*>(o->getUserPointer());
    if (rb->m_colliders.empty()) return nullptr;
    if (child < 0 || static_cast<size_t>(child) >= rb->m_colliders.size()) child = 0;
    return rb->m_colliders[static_cast<size_t>(child)];
}

void Physics::AddBody(btRigidBody& body, Rigidbody* rb, Collider* alone) {
    if (rb) {
        body.setUserPointer(rb);
        body.setUserIndex(kBodyOwner);
        // Kinematic bodies need a group of their own: the mask of a lone collider leaves out the
        // static group, so in that group they would not meet the scenery.
        int group = rb->m_isKinematic ? kKinematicGroup : btBroadphaseProxy::DefaultFilter;
        // A mask of 0 matches no group, so a body without colliders touches nothing.
        int mask = rb->m_colliders.empty() ? 0 : btBroadphaseProxy::AllFilter;
        m_world->addRigidBody(&body, group, mask);
        if (rb->m_slot < 0) {
            rb->m_slot = static_cast<int>(m_bodies.size());
            m_bodies.push_back(rb);
        }
    } else {
        body.setUserPointer(alone);
        body.setUserIndex(kColliderOwner);
        m_world->addRigidBody(&body, btBroadphaseProxy::StaticFilter,
                              btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        if (alone->m_slot < 0) {
            alone->m_slot = static_cast<int>(m_statics.size());
            m_statics.push_back(alone);
        }
    }
}

void Physics::RemoveBody(btRigidBody& body, Rigidbody* rb, Collider* alone) {
    m_world->removeRigidBody(&body);
    auto drop = [](auto& list, auto* item) {
        if (item->m_slot < 0) return;
        auto i = static_cast<size_t>(item->m_slot);
        // Removal in constant time: the last entry fills the gap. Taking slot 0 out of three moves
        // entry 2 to slot 0 and leaves two. The item's own slot is cleared last, because when it
        // is itself the last entry the line before has just written to it.
        list[i] = list.back();
        list[i]->m_slot = item->m_slot;
        list.pop_back();
        item->m_slot = -1;
    };
    if (rb) drop(m_bodies, rb);
    if (alone) drop(m_statics, alone);
}

// Pairs erased here end without an exit message. If the two still touch after a rebuild, FindPairs
// adds the pair anew and it starts with an enter.
void Physics::ForgetCollider(const Collider& c) {
    for (auto it = m_pairs.begin(); it != m_pairs.end();)
        it = (it->second.rawA == &c || it->second.rawB == &c) ? m_pairs.erase(it) : std::next(it);
}

void Physics::SyncIn() {
    for (Rigidbody* rb : m_bodies) {
        Transform* t = rb->transform();
        if (!rb->m_body || !t) continue;
        Vector3 p = t->position();
        Quaternion q = t->rotation();
        if (!Finite(p)) {
            Warn(*rb, "the object's position is not finite; it is put back where the body is");
            t->setPosition(rb->m_syncedPos);
            continue;
        }
        // Exact comparison is enough, since the synced values were read from this same transform.
        // Equal means nobody moved it since, and writing it back would wake a sleeping body for
        // nothing.
        if (p == rb->m_syncedPos && q == rb->m_syncedRot) continue;
        btTransform x = ToBullet(p, q);
        rb->m_body->setWorldTransform(x);
        // The motion state must agree with the body: SyncOut reads it, and Bullet takes a
        // kinematic body's position from it.
        rb->m_body->getMotionState()->setWorldTransform(x);
        rb->m_body->activate(true);
        m_world->updateSingleAabb(rb->m_body.get());
        rb->m_syncedPos = p;
        rb->m_syncedRot = q;
    }
    for (Collider* c : m_statics) {
        Transform* t = c->transform();
        if (!c->m_ownBody || !t) continue;
        Vector3 p = t->position();
        Quaternion q = t->rotation();
        if (!Finite(p) || (p == c->m_syncedPos && q == c->m_syncedRot)) continue;
        c->m_ownBody->setWorldTransform(ToBullet(p, q));
        m_world->updateSingleAabb(c->m_ownBody.get());
        c->m_syncedPos = p;
        c->m_syncedRot = q;
    }
}

void Physics::SyncOut() {
    for (Rigidbody* rb : m_bodies) {
        btRigidBody* b = rb->m_body.get();
        // A kinematic body follows its transform, not the reverse, and a sleeping body has not
        // moved.
        if (!b || rb->m_isKinematic || !b->isActive()) continue;
        Transform* t = rb->transform();
        btTransform x;
        b->getMotionState()->getWorldTransform(x);
        btVector3 o = x.getOrigin();
        btQuaternion q = x.getRotation();
        t->setPosition({o.x(), o.y(), o.z()});
        t->setRotation(Quaternion{q.x(), q.y(), q.z(), q.w()});
        // Read back from the transform instead of from Bullet: any rounding on the way through
        // setPosition or setRotation would otherwise look like an outside move to SyncIn.
        rb->m_syncedPos = t->position();
        rb->m_syncedRot = t->rotation();
    }
}

void Physics::FindPairs() {
    ++m_step;
    int n = m_dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = m_dispatcher->getManifoldByIndexInternal(i);
        // Bullet keeps a manifold while the bounding boxes overlap, even with no contact in it.
        if (m->getNumContacts() == 0) continue;
        const btManifoldPoint& first = m->getContactPoint(0);
        Collider* a = ColliderOf(m->getBody0(), first.m_index0);
        Collider* b = ColliderOf(m->getBody1(), first.m_index1);
        if (!a || !b || a == b) continue;
        bool trigger = a->m_isTrigger || b->m_isTrigger;
        // Two bodies without a dynamic one collide only as triggers.
        const auto* b0 = btRigidBody::upcast(m->getBody0());
        const auto* b1 = btRigidBody::upcast(m->getBody1());
        bool dynamic0 = b0 && !b0->isStaticOrKinematicObject();
        bool dynamic1 = b1 && !b1->isStaticOrKinematicObject();
        if (!trigger && !dynamic0 && !dynamic1) continue;
        // Bullet may list the same two bodies in either order, so the ids decide which is a. b0
        // and b1 are not swapped along, which is why `flipped` is needed again below.
        bool flipped = a->GetInstanceID() > b->GetInstanceID();
        if (flipped) std::swap(a, b);
        auto [it, added] = m_pairs.try_emplace(Key(a, b));
        Pair& p = it->second;
        if (added) {
            p.a = std::static_pointer_cast<Collider>(a->shared_from_this());
            p.b = std::static_pointer_cast<Collider>(b->shared_from_this());
            // Kept for ForgetCollider, which only compares addresses and so needs no lock.
            p.rawA = a;
            p.rawB = b;
            p.trigger = trigger;
            p.fresh = true;
        } else if (p.seen == m_step) {
            continue;  // a second manifold of the same pair
        }
        p.seen = m_step;
        if (trigger || !added) continue;
        btVector3 v0 = b0 ? b0->getLinearVelocity() : btVector3(0, 0, 0);
        btVector3 v1 = b1 ? b1->getLinearVelocity() : btVector3(0, 0, 0);
        // Either way this is b's velocity minus a's. With a at 5 and b at 2 along x it is -3;
        // DeliverTo hands a -3 and b +3, so each side gets the other's velocity relative to its
        // own.
        btVector3 rv = flipped ? v0 - v1 : v1 - v0;
        p.relativeVelocity = {rv.x(), rv.y(), rv.z()};
        p.contacts.clear();
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& cp = m->getContactPoint(k);
            // Bullet's normal points from body1 to body0; store it from a towards b.
            btVector3 nrm = flipped ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
            btVector3 at = cp.getPositionWorldOnB();
            p.contacts.push_back({{at.x(), at.y(), at.z()}, {nrm.x(), nrm.y(), nrm.z()}});
        }
    }
}

void Physics::Simulate(float dt) {
    if (!(dt > 0) || m_stepping) return;
    SyncIn();
    m_stepping = true;
    // With zero sub-steps Bullet advances once by exactly dt and carries no remainder over.
    m_world->stepSimulation(dt, 0);  // the engine's fixed step is the simulation step
    m_stepping = false;
    SyncOut();
    FindPairs();

    m_deliveries.clear();
    // A pair touching in steps 5 and 6 but not 7 gives Enter, then Stay, then Exit, because in
    // step 7 its stamp is still 6. The exit is queued before the erase, which ends the pair's
    // data.
    for (auto it = m_pairs.begin(); it != m_pairs.end();) {
        Pair& p = it->second;
        if (p.seen != m_step) {
            m_deliveries.push_back({Phase::Exit, p.trigger, p.a, p.b, p.relativeVelocity, {}});
            it = m_pairs.erase(it);
            continue;
        }
        m_deliveries.push_back({p.fresh ? Phase::Enter : Phase::Stay, p.trigger, p.a, p.b,
                                p.relativeVelocity, p.contacts});
        p.fresh = false;
        ++it;
    }
    // A snapshot: callbacks may destroy, disable or move anything.
    for (const Delivery& d : m_deliveries) Deliver(d);
    m_deliveries.clear();
}

void Physics::Deliver(const Delivery& d) {
    auto a = d.a.lock();
    auto b = d.b.lock();
    if (!IsAlive(a) || !IsAlive(b)) return;
    if (d.phase != Phase::Exit && (!a->inSimulation() || !b->inSimulation())) return;
    DeliverTo(*a, *b, d, false);
    // The first side's callbacks may have destroyed or disabled either collider, so both tests run
    // again before the second side is told.
    if (!IsAlive(a) || !IsAlive(b)) return;
    if (d.phase != Phase::Exit && (!a->inSimulation() || !b->inSimulation())) return;
    DeliverTo(*b, *a, d, true);
}

void Physics::DeliverTo(Collider& self, Collider& other, const Delivery& d, bool flip) {
    GameObject* go = self.gameObject();
    if (!go || !go->activeInHierarchy()) return;
    // Callbacks may add or remove components, so the loop runs over a copy whose shared pointers
    // keep each one alive until the clear at the end.
    m_receivers.assign(go->components().begin(), go->components().end());
    if (!d.trigger) {
        m_collision.collider = &other;
        m_collision.rigidbody = other.attachedRigidbody();
        m_collision.relativeVelocity = flip ? -d.relativeVelocity : d.relativeVelocity;
        m_collision.contacts.assign(d.contacts.begin(), d.contacts.end());
        // Receivers expect normals from the other collider towards themselves. Stored ones run
        // from a to b, which already suits b, so only a's are turned round.
        if (!flip)
            for (auto& cp : m_collision.contacts) cp.normal = -cp.normal;
    }
    for (auto& comp : m_receivers) {
        if (!comp->isLive()) continue;
        auto* r = dynamic_cast<ContactReceiver*>(comp.get());
        if (!r) continue;
        try {
            if (d.trigger) {
                if (d.phase == Phase::Enter) r->OnTriggerEnter(&other);
                if (d.phase == Phase::Stay) r->OnTriggerStay(&other);
                if (d.phase == Phase::Exit) r->OnTriggerExit(&other);
            } else {
                if (d.phase == Phase::Enter) r->OnCollisionEnter(m_collision);
                if (d.phase == Phase::Stay) r->OnCollisionStay(m_collision);
                if (d.phase == Phase::Exit) r->OnCollisionExit(m_collision);
            }
        } catch (const std::exception& e) {
            Warn(*comp, std::string("contact callback failed: ") + e.what());
        }
        if (!IsAlive(&other) || !IsAlive(&self)) break;
    }
    m_receivers.clear();
}

}  // namespace lumora::engine
