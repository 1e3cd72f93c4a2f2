#include "engine/EngineLayer.h"

#include <mutex>

// Each *_reg.cpp of this layer defines one of these.
namespace lumora::engine {
void RegisterApplicationClasses();
void RegisterAssetBundleClasses();
void RegisterAssetTypesClasses();
void RegisterComponentClasses();
void RegisterDebugClasses();
void RegisterDestroyClasses();
void RegisterGameObjectClasses();
void RegisterInputClasses();
void RegisterInputInjectClasses();
void RegisterLayoutClasses();
void RegisterObjectClasses();
void RegisterPlayerPrefsClasses();
void RegisterSceneManagerClasses();
void RegisterTimeClasses();
void RegisterTransformClasses();
void RegisterTransformMathClasses();
void RegisterUIClasses();
}  // namespace lumora::engine

namespace lumora::engine {

void RegisterEngineLayer() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterApplicationClasses();
        RegisterAssetBundleClasses();
        RegisterAssetTypesClasses();
        RegisterComponentClasses();
        RegisterDebugClasses();
        RegisterDestroyClasses();
        RegisterGameObjectClasses();
        RegisterInputClasses();
        RegisterInputInjectClasses();
        RegisterLayoutClasses();
        RegisterObjectClasses();
        RegisterPlayerPrefsClasses();
        RegisterSceneManagerClasses();
        RegisterTimeClasses();
        RegisterTransformClasses();
        RegisterTransformMathClasses();
        RegisterUIClasses();
    });
}

}  // namespace lumora::engine
