/*
 * Gives scripts the destroy, keep-on-load and instantiate functions as static methods of Object.
 * Optional C++ arguments become separate overloads, one for each argument count. The lambdas take
 * pointers and check for null wherever the C++ function needs a reference.
 */
#include "engine/reflect/ClassBuilder.h"
#include "engine/scene/Destroy.h"

namespace lumora::engine {

// The static object functions scripts reach as Object.Destroy, Object.Instantiate, ...

void RegisterDestroyClasses() {
    ClassRegistrar<Object> statics{
        "Object", [](auto& c) {
            // The engine is not among the documented script arguments. Passing it on lets an asset
            // that belongs to no scene go through the engine instead of being marked destroyed at
            // once.
            c.StaticMethod("Destroy", [](Engine& e, Object* o) {
                 Destroy(e, o);
             }).Doc("Destroys an object or component at the end of the frame", {"obj"});
            c.StaticMethod("Destroy", [](Engine& e, Object* o, float delay) {
                 Destroy(e, o, delay);
             }).Doc("Destroys an object or component after a delay in seconds", {"obj", "delay"});
            c.StaticMethod("DestroyImmediate", [](Engine& e, Object* o) {
                 DestroyImmediate(e, o);
             }).Doc("Destroys an object or component at once", {"obj"});
            // Null or an object of another kind matches neither cast and does nothing; a detached
            // component passes null on, which DontDestroyOnLoad ignores.
            c.StaticMethod("DontDestroyOnLoad", [](Object* o) {
                 if (auto* g = dynamic_cast<GameObject*>(o))
                     DontDestroyOnLoad(g);
                 else if (auto* comp = dynamic_cast<Component*>(o))
                     DontDestroyOnLoad(comp->gameObject());
             }).Doc("Keeps the object (or a component's object) when the scene changes", {"obj"});
            c.StaticMethod("Instantiate", [](GameObject* g) {
                 return g ? Instantiate(*g) : nullptr;
             }).Doc("A copy of an object with all its components and children", {"original"});
            // A null parent makes the copy a root of the active scene.
            c.StaticMethod("Instantiate", [](GameObject* g, Transform* parent) {
                 return g ? Instantiate(*g, parent) : nullptr;
             }).Doc("A copy of an object placed under a parent", {"original", "parent"});
            // The flag matters only with a usable parent; a copy placed as a root keeps its local
            // values.
            c.StaticMethod("Instantiate",
                           [](GameObject* g, Transform* parent, bool worldSpace) {
                               return g ? Instantiate(*g, parent, worldSpace) : nullptr;
                           })
                .Doc(
                    "A copy of an object placed under a parent, keeping its world position when "
                    "worldSpace is true",
                    {"original", "parent", "worldSpace"});
        }};
}

}  // namespace lumora::engine
