#include "bridges/HostContract.h"

#include <sstream>

#include "bridges/BravaAbroadSDK.h"
#include "bridges/PayCallback.h"

namespace lumora {

const std::vector<HostContract::Method>& HostContract::Methods() {
    static const std::vector<Method> methods = [] {
        std::vector<Method> m = {
            {"AndroidPaySDK", "AndroidSDK", false, "(methodName)", "s", 'n', ""},
            {"AndroidPaySDK", "InitGooglePay", false, "InitGooglePay", "", 'n', ""},
            {"AndroidPaySDK", "GooglePay", false, "GooglePay", "s", 'n', ""},
            {"AndroidPaySDK", "GooglePayEnd", false, "GooglePayEnd", "s", 'n', ""},
            {"AndroidPaySDK", "QueryPurchases", false, "QueryPurchases", "", 'n', ""},
            {"AndroidPaySDK", "handlePurchaseToOrderId", false, "handlePurchaseToOrderId", "s", 'n',
             ""},
            {"AndroidPaySDK", "SharePhotoToFaceBook", false, "SharePhotoToFaceBook", "s", 'n', ""},
            {"AndroidPaySDK", "InitGoogleSignIn", false, "initGoogleSignIn", "s", 'n', ""},
            {"AndroidPaySDK", "GoogleSignOut", false, "googleSignOut", "", 'n', ""},
            {"AndroidPaySDK", "GoogleSignIn", false, "googleLogin", "", 'n', ""},
        };
        for (const auto& op : BravaAbroadSDK::Operations())
            m.push_back(
                {"BravaAbroadSDK", op.name, false, op.hostMethod, op.withText ? "s" : "", 'n', ""});
        std::vector<Method> rest = {
            {"GooglePlayManager", "Init", true, "initGoogleSignIn", "s", 'n', ""},
            {"GooglePlayManager", "OnSignIn", true, "googleLogin", "", 'n', ""},
            {"GooglePlayManager", "OnSignOut", true, "googleSignOut", "", 'n', ""},
            {"YsdkCallback", "LoginByQQorWX", false, "linkYsdkLogin", "i", 'n', ""},
            {"YsdkCallback", "WXLoginByAndroid", false, "WXLogin", "", 'n', ""},
            {"YsdkCallback", "SwitchLoginBD", false, "SwitchLogin", "", 'n', ""},
            {"YsdkCallback", "LoginOut", false, "letUserLogout", "", 'n', ""},
            {"YsdkCallback", "AutoLogin", false, "letUserLogin", "", 'n', ""},
            {"YsdkCallback", "Login360", false, "doSdkLogin", "", 'n', ""},
            {"YsdkCallback", "Init360UserInfo", false, "InitUserInfo", "si", 'n', ""},
            {"YsdkCallback", "Switch360Account", false, "doSdkSwitchAccount", "", 'n', ""},
            {"YsdkCallback", "WXShare", false, "WXShare", "isss", 'n', ""},
            {"YsdkCallback", "JieTuShareAndroid", false, "JieTuShare", "is", 'n', ""},
            {"YsdkCallback", "ShareEWMAndroid", false, "ShareEWM", "bi", 'n', ""},
            {"YsdkCallback", "LoginThird", false, "LoginGame", "", 'n', ""},
            {"YsdkCallback", "LoginOutThird", false, "LogOutGame", "", 'n', ""},
            {"YsdkCallback", "SwitchAccountThird", false, "SwitchLogin", "", 'n', ""},
            {"YsdkCallback", "GetClipBoardContent", false, "GetClipBoardContent", "", 's', ""},
            {"YsdkCallback", "CopyClipBoardContent", false, "CopyClipBoardContent", "s", 'n', ""},
            {"YsdkCallback", "RegisterBatteryReceiver", false, "RegisterBatteryReceiver", "", 'n',
             ""},
            {"UniClipboard", "SetText", false, "setText", "s", 'n', ""},
            {"UniClipboard", "GetText", false, "getText", "", 's',
             "(the failure reaches the caller)"},
            {"AndroidScreenPixels", "getScreenWidthPixels", false, "getScreenWidthPixels", "", 'i',
             "1920"},
            {"AndroidScreenPixels", "getScreenHeightPixels", false, "getScreenHeightPixels", "",
             'i', "1080"},
            {"DownProject", "InstallAPK", true, "startActivity", "sssis", 'n', ""},
        };
        m.insert(m.end(), rest.begin(), rest.end());
        return m;
    }();
    return methods;
}

const std::vector<HostContract::Receiver>& HostContract::Receivers() {
    static const std::vector<Receiver> receivers = [] {
        std::vector<Receiver> r;
        for (const auto& p : PayCallback::Receivers()) {
            std::string note;
            if (p.line)
                note = std::string("console: \"") + p.line + "\"" + (p.withText ? " + text" : "");
            r.push_back({"PayCallback", "GameManager", p.method,
                         p.luaFunction ? std::string("GamePayHandle.") + p.luaFunction : "",
                         p.luaFunction != nullptr, note});
        }
        std::vector<Receiver> rest = {
            {"BravaAbroadSDKCallback", "BravaAbroadSDKCallback", "BravaPayResult",
             "BravaGamePayHandle.bravaPayResult", true, ""},
            {"BravaAbroadSDKCallback", "BravaAbroadSDKCallback", "LoginSuccess",
             "MainLoginNet.BravaLoginSuccess", true, "never logged"},
            {"BravaAbroadSDKCallback", "BravaAbroadSDKCallback", "BravaSDKMessage",
             "MainLoginNet.BravaSDKMessage", true,
             "console: \"-------------------BravaSDKMessage：\" + text"},
            {"BravaAbroadSDKCallback", "BravaAbroadSDKCallback", "BindingResult",
             "MainLoginNet.BravaBindingSuccess", true, "never logged"},
            {"BravaAbroadSDKCallback", "BravaAbroadSDKCallback", "UserCancelPay",
             "BravaGamePayHandle.UserCancelPay", false,
             "console: \"-------------------用户取消支付---------------\"; the text is ignored"},
            {"GooglePlayManager", "GooglePlayManager", "SignInSuccess",
             "GlobalListener.OnGoogleLoginSuccess", true, ""},
            {"GooglePlayManager", "GooglePlayManager", "SignInFailed",
             "GlobalListener.OnLoginFailed", true, ""},
            {"ShareManager", "ShareManager", "ShareFaceBookSuccess", "Share.ShareFaceBookSuccess",
             false, "console: \"分享成功\""},
            {"ShareManager", "ShareManager", "ShareFaceBookError", "Share.ShareFaceBookError", true,
             "console: \"分享失败\" + text"},
            {"ShareManager", "ShareManager", "ShareFaceBookCancelled",
             "Share.ShareFaceBookCancelled", false, "console: \"取消分享\""},
            {"AnySDKInit", "AnySDKInit", "UserExternalCall", "AnySDKGlobalFun.*", false,
             "channel user plugin: \"code=N&msg=...\"; the code picks the Lua call (a bool)"},
            {"AnySDKInit", "AnySDKInit", "IAPExternalCall", "", false,
             "channel payment plugin: \"code=N&msg=...\"; console only"},
        };
        r.insert(r.end(), rest.begin(), rest.end());
        return r;
    }();
    return receivers;
}

namespace {
std::string ArgText(const std::string& kinds) {
    if (kinds.empty()) return "none";
    std::string out;
    for (char k : kinds) {
        if (!out.empty()) out += ", ";
        out += k == 's' ? "String" : k == 'i' ? "int" : "byte[]";
    }
    return out;
}
}  // namespace

std::string HostContract::Markdown() {
    std::ostringstream o;
    o << "# The native host contract\n\n"
         "Generated by `lumora host-docs` from the bridges' own tables; do not edit by hand.\n\n"
         "The shell calls public instance methods of the host activity by name. Arguments map\n"
         "text to `String`, 32-bit integers to `int`, byte arrays to `byte[]`; results are none,\n"
         "an `int` or a `String`. A failed call (no runtime, no such method, the host's\n"
         "exception, a result of the wrong type) writes one error line to the file log and the\n"
         "operation returns its fallback. The host answers by sending (object name, method,\n"
         "one text) to a receiver below; the receiver hands the text to a Lua function through\n"
         "`Util.CallMethod`, which does nothing while the scripts do not define it. Texts over\n"
         "1 MiB or not UTF-8 are dropped with one error line.\n\n"
         "## Host methods\n\n"
         "| Called from | Host method | Arguments | Result | On failure |\n"
         "|---|---|---|---|---|\n";
    for (const auto& m : Methods()) {
        std::string result = m.result == 'n' ? "none" : m.result == 'i' ? "int" : "String";
        std::string fail = m.result == 'n'        ? "returns"
                           : m.fallback.empty()   ? "returns \"\""
                           : m.fallback[0] == '(' ? m.fallback
                                                  : "returns " + m.fallback;
        o << "| `" << m.owner << (m.instance ? ".Instance:" : ".") << m.operation << "` | "
          << (m.hostMethod[0] == '(' ? m.hostMethod : "\"" + m.hostMethod + "\"") << " | "
          << ArgText(m.args) << " | " << result << " | " << fail << " |\n";
    }
    o << "\n## Receivers\n\n"
         "| Object | Component | Method | Lua function | Argument | Also |\n"
         "|---|---|---|---|---|---|\n";
    for (const auto& r : Receivers())
        o << "| \"" << r.object << "\" | `" << r.component << "` | `" << r.method << "` | "
          << (r.lua.empty() ? "none" : "`" + r.lua + "`") << " | "
          << (r.withText ? "the text" : "none") << " | " << r.note << " |\n";
    return o.str();
}

}  // namespace lumora
