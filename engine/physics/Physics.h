#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/FramePhase.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btRigidBody;
class btSequentialImpulseConstraintSolver;

namespace lumora::engine {

class Component;
class Engine;

// The 3D world of one Engine (engine.physics()): steps Bullet in every fixed step, keeps bodies
// and transforms in line and turns touching pairs into contact messages after the step.
class Physics {
public:
    explicit Physics(Engine& engine);
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    Engine& engine() const { return m_engine; }
    btDiscreteDynamicsWorld& world() { return *m_world; }

    Vector3 gravity() const;
    void setGravity(Vector3 g);

    // Closest hit along the ray (maxDistance < 0: unbounded), on a layer in the mask.
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = -1,
                 int layerMask = -1) const;
    // Every hit, nearest first.
    std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = -1,
                                       int layerMask = -1) const;

    void Simulate(float dt);

    size_t bodyCount() const { return m_bodies.size() + m_statics.size(); }
    size_t contactPairCount() const { return m_pairs.size(); }

    // Called by the components. Dynamic bodies meet everything; kinematic bodies meet static
    // ones too, so that a moved trigger sees the scenery.
    void AddBody(btRigidBody& body, Rigidbody* rb, Collider* alone);
    void RemoveBody(btRigidBody& body, Rigidbody* rb, Collider* alone);
    void ForgetCollider(const Collider& c);
    void Warn(const Component& who, const std::string& text) const;
    static Collider* ColliderOf(const btCollisionObject* o, int childIndex);

private:
    struct Pair {
        std::weak_ptr<Collider> a, b;
        const Collider* rawA;
        const Collider* rawB;
        bool trigger = false;
        uint32_t seen = 0;  // the step that last found them touching
        bool fresh = true;
        Vector3 relativeVelocity;
        std::vector<ContactPoint> contacts;  // normals from a towards b
    };
    enum class Phase { Enter, Stay, Exit };
    struct Delivery {
        Phase phase;
        bool trigger;
        std::weak_ptr<Collider> a, b;
        Vector3 relativeVelocity;
        std::vector<ContactPoint> contacts;
    };

    void SyncIn();
    void SyncOut();
    void FindPairs();
    void Deliver(const Delivery& d);
    void DeliverTo(Collider& self, Collider& other, const Delivery& d, bool flip);

    Engine& m_engine;
    std::unique_ptr<btDefaultCollisionConfiguration> m_config;
    std::unique_ptr<btCollisionDispatcher> m_dispatcher;
    std::unique_ptr<btBroadphaseInterface> m_broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_solver;
    std::unique_ptr<btDiscreteDynamicsWorld> m_world;
    FrameHookId m_hook = 0;
    std::vector<Rigidbody*> m_bodies;
    std::vector<Collider*> m_statics;
    std::unordered_map<uint64_t, Pair> m_pairs;
    std::vector<Delivery> m_deliveries;
    std::vector<std::shared_ptr<Component>> m_receivers;
    Collision m_collision;
    uint32_t m_step = 0;
    bool m_stepping = false;
};

}  // namespace lumora::engine
