/*
 * Passes each drag phase on as a GlobalListener function name, with the object's instance id as
 * the only argument.
 */
#include "scripting/ButtonDragHandle.h"

#include "core/Util.h"
#include "engine/reflect/Value.h"
#include "engine/scene/GameObject.h"

namespace lumora {

void ButtonDragHandle::Notify(const char* phase) {
    Util::CallMethod(enginePtr(), "GlobalListener", phase,
                     {engine::Value(gameObject()->GetInstanceID())});
}

}  // namespace lumora
