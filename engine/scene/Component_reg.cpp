/*
 * Describes the component base classes to the script registry: their properties, methods and help
 * texts. Each class names its base by string, giving the chain Object, Component, Behaviour,
 * MonoBehaviour, and only the last is given a constructor here. Most members are lambdas that cope
 * with a detached component, whose game object is null.
 */
#include "engine/reflect/ClassBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"

namespace lumora::engine {

void RegisterComponentClasses() {
    ClassRegistrar<Component> component{
        "Component", [](auto& c) {
            c.Base("Object").Doc("A part attached to a game object, giving it data or behaviour");
            c.Property("gameObject", [](Component& self) {
                 return self.gameObject();
             }).Doc("The object this component is attached to");
            c.Property("transform", [](Component& self) {
                 return self.transform();
             }).Doc("The Transform of the object this component is attached to");
            c.Property(
                 "tag", [](Component& self) { return self.tag(); },
                 [](Component& self, const std::string& t) {
                     // A detached component has no object to hold the tag, so the write is dropped
                     // and the getter keeps returning the shared empty one.
                     if (GameObject* g = self.gameObject()) g->tag = t;
                 })
                .Doc("The tag of the object this component is attached to");
            c.Method("GetComponent", [](Component& self, const std::string& type) {
                 // The string argument selects the lookup by class name rather than the C++
                 // template.
                 return self.GetComponent(type);
             }).Doc("The component of that class on the same object, or nil", {"type"});
            c.Method("CompareTag", [](Component& self, const std::string& t) {
                 return self.tag() == t;
             }).Doc("Whether the object's tag is this one", {"tag"});
            c.Method("SendMessage",
                     [](Component& self, const std::string& m, const std::string& t) {
                         // Gives false while detached without going further;
                         // GameObject::SendMessage itself refuses inactive or destroyed objects.
                         return self.gameObject() && self.gameObject()->SendMessage(m, t);
                     })
                .Doc(
                    "Calls the named method on every component of the object that has it, with one "
                    "text argument; true when one took it",
                    {"method", "value"});
            c.Method("StopAllCoroutines", &Component::StopAllCoroutines)
                .Doc("Stops every routine this component started");
        }};

    ClassRegistrar<Behaviour> behaviour{
        "Behaviour", [](auto& c) {
            c.Base("Component").Doc("A component that can be switched on and off");
            // Script writes go through setEnabled, so the engine is told of a change just as it is
            // for C++ callers.
            c.Property("enabled", &Behaviour::enabled, &Behaviour::setEnabled)
                .Doc("Whether the component runs its updates and callbacks");
            // Has a getter alone, because the value is worked out from the enabled flag, the
            // hierarchy and the destroyed state.
            c.Property("isActiveAndEnabled", &Behaviour::isActiveAndEnabled)
                .Doc("Enabled and on an object active in the hierarchy");
        }};

    ClassRegistrar<MonoBehaviour> mono{
        "MonoBehaviour", [](auto& c) {
            c.Base("Behaviour").Doc("A script-facing component with the engine's update callbacks");
            c.Constructor().Doc("A new behaviour, for AddComponent");
        }};
}

}  // namespace lumora::engine
