/*
 * Describes Object to the reflection layer, with the id as a method and the name as a property
 * that can be read and written.
 */
#include "engine/core/Object.h"
#include "engine/reflect/ClassBuilder.h"

namespace lumora::engine {

void RegisterObjectClasses() {
    ClassRegistrar<Object> reg{
        "Object", [](auto& c) {
            c.Doc("Base of everything the engine names: objects, components and assets");
            c.Method("GetInstanceID", &Object::GetInstanceID)
                .Doc("A number unique to this object for the run");
            // Both accessors are virtual, so an override in a subclass also answers here.
            c.Property("name", &Object::name, &Object::setName)
                .Doc("The object's name (on a component, its object's name)");
        }};
}

}  // namespace lumora::engine
