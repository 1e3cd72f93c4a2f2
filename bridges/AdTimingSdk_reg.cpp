/*
 * Publishes the ads bridge to the reflection registry by name, so that scenes can fill in its ids
 * and scripts can ask for ads. The lifecycle methods and the event side (Handle, Handlers,
 * UpdateInfo) are not listed here.
 */
#include "bridges/AdTimingSdk.h"
#include "engine/reflect/ClassBuilder.h"

namespace lumora {

void RegisterAdTimingSdkClasses() {
    using A = AdTimingSdk;
    engine::ClassRegistrar<A> reg{"AdTimingSdk", [](auto& c) {
                                      c.Base("MonoBehaviour");
                                      c.Constructor();
                                      // Bound to the function, not to a stored pointer, so a read
                                      // goes through the liveness check and may create an object.
                                      c.StaticProperty("Instance", &A::Instance);
                                      c.Field("appKeyIos", &A::appKeyIos);
                                      // Start copies the Android values, so a change made after it
                                      // has run does not reach the SDK.
                                      c.Field("appKeyAndroid", &A::appKeyAndroid);
                                      c.Field("bannerPidIos", &A::bannerPidIos);
                                      c.Field("bannerPidAndroid", &A::bannerPidAndroid);
                                      c.Method("ShowRewardedVideo", &A::ShowRewardedVideo);
                                      c.Method("IsRewardedVideoReady", &A::IsRewardedVideoReady);
                                      c.Method("ShowInterstitial", &A::ShowInterstitial);
                                      c.Method("IsInterstitialReady", &A::IsInterstitialReady);
                                      c.Method("LoadAndShowBanner", &A::LoadAndShowBanner);
                                      c.Method("setGdprTrue", &A::setGdprTrue);
                                      c.Method("setGdprFalse", &A::setGdprFalse);
                                  }};
}

}  // namespace lumora
