/*
 * Makes GameObject usable by name through the reflection registry, so that scripts can create
 * objects, read their state and reach their components. Constructing the registrar runs one lambda
 * that describes the class, and each entry ties a name to a member pointer or a small adapter.
 * Adapters that need the engine take it as their first parameter, and it is left out of the
 * documented arguments. The real work stays in GameObject and Engine.
 */
#include "engine/core/Engine.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace lumora::engine {

void RegisterGameObjectClasses() {
    ClassRegistrar<GameObject> reg{
        "GameObject", [](auto& c) {
            c.Base("Object").Doc("An object in the scene: a name, a Transform and its components");
            // Create puts the object in the active scene and wakes it at once, so it is already
            // live when the caller receives it.
            c.Factory([](Engine& e) {
                 return GameObject::Create("GameObject", e);
             }).Doc("A new empty object named \"GameObject\" in the current scene");
            c.Factory([](Engine& e, const std::string& n) {
                 return GameObject::Create(n, e);
             }).Doc("A new empty object with this name in the current scene", {"name"});
            // Only a getter is given for both active flags; a change has to go through SetActive.
            c.Property("activeSelf", &GameObject::activeSelf)
                .Doc("Whether the object itself is set active");
            c.Property("activeInHierarchy", &GameObject::activeInHierarchy)
                .Doc("Whether the object and every parent are active");
            c.Method("SetActive", &GameObject::SetActive)
                .Doc("Shows or hides the object and its children", {"value"});
            c.Field("layer", &GameObject::layer).Doc("The object's layer number");
            c.Field("tag", &GameObject::tag).Doc("The object's tag");
            c.Method("CompareTag", &GameObject::CompareTag)
                .Doc("Whether the object's tag is this one", {"tag"});
            c.Property("transform", [](GameObject& g) {
                 return g.transform();
             }).Doc("The object's Transform");
            // The lambda selects the class-name overload, since AddComponent is also a template.
            // An unknown class name yields null.
            c.Method("AddComponent", [](GameObject& g, const std::string& type) {
                 return g.AddComponent(type);
             }).Doc("Adds a component of the named class and returns it", {"type"});
            c.Method("GetComponent", [](GameObject& g, const std::string& type) {
                 return g.GetComponent(type);
             }).Doc("The component of the named class on this object, or nil", {"type"});
            c.Method("SendMessage", [](GameObject& g, const std::string& m,
                                       const std::string& t) { return g.SendMessage(m, t); })
                .Doc(
                    "Calls the named method on every component that has it, with one text "
                    "argument; true when one took it",
                    {"method", "value"});
            // The shorter form passes an empty text to the same call, so both forms share one
            // dispatch and one meaning of the result.
            c.Method("SendMessage",
                     [](GameObject& g, const std::string& m) { return g.SendMessage(m, ""); })
                .Doc("Calls the named method on every component that has it; true when one took it",
                     {"method"});
            c.StaticMethod("Find", [](Engine& e, const std::string& name) {
                 return e.FindGameObject(name);
             }).Doc("The active object with this name or path in the scene, or nil", {"name"});
        }};
}

}  // namespace lumora::engine
