/*
 * Registers the publisher SDK's callback component, so that the host can deliver its messages by
 * method name. The methods are entered as receivers.
 */
#include "bridges/BravaAbroadSDKCallback.h"
#include "engine/reflect/ClassBuilder.h"

namespace lumora {

void RegisterBravaAbroadSDKCallbackClasses() {
    using C = BravaAbroadSDKCallback;
    engine::ClassRegistrar<C> reg{"BravaAbroadSDKCallback", [](auto& c) {
                                      c.Base("MonoBehaviour");
                                      c.Constructor();
                                      // Receiver methods, for the host's messages.
                                      c.Receiver("BravaPayResult", &C::BravaPayResult);
                                      // The string is the name the host sends to, so it must
                                      // change together with the host side, not with the C++
                                      // method alone.
                                      c.Receiver("LoginSuccess", &C::LoginSuccess);
                                      c.Receiver("BravaSDKMessage", &C::BravaSDKMessage);
                                      c.Receiver("BindingResult", &C::BindingResult);
                                      c.Receiver("UserCancelPay", &C::UserCancelPay);
                                  }};
}

}  // namespace lumora
