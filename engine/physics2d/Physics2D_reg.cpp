/*
 * Describes the 2D physics classes to the reflection layer under the names scripts use. Each
 * registrar takes a class name and a lambda that lists the base, constructor, properties and
 * methods; the two enums come first, then the body, the colliders and the static Physics2D entry
 * points. Property accesses go through the C++ getters and setters, so the checks made there hold
 * for scripts too. The Physics2D lambdas receive the Engine and look up its world on each call, so
 * no world is captured at registration.
 */
#include "engine/core/Engine.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/reflect/ClassBuilder.h"

namespace lumora::engine {

namespace {
Physics2D* World(Engine& e) {
    return &e.physics2D();
}
}  // namespace

void RegisterPhysics2DClasses() {
    // The numbers repeat the enum values in Rigidbody2D.h and must change together with them, or a
    // script's Kinematic would arrive as another type.
    EnumRegistrar bodyType{"RigidbodyType2D", {{"Dynamic", 0}, {"Kinematic", 1}, {"Static", 2}}};
    EnumRegistrar forceMode{"ForceMode2D", {{"Force", 0}, {"Impulse", 1}}};

    ClassRegistrar<Rigidbody2D> rb{
        "Rigidbody2D", [](auto& c) {
            c.Base("Component");
            c.Constructor();
            c.Property("bodyType", &Rigidbody2D::bodyType, &Rigidbody2D::setBodyType);
            // A second view of bodyType, not a separate flag: setting it to false selects Dynamic,
            // even for a body that was Static before.
            c.Property("isKinematic", &Rigidbody2D::isKinematic, &Rigidbody2D::setIsKinematic);
            c.Property("mass", &Rigidbody2D::mass, &Rigidbody2D::setMass);
            c.Property("gravityScale", &Rigidbody2D::gravityScale, &Rigidbody2D::setGravityScale);
            c.Property("drag", &Rigidbody2D::drag, &Rigidbody2D::setDrag);
            c.Property("angularDrag", &Rigidbody2D::angularDrag, &Rigidbody2D::setAngularDrag);
            // While a body exists this reads Box2D's current velocity; otherwise it reads the
            // stored value that the next OnEnable starts the body with.
            c.Property("velocity", &Rigidbody2D::velocity, &Rigidbody2D::setVelocity);
            c.Property("angularVelocity", &Rigidbody2D::angularVelocity,
                       &Rigidbody2D::setAngularVelocity);
            c.Property("simulated", &Rigidbody2D::simulated, &Rigidbody2D::setSimulated);
            c.Property("freezeRotation", &Rigidbody2D::freezeRotation,
                       &Rigidbody2D::setFreezeRotation);
            // Position and rotation are given a getter only; a script moves the body through
            // MovePosition or through the object's transform.
            c.Property("position", &Rigidbody2D::position);
            c.Property("rotation", &Rigidbody2D::rotation);
            // A member pointer does not carry the C++ default argument, so each argument count
            // needs its own lambda: one vector means Force, a vector and a mode chooses between
            // Force and Impulse.
            c.Method("AddForce", [](Rigidbody2D& r, Vector2 f) { r.AddForce(f); });
            c.Method("AddForce",
                     [](Rigidbody2D& r, Vector2 f, ForceMode2D m) { r.AddForce(f, m); });
            // Just the torque is taken here, so the mode is the C++ default, Force.
            c.Method("AddTorque", [](Rigidbody2D& r, float t) { r.AddTorque(t); });
            c.Method("MovePosition", &Rigidbody2D::MovePosition);
        }};

    // The shared collider properties are listed once here, and the four shapes below name this
    // class as their base. Unlike them it lists no constructor, because a shape is needed to make
    // fixtures.
    ClassRegistrar<Collider2D> collider{
        "Collider2D", [](auto& c) {
            c.Base("Behaviour");
            c.Property("offset", &Collider2D::offset, &Collider2D::setOffset);
            c.Property("isTrigger", &Collider2D::isTrigger, &Collider2D::setIsTrigger);
            c.Property("density", &Collider2D::density, &Collider2D::setDensity);
            c.Property("friction", &Collider2D::friction, &Collider2D::setFriction);
            c.Property("bounciness", &Collider2D::bounciness, &Collider2D::setBounciness);
            c.Property("attachedRigidbody", &Collider2D::attachedRigidbody);
            c.Method("OverlapPoint", &Collider2D::OverlapPoint);
        }};
    ClassRegistrar<BoxCollider2D> box{"BoxCollider2D", [](auto& c) {
                                          c.Base("Collider2D");
                                          c.Constructor();
                                          // The setter's value is judged with the object's scale
                                          // in AddShapes: size (2, 1) at scale (3, 1) gives half
                                          // extents of 3 and 0.5.
                                          c.Property("size", &BoxCollider2D::size,
                                                     &BoxCollider2D::setSize);
                                      }};
    ClassRegistrar<CircleCollider2D> circle{"CircleCollider2D", [](auto& c) {
                                                c.Base("Collider2D");
                                                c.Constructor();
                                                c.Property("radius", &CircleCollider2D::radius,
                                                           &CircleCollider2D::setRadius);
                                            }};
    ClassRegistrar<PolygonCollider2D> polygon{"PolygonCollider2D", [](auto& c) {
                                                  c.Base("Collider2D");
                                                  c.Constructor();
                                                  // Count, finite values and area are checked in
                                                  // AddShapes when the fixture is built, not in the
                                                  // setter.
                                                  c.Property("points", &PolygonCollider2D::points,
                                                             &PolygonCollider2D::setPoints);
                                              }};
    ClassRegistrar<EdgeCollider2D> edge{"EdgeCollider2D", [](auto& c) {
                                            c.Base("Collider2D");
                                            c.Constructor();
                                            // These points form an open line: three of them give
                                            // two segments, and nothing joins the last to the
                                            // first.
                                            c.Property("points", &EdgeCollider2D::points,
                                                       &EdgeCollider2D::setPoints);
                                        }};

    // Scripts reach the live engine's world; a ray answers the collider it hit (or nil).
    ClassRegistrar<Physics2D> physics{
        "Physics2D", [](auto& c) {
            c.Static();
            c.StaticProperty(
                "gravity",
                [](Engine& eng) { return World(eng) ? World(eng)->gravity() : Vector2{}; },
                [](Engine& eng, Vector2 g) {
                    if (World(eng)) World(eng)->setGravity(g);
                });
            // Scripts get just the collider; the point, normal and distance of the RaycastHit2D
            // are dropped. Without a distance the C++ default of -1 applies, which Raycast turns
            // into a length of 1e6, and without a mask the default -1 admits layers 0 to 31.
            c.StaticMethod("Raycast", [](Engine& eng, Vector2 o, Vector2 d) -> Collider2D* {
                return World(eng) ? World(eng)->Raycast(o, d).collider : nullptr;
            });
            c.StaticMethod(
                "Raycast", [](Engine& eng, Vector2 o, Vector2 d, float dist) -> Collider2D* {
                    return World(eng) ? World(eng)->Raycast(o, d, dist).collider : nullptr;
                });
            c.StaticMethod(
                "Raycast",
                [](Engine& eng, Vector2 o, Vector2 d, float dist, int mask) -> Collider2D* {
                    return World(eng) ? World(eng)->Raycast(o, d, dist, mask).collider : nullptr;
                });
            // With several colliders over the point, the answer is the first match Box2D reports,
            // so scripts must not rely on which one it is.
            c.StaticMethod("OverlapPoint", [](Engine& eng, Vector2 p) -> Collider2D* {
                return World(eng) ? World(eng)->OverlapPoint(p) : nullptr;
            });
            c.StaticMethod("OverlapPoint", [](Engine& eng, Vector2 p, int mask) -> Collider2D* {
                return World(eng) ? World(eng)->OverlapPoint(p, mask) : nullptr;
            });
            // A radius of 0 is answered as OverlapPoint, and a negative or non-finite one finds
            // nothing.
            c.StaticMethod("OverlapCircle", [](Engine& eng, Vector2 p, float r) -> Collider2D* {
                return World(eng) ? World(eng)->OverlapCircle(p, r) : nullptr;
            });
            c.StaticMethod("OverlapCircle",
                           [](Engine& eng, Vector2 p, float r, int mask) -> Collider2D* {
                               return World(eng) ? World(eng)->OverlapCircle(p, r, mask) : nullptr;
                           });
        }};
}

}  // namespace lumora::engine
