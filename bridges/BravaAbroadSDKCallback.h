#pragma once

#include <string>

#include "engine/scene/MonoBehaviour.h"

namespace lumora {

// Placed in the scene: the host reports the publisher SDK's login, binding, payment and
// messages here (by the object's name), and each goes on to its Lua function unchanged.
class BravaAbroadSDKCallback : public engine::MonoBehaviour {
public:
    const char* TypeName() const override { return "BravaAbroadSDKCallback"; }

    void BravaPayResult(const std::string& result);
    // The user information is passed on and written to no log.
    void LoginSuccess(const std::string& userInfoJson);
    void BravaSDKMessage(const std::string& message);
    void BindingResult(const std::string& userInfo);
    // The host's text, if any, is ignored.
    void UserCancelPay();
};

}  // namespace lumora
