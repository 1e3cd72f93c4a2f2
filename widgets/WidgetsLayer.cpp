#include "widgets/WidgetsLayer.h"

#include <mutex>

#include "resources/ResourcesLayer.h"
#include "scripting/ScriptingLayer.h"

// Each *_reg.cpp of this layer defines one of these.
namespace lumora {
void RegisterMeshEffectsClasses();
}  // namespace lumora

namespace lumora {

void RegisterWidgetsLayer() {
    static std::once_flag once;
    std::call_once(once, [] {
        lumora::RegisterScriptingLayer();
        lumora::RegisterResourcesLayer();
        RegisterMeshEffectsClasses();
    });
}

}  // namespace lumora
