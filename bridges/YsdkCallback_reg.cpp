/*
 * Exposes the static calls of YsdkCallback to the engine's reflection layer, each under its C++
 * name. The functions are passed as plain pointers except the screenshot share, which goes through
 * a lambda. No object of the class is involved.
 */
#include "bridges/YsdkCallback.h"
#include "engine/core/Engine.h"
#include "engine/reflect/ClassBuilder.h"

namespace lumora {
namespace {
// An empty type local to this file that the registrar is instantiated with, in place of
// YsdkCallback itself.
struct YsdkCallbackTag {};
}  // namespace

void RegisterYsdkCallbackClasses() {
    using Y = YsdkCallback;
    engine::ClassRegistrar<YsdkCallbackTag> reg{
        "YsdkCallback", [](auto& c) {
            c.Static();
            // The name strings are separate from the C++ identifiers, so renaming a function does
            // not rename what is registered.
            c.StaticMethod("LoginByQQorWX", &Y::LoginByQQorWX);
            c.StaticMethod("WXLoginByAndroid", &Y::WXLoginByAndroid);
            c.StaticMethod("SwitchLoginBD", &Y::SwitchLoginBD);
            c.StaticMethod("LoginOut", &Y::LoginOut);
            c.StaticMethod("AutoLogin", &Y::AutoLogin);
            c.StaticMethod("Login360", &Y::Login360);
            c.StaticMethod("Init360UserInfo", &Y::Init360UserInfo);
            c.StaticMethod("Switch360Account", &Y::Switch360Account);
            c.StaticMethod("WXShare", &Y::WXShare);
            c.StaticMethod("JieTuShareAndroid",
                           [](engine::Engine& e, int32_t type) { Y::JieTuShareAndroid(e, type); });
            c.StaticMethod("ShareEWMAndroid", &Y::ShareEWMAndroid);
            c.StaticMethod("LoginThird", &Y::LoginThird);
            c.StaticMethod("LoginOutThird", &Y::LoginOutThird);
            c.StaticMethod("SwitchAccountThird", &Y::SwitchAccountThird);
            c.StaticMethod("GetClipBoardContent", &Y::GetClipBoardContent);
            c.StaticMethod("CopyClipBoardContent", &Y::CopyClipBoardContent);
            c.StaticMethod("RegisterBatteryReceiver", &Y::RegisterBatteryReceiver);
        }};
}

}  // namespace lumora
