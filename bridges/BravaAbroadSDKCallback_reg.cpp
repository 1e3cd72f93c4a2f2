#include "bridges/BravaAbroadSDKCallback.h"
#include "engine/reflect/ClassBuilder.h"

namespace lumora {

void RegisterBravaAbroadSDKCallbackClasses() {
    using C = BravaAbroadSDKCallback;
    engine::ClassRegistrar<C> reg{"BravaAbroadSDKCallback", [](auto& c) {
                                      c.Base("MonoBehaviour");
                                      c.Constructor();
                                      // Receiver methods, for the host's messages.
                                      c.Method("BravaPayResult", &C::BravaPayResult);
                                      c.Method("LoginSuccess", &C::LoginSuccess);
                                      c.Method("BravaSDKMessage", &C::BravaSDKMessage);
                                      c.Method("BindingResult", &C::BindingResult);
                                      c.Method("UserCancelPay", &C::UserCancelPay);
                                  }};
}

}  // namespace lumora
