#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/FramePhase.h"
#include "engine/math/Vector2.h"
#include "engine/physics2d/Collision2D.h"

class b2World;

namespace lumora::engine {

class Component;
class Engine;
class GameObject;

// The 2D world of one Engine (engine.physics2D()): steps Box2D in every fixed step, keeps
// bodies and transforms in line, and delivers contacts once the step is over.
class Physics2D {
public:
    explicit Physics2D(Engine& engine);
    ~Physics2D();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    Engine& engine() const { return m_engine; }
    b2World& world() { return *m_world; }

    Vector2 gravity() const;
    void setGravity(Vector2 g);
    int velocityIterations = 8;
    int positionIterations = 3;

    // The closest collider along the ray (distance < 0 or infinite: unbounded), on a layer in
    // the mask.
    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = -1,
                         int layerMask = -1) const;
    Collider2D* OverlapPoint(Vector2 point, int layerMask = -1) const;
    Collider2D* OverlapCircle(Vector2 point, float radius, int layerMask = -1) const;

    // One step of dt seconds (the engine's fixed step calls it).
    void Simulate(float dt);

    size_t bodyCount() const { return m_bodies.size(); }
    size_t contactPairCount() const { return m_pairs.size(); }

    // Called by the components.
    void AddBody(Rigidbody2D& rb);
    void RemoveBody(Rigidbody2D& rb);
    void AddStatic(Collider2D& c);
    void RemoveStatic(Collider2D& c);
    void ForgetCollider(const Collider2D& c);  // its contacts end without messages
    void Warn(const Component& who, const std::string& text) const;

private:
    class Listener;
    struct Pair {
        std::weak_ptr<Collider2D> a, b;
        Collider2D* rawA;
        Collider2D* rawB;
        int fixtures = 0;  // touching fixture pairs between the two colliders
        bool trigger = false;
        bool fresh = false;  // began in this step
        Vector2 relativeVelocity;
        std::vector<ContactPoint2D> contacts;
    };
    enum class Phase { Enter, Stay, Exit };
    struct Delivery {
        Phase phase;
        bool trigger;
        std::weak_ptr<Collider2D> a, b;
        Vector2 relativeVelocity;
        std::vector<ContactPoint2D> contacts;
    };

    void SyncIn(float dt);
    void SyncOut();
    void Deliver(const Delivery& d);
    void DeliverTo(Collider2D& self, Collider2D& other, const Delivery& d, bool flip);
    static uint64_t Key(const Collider2D* a, const Collider2D* b);

    Engine& m_engine;
    std::unique_ptr<b2World> m_world;
    std::unique_ptr<Listener> m_listener;
    FrameHookId m_hook = 0;
    std::vector<Rigidbody2D*> m_bodies;
    std::vector<Collider2D*> m_statics;
    std::unordered_map<uint64_t, Pair> m_pairs;
    std::vector<Delivery> m_deliveries, m_exits;
    std::vector<std::shared_ptr<Component>> m_receivers;
    Collision2D m_collision;
    bool m_stepping = false;
};

}  // namespace lumora::engine
