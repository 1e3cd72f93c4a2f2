// The script surface of the lifecycle, collision and animation forwarders.
#include "engine/reflect/ClassBuilder.h"
#include "scripting/AnimationCallLua.h"
#include "scripting/BehaviourHelper.h"
#include "scripting/CollisionHelper.h"

namespace lumora {
namespace {

using namespace engine;
using Fn = std::shared_ptr<ScriptFunction>;

// Registers what both forwarders have in common. The member pointers are taken from C, so it
// compiles only for a class that has every name used here. A new slot needs its own lines here
// before scripts can reach it by name.
template <class C>
void SlotSurface(ClassBuilder<C>& c) {
    c.Constructor();
    c.Method("AddUpdateFunc", &C::AddUpdateFunc);
    c.Method("AddLateUpdateFunc", &C::AddLateUpdateFunc);
    c.Method("AddFixedUpdateFunc", &C::AddFixedUpdateFunc);
    c.Method("AddCollEnterFunc", &C::AddCollEnterFunc);
    c.Method("AddCollStayFunc", &C::AddCollStayFunc);
    c.Method("AddCollExitFunc", &C::AddCollExitFunc);
    c.Method("RemoveUpdateFunc", &C::RemoveUpdateFunc);
    c.Method("RemoveLateUpdateFunc", &C::RemoveLateUpdateFunc);
    c.Method("RemoveFixedUpdateFunc", &C::RemoveFixedUpdateFunc);
    // The three contact removers drop the "Coll" of their Add partners: RemoveEnterFunc empties
    // what AddCollEnterFunc filled.
    c.Method("RemoveEnterFunc", &C::RemoveEnterFunc);
    c.Method("RemoveStayFunc", &C::RemoveStayFunc);
    c.Method("RemoveExitFunc", &C::RemoveExitFunc);
    // Scripts reach CleanUp under the name OnDestroy. A later second run finds the slots already
    // empty and skips them.
    c.Method("OnDestroy", &C::CleanUp);
    // The fields expose the same slots that the Add and Remove methods work on.
    c.Field("updateFunc", &C::updateFunc);
    c.Field("lateUpdateFunc", &C::lateUpdateFunc);
    c.Field("fixedUpdateFunc", &C::fixedUpdateFunc);
    c.Field("collEnterFunc", &C::collEnterFunc);
    c.Field("collStayFunc", &C::collStayFunc);
    c.Field("collExitFunc", &C::collExitFunc);
}

}  // namespace

void RegisterForwardersClasses() {
    ClassRegistrar<BehaviourHelper> behaviour{"BehaviourHelper", [](auto& c) {
                                                  c.Base("MonoBehaviour");
                                                  SlotSurface(c);
                                              }};
    ClassRegistrar<CollisionHelper> collision{"CollisionHelper", [](auto& c) {
                                                  // The registered base is View here but MonoBehaviour
                                                  // for BehaviourHelper; the rest of the surface is
                                                  // the same.
                                                  c.Base("View");
                                                  SlotSurface(c);
                                              }};
    // This class has no slots, so it lists its members itself instead of using SlotSurface.
    ClassRegistrar<AnimationCallLua> animation{"AnimationCallLua", [](auto& c) {
                                                   c.Base("MonoBehaviour");
                                                   c.Constructor();
                                                   c.Method("Event", &AnimationCallLua::Event);
                                                   c.Method("EventObj",
                                                            &AnimationCallLua::EventObj);
                                                   // Null until Awake has run.
                                                   c.Field("anim", &AnimationCallLua::anim);
                                               }};
}

}  // namespace lumora
