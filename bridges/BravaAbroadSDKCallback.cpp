/*
 * Passes the publisher SDK's answers from the host on to global Lua tables. Payment results go to
 * BravaGamePayHandle; login, binding and general messages go to MainLoginNet. Texts pass the size
 * and UTF-8 check in BridgeText first, and a rejected one never reaches Lua.
 */
#include "bridges/BravaAbroadSDKCallback.h"

#include "bridges/BridgeText.h"
#include "engine/log/Console.h"

namespace lumora {

void BravaAbroadSDKCallback::BravaPayResult(const std::string& result) {
    BridgeText::Forward(enginePtr(), "BravaPayResult", "BravaGamePayHandle", "bravaPayResult",
                        result);
}

void BravaAbroadSDKCallback::LoginSuccess(const std::string& userInfoJson) {
    BridgeText::Forward(enginePtr(), "LoginSuccess", "MainLoginNet", "BravaLoginSuccess",
                        userInfoJson);
}

// Does the steps of Forward by hand so the log line can sit between them: only an accepted text is
// logged.
void BravaAbroadSDKCallback::BravaSDKMessage(const std::string& message) {
    if (!BridgeText::Accept("BravaSDKMessage", message)) return;
    engine::Debug::Log("-------------------BravaSDKMessage：" + message);
    Util::CallMethod(enginePtr(), "MainLoginNet", "BravaSDKMessage", {engine::Value(message)});
}

void BravaAbroadSDKCallback::BindingResult(const std::string& userInfo) {
    BridgeText::Forward(enginePtr(), "BindingResult", "MainLoginNet", "BravaBindingSuccess",
                        userInfo);
}

void BravaAbroadSDKCallback::UserCancelPay() {
    engine::Debug::Log("-------------------用户取消支付---------------");
    BridgeText::ForwardNone(enginePtr(), "BravaGamePayHandle", "UserCancelPay");
}

}  // namespace lumora
