/*
 * Runs the registration function of each engine class group exactly once per process, however many
 * threads or higher layers ask for it. RegisterDiagnosticsLayer calls it before registering its
 * own classes, so the engine's names are in place by then.
 */
#include "engine/EngineLayer.h"

#include <mutex>

// Each *_reg.cpp of this layer defines one of these.
namespace lumora::engine {
// These are declared here by hand, so namespace and signature must match the definitions or the
// link fails. A new group needs both a declaration here and a call below.
void RegisterAnimationClasses();
void RegisterApplicationClasses();
void RegisterAssetBundleClasses();
void RegisterAssetBundleCreateRequestClasses();
void RegisterAssetBundleRequestClasses();
void RegisterAssetTypesClasses();
void RegisterAudioClasses();
void RegisterComponentClasses();
void RegisterDebugClasses();
void RegisterDestroyClasses();
void RegisterGameObjectClasses();
void RegisterGraphicsClasses();
void RegisterInputClasses();
void RegisterInputInjectClasses();
void RegisterLayoutClasses();
void RegisterObjectClasses();
void RegisterParticlesClasses();
void RegisterPhysics2DClasses();
void RegisterPhysicsClasses();
void RegisterPlayerPrefsClasses();
void RegisterRenderSettingsClasses();
void RegisterSceneManagerClasses();
void RegisterShadowClasses();
void RegisterTimeClasses();
void RegisterTransformClasses();
void RegisterTransformMathClasses();
void RegisterTweenClasses();
void RegisterUIClasses();
}  // namespace lumora::engine

namespace lumora::engine {

void RegisterEngineLayer() {
    static std::once_flag once;
    // Callers that arrive during the first run wait until it is done, and later ones return at
    // once. If a registration throws, the flag stays unset and the next call starts again from the
    // top of the list. None of these functions may call RegisterEngineLayer, since re-entering the
    // same flag can deadlock.
    std::call_once(once, [] {
        RegisterAnimationClasses();
        RegisterApplicationClasses();
        RegisterAssetBundleClasses();
        RegisterAssetBundleCreateRequestClasses();
        RegisterAssetBundleRequestClasses();
        RegisterAssetTypesClasses();
        RegisterAudioClasses();
        RegisterComponentClasses();
        RegisterDebugClasses();
        RegisterDestroyClasses();
        RegisterGameObjectClasses();
        RegisterGraphicsClasses();
        RegisterInputClasses();
        RegisterInputInjectClasses();
        RegisterLayoutClasses();
        RegisterObjectClasses();
        RegisterParticlesClasses();
        RegisterPhysics2DClasses();
        RegisterPhysicsClasses();
        RegisterPlayerPrefsClasses();
        RegisterRenderSettingsClasses();
        RegisterSceneManagerClasses();
        RegisterShadowClasses();
        RegisterTimeClasses();
        RegisterTransformClasses();
        RegisterTransformMathClasses();
        RegisterTweenClasses();
        RegisterUIClasses();
    });
}

}  // namespace lumora::engine
