/*
 * Publishes the payment calls to the reflection registry as static methods of one class, under the
 * same names as in C++, so scripts need no object to use them.
 */
#include "bridges/AndroidPaySDK.h"
#include "engine/reflect/ClassBuilder.h"

namespace lumora {
namespace {
// An empty type for the registrar to be keyed on; the name that scripts see comes from the string
// below.
struct AndroidPaySDKTag {};
}  // namespace

void RegisterAndroidPaySDKClasses() {
    engine::ClassRegistrar<AndroidPaySDKTag> reg{
        "AndroidPaySDK", [](auto& c) {
            // Marks the class as static; accordingly no constructor is registered.
            c.Static();
            c.StaticMethod("AndroidSDK", &AndroidPaySDK::AndroidSDK);
            c.StaticMethod("InitGooglePay", &AndroidPaySDK::InitGooglePay);
            c.StaticMethod("GooglePay", &AndroidPaySDK::GooglePay);
            c.StaticMethod("GooglePayEnd", &AndroidPaySDK::GooglePayEnd);
            c.StaticMethod("QueryPurchases", &AndroidPaySDK::QueryPurchases);
            c.StaticMethod("handlePurchaseToOrderId", &AndroidPaySDK::handlePurchaseToOrderId);
            c.StaticMethod("SharePhotoToFaceBook", &AndroidPaySDK::SharePhotoToFaceBook);
            c.StaticMethod("InitGoogleSignIn", &AndroidPaySDK::InitGoogleSignIn);
            c.StaticMethod("GoogleSignOut", &AndroidPaySDK::GoogleSignOut);
            c.StaticMethod("GoogleSignIn", &AndroidPaySDK::GoogleSignIn);
        }};
}

}  // namespace lumora
