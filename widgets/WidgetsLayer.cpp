/*
 * Brings up the registration of this layer in one guarded step, however many callers ask for it.
 */
#include "widgets/WidgetsLayer.h"

#include <mutex>

#include "resources/ResourcesLayer.h"
#include "scripting/ScriptingLayer.h"

// Each *_reg.cpp of this layer defines one of these.
namespace lumora {
void RegisterDataGridClasses();
void RegisterNewCarouselImageClasses();
void RegisterUICircularScrollViewClasses();
void RegisterCameraControlClasses();
void RegisterViewComponentsClasses();
void RegisterMeshEffectsClasses();
}  // namespace lumora

namespace lumora {

void RegisterWidgetsLayer() {
    static std::once_flag once;
    // Concurrent callers wait until the first has finished. If a registration throws, the flag
    // stays unset and the next call runs the whole list again.
    std::call_once(once, [] {
        // The lower layers go first, so their classes are registered before the widgets.
        lumora::RegisterScriptingLayer();
        lumora::RegisterResourcesLayer();
        RegisterDataGridClasses();
        RegisterNewCarouselImageClasses();
        RegisterUICircularScrollViewClasses();
        RegisterCameraControlClasses();
        RegisterViewComponentsClasses();
        RegisterMeshEffectsClasses();
    });
}

}  // namespace lumora
