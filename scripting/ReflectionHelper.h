#pragma once

#include <string>

#include "engine/reflect/Value.h"

namespace lumora::engine {
class Engine;
}

namespace lumora {

// Lets scripts reach classes and members that have no binding of their own, by name, through
// the registry: add a component, listen to a control's event, call a method, read and write a
// field, create an object. No failure reaches the script: each is logged as an error (kind,
// message and the script's call trace) and the operation answers nil. The members it reaches
// run for `e`, the engine of the calling script.
class ReflectionHelper {
public:
    static void AddUIEventListener(engine::Engine& e, const engine::Value& obj,
                                   const engine::Value& componentName,
                                   const engine::Value& eventName, const engine::Value& luafunc,
                                   const engine::Value& reType);
    static engine::Value AddComponent(engine::Engine& e, const engine::Value& obj,
                                      const engine::Value& componentName);
    static engine::Value UseMethod(engine::Engine& e, const engine::Value& obj,
                                   const engine::Value& methodName, const engine::Value& value);
    static engine::Value UseStaticMethod(engine::Engine& e, const engine::Value& objName,
                                         const engine::Value& methodName,
                                         const engine::Value& value);
    static void SetField(engine::Engine& e, const engine::Value& obj,
                         const engine::Value& fieldName, const engine::Value& value);
    static engine::Value GetField(engine::Engine& e, const engine::Value& obj,
                                  const engine::Value& fieldName);
    static engine::Value CreateInstance(engine::Engine& e, const engine::Value& className);
};

}  // namespace lumora
