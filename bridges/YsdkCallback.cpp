/*
 * Forwards script calls for login, sharing, clipboard and battery to the host activity, each
 * method naming one host method. The argument list fixes the order and types the host method must
 * declare. Apart from the clipboard read, nothing comes back, so a caller cannot tell here whether
 * the host acted.
 */
#include "bridges/YsdkCallback.h"

#include "bridges/BridgeText.h"
#include "bridges/HostBridge.h"
#include "bridges/PayCallback.h"
#include "engine/core/Engine.h"
#include "engine/log/Console.h"

namespace lumora {

using engine::Debug;

void YsdkCallback::LoginByQQorWX(int32_t i) {
    HostBridge::Call("linkYsdkLogin", {i});
}
void YsdkCallback::WXLoginByAndroid() {
    HostBridge::Call("WXLogin");
}
void YsdkCallback::SwitchLoginBD() {
    HostBridge::Call("SwitchLogin");
}
void YsdkCallback::LoginOut() {
    HostBridge::Call("letUserLogout");
}
void YsdkCallback::AutoLogin() {
    HostBridge::Call("letUserLogin");
}
void YsdkCallback::Login360() {
    HostBridge::Call("doSdkLogin");
}
void YsdkCallback::Init360UserInfo(const std::string& uid, int32_t vip_days) {
    // Reaches the host as (String, int), in this order.
    HostBridge::Call("InitUserInfo", {uid, vip_days});
}
void YsdkCallback::Switch360Account() {
    HostBridge::Call("doSdkSwitchAccount");
}
void YsdkCallback::WXShare(int32_t type, const std::string& content, const std::string& title,
                           const std::string& descriptions) {
    Debug::Log("微信分享响应");
    HostBridge::Call("WXShare", {type, content, title, descriptions});
}
void YsdkCallback::JieTuShareAndroid(engine::Engine& e, int32_t type) {
    // JieTuPath throws without a UI camera, a renderer or a written file, and the throw skips the
    // host call.
    BridgeText::Guard("JieTuShare", [&] {
        std::string path = PayCallback::JieTuPath(e);
        Debug::Log("截图分享响应");
        HostBridge::Call("JieTuShare", {type, path});
    });
}
void YsdkCallback::ShareEWMAndroid(const std::vector<uint8_t>& b, int32_t type) {
    Debug::Log("ShareEWMAndroid " + std::to_string(type));
    // Bytes come first and the type second, the reverse of JieTuShare, which takes the type first.
    HostBridge::Call("ShareEWM", {b, type});
}
void YsdkCallback::LoginThird() {
    HostBridge::Call("LoginGame");
}
void YsdkCallback::LoginOutThird() {
    HostBridge::Call("LogOutGame");
}
void YsdkCallback::SwitchAccountThird() {
    // The same host method as SwitchLoginBD, so a change to it affects both.
    HostBridge::Call("SwitchLogin");
}
std::string YsdkCallback::GetClipBoardContent() {
    // A failed call and an empty clipboard both give "", unlike UniClipboard::GetText, which
    // throws on failure.
    return HostBridge::CallString("GetClipBoardContent", {}, "");
}
void YsdkCallback::CopyClipBoardContent(const std::string& content) {
    HostBridge::Call("CopyClipBoardContent", {content});
}
void YsdkCallback::RegisterBatteryReceiver() {
    HostBridge::Call("RegisterBatteryReceiver");
}

}  // namespace lumora
