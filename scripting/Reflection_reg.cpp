// The reflection bridge's script surface: every argument is taken as it comes, so that no wrong
// kind fails in the binding before the bridge can log it and answer nil.
#include "engine/reflect/ClassBuilder.h"
#include "scripting/ReflectionHelper.h"

namespace lumora {

using engine::Value;

// Run from RegisterScriptingLayer, whose call_once keeps it to one registration. Operations whose
// last argument may be left out are registered twice under one name, and the shorter form passes
// an empty Value in its place.
void RegisterReflectionClasses() {
    using R = ReflectionHelper;
    engine::ClassRegistrar<R> reg{
        "ReflectionHelper", [](auto& c) {
            c.Static().Doc(
                "Reaches classes and members by name; failures are logged, never raised");
            c.StaticMethod("AddUIEventListener", &R::AddUIEventListener)
                .Doc(
                    "Calls luafunc(obj[, value]) on each raise of a component's event; reType "
                    "\"float\", \"string\", \"bool\" or anything else for none",
                    {"obj", "componentName", "eventName", "luafunc", "reType"});
            // The empty Value is not text, so the bridge looks for no value kind and accepts only
            // an event known to pass nothing.
            c.StaticMethod("AddUIEventListener",
                           [](engine::Engine& eng, const Value& o, const Value& n, const Value& ev,
                              const Value& f) { R::AddUIEventListener(eng, o, n, ev, f, Value()); })
                .Doc("The same for an event without a value",
                     {"obj", "componentName", "eventName", "luafunc"});
            c.StaticMethod("AddComponent", &R::AddComponent)
                .Doc("Adds a component of the named class; nil on failure",
                     {"obj", "componentName"});
            // The arguments travel as one list, even a single one: for a method with one parameter
            // a bare 5 is refused, while a list holding 5 is accepted.
            c.StaticMethod("UseMethod", &R::UseMethod)
                .Doc("Calls a method by name with a list of arguments; its result or nil",
                     {"obj", "methodName", "value"});
            // Fits only methods without parameters; for others the bridge sees nil and logs
            // TargetParameterCount.
            c.StaticMethod("UseMethod", [](engine::Engine& e, const Value& o, const Value& m) {
                 return R::UseMethod(e, o, m, Value());
             }).Doc("Calls a method without arguments; its result or nil", {"obj", "methodName"});
            c.StaticMethod("UseStaticMethod", &R::UseStaticMethod)
                .Doc("Calls a class's static method by name with a list of arguments",
                     {"objName", "methodName", "value"});
            c.StaticMethod("UseStaticMethod", [](engine::Engine& e, const Value& o,
                                                 const Value& m) {
                 return R::UseStaticMethod(e, o, m, Value());
             }).Doc("Calls a class's static method without arguments", {"objName", "methodName"});
            // Returns nothing, so a script learns of a failed write from the log alone.
            c.StaticMethod("SetField", &R::SetField)
                .Doc("Converts the value to the field's type and stores it",
                     {"obj", "fieldName", "value"});
            // Reaches members registered as fields; a name registered as another kind of property
            // is logged as MissingField.
            c.StaticMethod("GetField", &R::GetField)
                .Doc("A field's value, or nil", {"obj", "fieldName"});
            c.StaticMethod("CreateInstance", &R::CreateInstance)
                .Doc("A new object of the named class, or nil", {"className"});
        }};
}

}  // namespace lumora
