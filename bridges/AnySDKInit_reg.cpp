/*
 * Publishes AnySDKInit to the reflection registry under that name, as a component with
 * MonoBehaviour as its base. RegisterBridgesLayer runs the one function here, a single time, after
 * the core and Lua host layers are in place. The lambda describes the class to the builder:
 * construction, the shared instance, the SDK calls and the plugin callbacks.
 */
#include "bridges/AnySDKInit.h"
#include "engine/reflect/ClassBuilder.h"

namespace lumora {

void RegisterAnySDKInitClasses() {
    using A = AnySDKInit;
    engine::ClassRegistrar<A> reg{"AnySDKInit", [](auto& c) {
                                      c.Base("MonoBehaviour");
                                      c.Constructor();
                                      // The function is passed, not its result, so registering the
                                      // class looks up no instance.
                                      c.StaticProperty("Instance", &A::Instance);
                                      c.Method("LoginGame", &A::LoginGame);
                                      c.Method("IsSupportExitFunc", &A::IsSupportExitFunc);
                                      c.Method("LoginOut", &A::LoginOut);
                                      c.Method("SwitchAccount", &A::SwitchAccount);
                                      c.Method("GetChannelID", &A::GetChannelID);
                                      c.Method("PayGoods", &A::PayGoods);
                                      c.Method("submitLoginGameRole", &A::submitLoginGameRole);
                                      c.Method("ShowToolBar", &A::ShowToolBar);
                                      c.Method("HideToolBar", &A::HideToolBar);
                                      c.Method("realNameRegister", &A::realNameRegister);
                                      c.Method("UserExternalCall", &A::UserExternalCall);
                                      // The payment plugin's callback, for its messages only.
                                      c.Receiver("IAPExternalCall", &A::IAPExternalCall);
                                  }};
}

}  // namespace lumora
