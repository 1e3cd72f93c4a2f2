/*
 * Turns each payment, sharing and sign-in request into one HostBridge call, made of a method name
 * and text arguments. It keeps no state and hands no result back to the caller.
 */
#include "bridges/AndroidPaySDK.h"

#include "bridges/HostBridge.h"

namespace lumora {

void AndroidPaySDK::AndroidSDK(const std::string& methodName, const std::string& args) {
    HostBridge::Call(methodName, {args});
}
void AndroidPaySDK::InitGooglePay() {
    HostBridge::Call("InitGooglePay");
}
void AndroidPaySDK::GooglePay(const std::string& goodsId) {
    HostBridge::Call("GooglePay", {goodsId});
}
void AndroidPaySDK::GooglePayEnd(const std::string& goodsId) {
    HostBridge::Call("GooglePayEnd", {goodsId});
}
void AndroidPaySDK::QueryPurchases() {
    HostBridge::Call("QueryPurchases");
}
void AndroidPaySDK::handlePurchaseToOrderId(const std::string& purchaseStr) {
    HostBridge::Call("handlePurchaseToOrderId", {purchaseStr});
}
void AndroidPaySDK::SharePhotoToFaceBook(const std::string& path) {
    HostBridge::Call("SharePhotoToFaceBook", {path});
}
void AndroidPaySDK::InitGoogleSignIn(const std::string& clientID) {
    // The host's name starts with a small letter, unlike the C++ method; the string is what
    // selects the host method.
    HostBridge::Call("initGoogleSignIn", {clientID});
}
void AndroidPaySDK::GoogleSignOut() {
    HostBridge::Call("googleSignOut");
}
void AndroidPaySDK::GoogleSignIn() {
    // Here the host's name differs altogether from the C++ one, so a search for GoogleSignIn will
    // not find it.
    HostBridge::Call("googleLogin");
}

}  // namespace lumora
