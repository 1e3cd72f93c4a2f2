#include "engine/reflect/ClassBuilder.h"
#include "engine/scene/Destroy.h"

namespace lumora::engine {
namespace {

// The static object functions scripts reach as Object.Destroy, Object.Instantiate, ...

}  // namespace

void RegisterDestroyClasses() {
    ClassRegistrar<Object> statics{
        "Object", [](auto& c) {
            c.StaticMethod("Destroy", [](Object* o) { Destroy(o); });
            c.StaticMethod("Destroy", [](Object* o, float delay) { Destroy(o, delay); });
            c.StaticMethod("DestroyImmediate", [](Object* o) { DestroyImmediate(o); });
            c.StaticMethod("DontDestroyOnLoad", [](Object* o) {
                if (auto* g = dynamic_cast<GameObject*>(o))
                    DontDestroyOnLoad(g);
                else if (auto* comp = dynamic_cast<Component*>(o))
                    DontDestroyOnLoad(comp->gameObject());
            });
            c.StaticMethod("Instantiate",
                           [](GameObject* g) { return g ? Instantiate(*g) : nullptr; });
            c.StaticMethod("Instantiate", [](GameObject* g, Transform* parent) {
                return g ? Instantiate(*g, parent) : nullptr;
            });
            c.StaticMethod("Instantiate", [](GameObject* g, Transform* parent, bool worldSpace) {
                return g ? Instantiate(*g, parent, worldSpace) : nullptr;
            });
        }};
}

}  // namespace lumora::engine
