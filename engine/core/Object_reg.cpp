#include "engine/core/Object.h"
#include "engine/reflect/ClassBuilder.h"

namespace lumora::engine {
namespace {

ClassRegistrar<Object> reg{"Object", [](auto& c) {
                               c.Method("GetInstanceID", &Object::GetInstanceID);
                               c.Property("name", &Object::name, &Object::setName);
                           }};

}  // namespace
}  // namespace lumora::engine
