#include "engine/core/Object.h"
#include "engine/reflect/ClassBuilder.h"

namespace lumora::engine {

void RegisterObjectClasses() {
    ClassRegistrar<Object> reg{"Object", [](auto& c) {
                                   c.Method("GetInstanceID", &Object::GetInstanceID);
                                   c.Property("name", &Object::name, &Object::setName);
                               }};
}

}  // namespace lumora::engine
