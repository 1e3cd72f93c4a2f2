/*
 * Registers this layer's classes with the reflection registry, a single time per process. The
 * lower layers go first, then each class group of the bridges, and last a reset hook for the
 * static state of EffectPoint.
 */
#include "bridges/BridgesLayer.h"

#include <mutex>

#include "bridges/EffectPoint.h"
#include "core/CoreLayer.h"
#include "core/StaticRecords.h"
#include "luahost/LuaHostLayer.h"

// Each *_reg.cpp of this layer defines one of these.
namespace lumora {
// Declared here instead of in headers, so a new *_reg.cpp needs both a declaration here and a call
// below. A name that differs from its definition shows up only at link time.
void RegisterAdTimingSdkClasses();
void RegisterAndroidPaySDKClasses();
void RegisterAnySDKInitClasses();
void RegisterBravaAbroadSDKClasses();
void RegisterBravaAbroadSDKCallbackClasses();
void RegisterDownProjectClasses();
void RegisterEffectPointClasses();
void RegisterFacebookManagerClasses();
void RegisterFirebaseAnalyticsManagerClasses();
void RegisterGooglePlayManagerClasses();
void RegisterPayCallbackClasses();
void RegisterPurchaseClasses();
void RegisterShareManagerClasses();
void RegisterUniClipboardClasses();
void RegisterUUIDToolClasses();
void RegisterYsdkCallbackClasses();
}  // namespace lumora

namespace lumora {

void RegisterBridgesLayer() {
    static std::once_flag once;
    // Concurrent callers wait until the first has finished. If a registration throws, the flag
    // stays unset and the next call starts again from the top.
    std::call_once(once, [] {
        lumora::RegisterCoreLayer();
        lumora::RegisterLuaHostLayer();
        RegisterAdTimingSdkClasses();
        RegisterAndroidPaySDKClasses();
        RegisterAnySDKInitClasses();
        RegisterBravaAbroadSDKClasses();
        RegisterBravaAbroadSDKCallbackClasses();
        RegisterDownProjectClasses();
        RegisterEffectPointClasses();
        RegisterFacebookManagerClasses();
        RegisterFirebaseAnalyticsManagerClasses();
        RegisterGooglePlayManagerClasses();
        RegisterPayCallbackClasses();
        RegisterPurchaseClasses();
        RegisterShareManagerClasses();
        RegisterUniClipboardClasses();
        RegisterUUIDToolClasses();
        RegisterYsdkCallbackClasses();
        StaticRecords::AddReset(&EffectPoint::Reset);
    });
}

}  // namespace lumora
