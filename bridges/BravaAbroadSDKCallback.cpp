#include "bridges/BravaAbroadSDKCallback.h"

#include "bridges/BridgeText.h"
#include "engine/log/Console.h"

namespace lumora {

void BravaAbroadSDKCallback::BravaPayResult(const std::string& result) {
    BridgeText::Forward("BravaPayResult", "BravaGamePayHandle", "bravaPayResult", result);
}

void BravaAbroadSDKCallback::LoginSuccess(const std::string& userInfoJson) {
    BridgeText::Forward("LoginSuccess", "MainLoginNet", "BravaLoginSuccess", userInfoJson);
}

void BravaAbroadSDKCallback::BravaSDKMessage(const std::string& message) {
    if (!BridgeText::Accept("BravaSDKMessage", message)) return;
    engine::Debug::Log("-------------------BravaSDKMessage：" + message);
    Util::CallMethod("MainLoginNet", "BravaSDKMessage", {engine::Value(message)});
}

void BravaAbroadSDKCallback::BindingResult(const std::string& userInfo) {
    BridgeText::Forward("BindingResult", "MainLoginNet", "BravaBindingSuccess", userInfo);
}

void BravaAbroadSDKCallback::UserCancelPay() {
    engine::Debug::Log("-------------------用户取消支付---------------");
    BridgeText::ForwardNone("BravaGamePayHandle", "UserCancelPay");
}

}  // namespace lumora
