/*
 * Describes the physics components and the world to the reflection layer under the names scripts
 * use. Properties go through the C++ getters and setters, so an assignment from a script has the
 * same effects as one from C++, such as a collider rebuild. The Physics entry has no instance; its
 * members receive the Engine and work on that engine's world.
 */
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/ClassBuilder.h"

namespace lumora::engine {

namespace {
Physics* World(Engine& e) {
    return &e.physics();
}
// Reduces a hit to its collider, or null on a miss; point, normal and distance are dropped.
Collider* RayCollider(Engine& e, Vector3 o, Vector3 d, float dist, int mask) {
    RaycastHit hit;
    return e.physics().Raycast(o, d, hit, dist, mask) ? hit.collider : nullptr;
}
}  // namespace

void RegisterPhysicsClasses() {
    // The values are written out because they are not consecutive: 3 and 4 name no mode.
    EnumRegistrar forceMode{
        "ForceMode", {{"Force", 0}, {"Impulse", 1}, {"VelocityChange", 2}, {"Acceleration", 5}}};

    ClassRegistrar<Rigidbody> rb{
        "Rigidbody", [](auto& c) {
            c.Base("Component");
            c.Constructor();
            c.Property("mass", &Rigidbody::mass, &Rigidbody::setMass);
            c.Property("drag", &Rigidbody::drag, &Rigidbody::setDrag);
            c.Property("angularDrag", &Rigidbody::angularDrag, &Rigidbody::setAngularDrag);
            c.Property("useGravity", &Rigidbody::useGravity, &Rigidbody::setUseGravity);
            c.Property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::setIsKinematic);
            c.Property("velocity", &Rigidbody::velocity, &Rigidbody::setVelocity);
            c.Property("angularVelocity", &Rigidbody::angularVelocity,
                       &Rigidbody::setAngularVelocity);
            // Two lambdas give scripts both forms of the call; the shorter one leaves the mode to
            // AddForce itself.
            c.Method("AddForce", [](Rigidbody& r, Vector3 f) { r.AddForce(f); });
            c.Method("AddForce", [](Rigidbody& r, Vector3 f, ForceMode m) { r.AddForce(f, m); });
        }};
    // No constructor is registered: MakeShape is pure virtual, so only the concrete shapes below
    // can be created.
    ClassRegistrar<Collider> collider{
        "Collider", [](auto& c) {
            c.Base("Behaviour");
            c.Property("center", &Collider::center, &Collider::setCenter);
            c.Property("isTrigger", &Collider::isTrigger, &Collider::setIsTrigger);
            // A getter alone makes this read-only. The link changes as the collider is built into
            // a body or detached, not by assignment.
            c.Property("attachedRigidbody", &Collider::attachedRigidbody);
        }};
    ClassRegistrar<BoxCollider> box{"BoxCollider", [](auto& c) {
                                        c.Base("Collider");
                                        c.Constructor();
                                        c.Property("size", &BoxCollider::size,
                                                   &BoxCollider::setSize);
                                    }};
    ClassRegistrar<SphereCollider> sphere{"SphereCollider", [](auto& c) {
                                              c.Base("Collider");
                                              c.Constructor();
                                              c.Property("radius", &SphereCollider::radius,
                                                         &SphereCollider::setRadius);
                                          }};
    // Each of the three setters rebuilds the collider, so a script that sets radius, height and
    // direction in turn causes three rebuilds.
    ClassRegistrar<CapsuleCollider> capsule{
        "CapsuleCollider", [](auto& c) {
            c.Base("Collider");
            c.Constructor();
            c.Property("radius", &CapsuleCollider::radius, &CapsuleCollider::setRadius);
            c.Property("height", &CapsuleCollider::height, &CapsuleCollider::setHeight);
            c.Property("direction", &CapsuleCollider::direction, &CapsuleCollider::setDirection);
        }};

    // Scripts reach the live engine's world; a ray answers the collider it hit (or nil).
    ClassRegistrar<Physics> physics{
        "Physics", [](auto& c) {
            c.Static();
            // The setter goes through Physics::setGravity, so a vector that is not finite logs an
            // error and leaves the old gravity in force.
            c.StaticProperty(
                "gravity",
                [](Engine& eng) { return World(eng) ? World(eng)->gravity() : Vector3{}; },
                [](Engine& eng, Vector3 g) {
                    if (World(eng)) World(eng)->setGravity(g);
                });
            // The three overloads fill in what the script leaves out. A distance of -1 is negative
            // and so becomes MakeRay's upper limit of 1e6, and a mask of -1 admits all 32 layers.
            c.StaticMethod("Raycast", [](Engine& eng, Vector3 o, Vector3 d) {
                return RayCollider(eng, o, d, -1, -1);
            });
            c.StaticMethod("Raycast", [](Engine& eng, Vector3 o, Vector3 d, float dist) {
                return RayCollider(eng, o, d, dist, -1);
            });
            c.StaticMethod("Raycast", [](Engine& eng, Vector3 o, Vector3 d, float dist, int mask) {
                return RayCollider(eng, o, d, dist, mask);
            });
            // Unlike Raycast, this takes distance and mask in every call; -1 for both gives the
            // widest search. The colliders keep the nearest-first order of the hits, so those at
            // distances 2 and 5 come out in that order, and the list is empty when the ray is
            // invalid or meets nothing.
            c.StaticMethod("RaycastAll",
                           [](Engine& eng, Vector3 o, Vector3 d, float dist, int mask) {
                               std::vector<Collider*> out;
                               if (World(eng))
                                   for (auto& h : World(eng)->RaycastAll(o, d, dist, mask))
                                       out.push_back(h.collider);
                               return out;
                           });
        }};
}

}  // namespace lumora::engine
