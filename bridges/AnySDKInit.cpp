/*
 * Carries login, account and payment traffic between the scripts and the channel SDK. Requests go
 * out as SDK calls with named parameters; answers come back as text to UserExternalCall and
 * IAPExternalCall, the method names that Start registers. Both split the text into entries and
 * switch on its numeric code. User answers go on to the scripts through AnySDKGlobalFun, while
 * payment answers end on the console. Awake initialises the SDK before Start sets the listeners.
 */
#include "bridges/AnySDKInit.h"

#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "bridges/BridgeText.h"
#include "engine/core/Engine.h"
#include "engine/host/SecretMask.h"
#include "engine/log/Console.h"
#include "engine/scene/GameObject.h"

namespace lumora {

using engine::Debug;
using engine::IChannelSdk;
using engine::SdkParams;
using engine::Value;

namespace {
// A variable that is set but empty counts as unset and gives the fallback.
std::string Env(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}
Value T(const std::string& s) {
    return Value(s);
}

// Throws when the code is missing or not wholly a number. stoi stops at the first foreign
// character, so "12a" yields 12 with 2 of 3 characters used, and the length check rejects it. Text
// with no digits, or a number too large, makes stoi itself throw.
int32_t Code(const SdkParams& entries) {
    auto code = IChannelSdk::Entry(entries, "code");
    if (!code) throw std::invalid_argument("callback without a code");
    size_t used = 0;
    int32_t v = std::stoi(*code, &used);
    if (used != code->size()) throw std::invalid_argument("callback code is not a number");
    return v;
}
}  // namespace

std::shared_ptr<AnySDKInit> AnySDKInit::s_instance;

AnySDKInit::Settings AnySDKInit::Settings::FromEnvironment() {
    // The values are matched by position, so their order must follow that of the Settings members.
    return {Env("LUMORA_ANYSDK_APP_KEY", ""), Env("LUMORA_ANYSDK_APP_SECRET", ""),
            Env("LUMORA_ANYSDK_PRIVATE_KEY", ""),
            Env("LUMORA_ANYSDK_LOGIN_SERVER", kDefaultLoginServer)};
}

AnySDKInit::AnySDKInit() : m_settings(Settings::FromEnvironment()) {}

// Until Start has run on the scene's component, this can hand out a separate object that is
// attached to nothing; Start then replaces it.
std::shared_ptr<AnySDKInit> AnySDKInit::Instance() {
    if (!engine::IsAlive(s_instance)) s_instance = std::make_shared<AnySDKInit>();
    return s_instance;
}

void AnySDKInit::Awake() {
    Debug::Log("AnySDKUserAwake");
    BridgeText::Guard("AnySDK.Init", [&] {
        enginePtr()->sdk().channel().Init(m_settings.appKey, m_settings.appSecret,
                                          m_settings.privateKey, m_settings.oauthLoginServer);
    });
}

void AnySDKInit::Start() {
    s_instance = std::static_pointer_cast<AnySDKInit>(shared_from_this());
    Debug::Log("AnySDKUserStart");
    BridgeText::Guard("AnySDK.SetListener", [&] {
        auto& sdk = enginePtr()->sdk().channel();
        // Answers are routed by text, the object's name and the method's name, so renaming either
        // handler means changing the string here as well.
        sdk.SetUserListener(gameObject()->name(), "UserExternalCall");
        sdk.SetPayListener(gameObject()->name(), "IAPExternalCall");
    });
}

void AnySDKInit::LoginGame(const std::string& EquipmentCode, const std::string& IPAddress) {
    Debug::Log("点击登录" + IPAddress);
    if (!enginePtr()) return;
    BridgeText::Guard("AnySDK.Login", [&] {
        // The address is sent as server_url and the equipment code as DeviceID; the server id is
        // fixed.
        enginePtr()->sdk().channel().Login(
            {{"server_id", T("1")}, {"server_url", T(IPAddress)}, {"DeviceID", T(EquipmentCode)}});
    });
}

bool AnySDKInit::IsSupportExitFunc() {
    if (!enginePtr()) return false;
    return BridgeText::Guard("AnySDK.IsSupportExitFunc", false, [&] {
        auto& sdk = enginePtr()->sdk().channel();
        bool exit = sdk.IsUserFunctionSupported("exit");
        Debug::Log(std::string("登录回调函数: 是否支持弹出退出界面") + (exit ? "True" : "False"));
        // On this one channel the answer is false whatever the SDK supports. The log line is
        // written first, so it can say True while the caller gets false.
        return sdk.GetChannelId() == "000066" ? false : exit;
    });
}

void AnySDKInit::LoginOut() {
    if (!enginePtr()) return;
    BridgeText::Guard("AnySDK.LoginOut", [&] {
        auto& sdk = enginePtr()->sdk().channel();
        // At most one function is called: exit is preferred, logout is the second choice, and a
        // channel with neither gets no call.
        if (sdk.IsUserFunctionSupported("exit")) {
            Debug::Log("登录回调函数: exit");
            sdk.CallUserFunction("exit");
        } else if (sdk.IsUserFunctionSupported("logout")) {
            Debug::Log("登录回调函数: logout");
            sdk.CallUserFunction("logout");
        }
    });
}

namespace {
// The function's name also serves as the label for Guard. Without an engine, or on a channel that
// lacks the function, nothing is called and the caller is not told.
void CallIfSupported(engine::Engine* e, const char* function, IChannelSdk::Param param = {}) {
    if (!e) return;
    BridgeText::Guard(function, [&] {
        auto& sdk = e->sdk().channel();
        if (sdk.IsUserFunctionSupported(function)) sdk.CallUserFunction(function, param);
    });
}
}  // namespace

void AnySDKInit::SwitchAccount() {
    CallIfSupported(enginePtr(), "accountSwitch");
}
void AnySDKInit::ShowToolBar() {
    CallIfSupported(enginePtr(), "showToolBar", int32_t{3});
}
void AnySDKInit::HideToolBar() {
    CallIfSupported(enginePtr(), "hideToolBar");
}
void AnySDKInit::realNameRegister() {
    CallIfSupported(enginePtr(), "realNameRegister");
}

std::string AnySDKInit::GetChannelID() {
    // An empty id stands both for no engine and for a failed query.
    if (!enginePtr()) return "";
    return BridgeText::Guard("AnySDK.GetChannelId", std::string(),
                             [&] { return enginePtr()->sdk().channel().GetChannelId(); });
}

void AnySDKInit::PayGoods(const std::string& orderid, const std::string& Info,
                          const std::string& productid) {
    Debug::Log("支付接口响应");
    // Parsing happens outside Guard and before the engine test, so malformed JSON, a non-object or
    // a missing total_fee or body throws to the caller even when there is no engine.
    auto info = nlohmann::json::parse(Info);
    if (!info.is_object()) throw std::invalid_argument("PayGoods: Info is not a JSON object");
    // Accepts a field as text or as a number: "648" and 648 both give 648, since dump is used only
    // for non-strings and would otherwise keep the quotes.
    auto text = [&](const char* k) {
        const auto& v = info.at(k);
        return v.is_string() ? v.get<std::string>() : v.dump();
    };
    SdkParams product{
        {"Product_Id", T(productid)},
        {"Product_Price", T(text("total_fee"))},
        {"Product_Name", T("鉆石")},
        {"Product_Count", T("1")},
        {"Product_Desc", T(text("body"))},
        {"Coin_Name", T("鉆石")},
        {"Coin_Rate", T("10")},
        {"Role_Id", T("123456")},
        {"Role_Name", T("test")},
        {"Role_Grade", T("1")},
        {"Role_Balance", T("1")},
        {"Vip_Level", T("1")},
        {"Party_Name", T("test")},
        {"Server_Id", T("1")},
        {"Server_Name", T("test")},
        {"EXT", T(orderid)},
    };
    if (!enginePtr()) return;
    BridgeText::Guard("AnySDK.PayGoods", [&] {
        auto& sdk = enginePtr()->sdk().channel();
        // Reset first, so that a state left by an earlier payment does not carry over into this
        // one.
        sdk.ResetPayState();
        sdk.PayForProduct(product, "");
    });
}

void AnySDKInit::submitLoginGameRole(const std::string& typePlat, const std::string& uid) {
    Debug::Log("提交玩家信息接口响应");
    // Only the data type and the role id come from the caller; the other entries are fixed. On a
    // channel without the function, nothing follows the log line.
    CallIfSupported(enginePtr(), "submitLoginGameRole",
                    SdkParams{{"dataType", T(typePlat)},
                              {"roleId", T(uid)},
                              {"roleName", T("無")},
                              {"roleLevel", T("0")},
                              {"zoneId", T("0")},
                              {"zoneName", T("無")},
                              {"balance", T("無")},
                              {"partyName", T("無")},
                              {"vipLevel", T("0")},
                              {"roleCTime", T("-1")},
                              {"roleLevelMTime", T("-1")}});
}

// Handles one answer to a user request. Accept can turn the message away before it is parsed, and
// a bad code throws in Code, before any script is called.
void AnySDKInit::UserExternalCall(const std::string& msg) {
    if (!BridgeText::Accept("UserExternalCall", msg)) return;
    // A login answer carries the channel's session: the console gets it masked.
    Debug::Log("UserExternalCall(" + engine::SecretMask::Text(msg) + ")");
    auto entries = IChannelSdk::StringToMap(msg);
    const int32_t code = Code(entries);
    const std::string text = IChannelSdk::Entry(entries, "msg").value_or("");
    auto call = [e = enginePtr()](const char* fn, bool v) {
        Util::CallMethod(e, "AnySDKGlobalFun", fn, {Value(v)});
    };
    // Console lines by code, built once. Code 12 has no entry because its case writes its own
    // lines and returns before the lookup.
    static const std::map<int32_t, const char*> kLines = {
        {0, "登录回调函数：初始化SDK成功回调"}, {1, "登录回调函数：初始化SDK失败回调"},
        {2, "登录回调函数：登陆成功回调"},      {3, "登录回调函数：登陆失败回调"},
        {5, "登录回调函数：登陆失败回调"},      {6, "登录回调函数：登陆失败回调"},
        {7, "登录回调函数：登出成功回调"},      {8, "登录回调函数：登出失败回调"},
        {9, "登录回调函数：平台中心进入回调"},  {10, "登录回调函数：平台中心退出回调"},
        {11, "登录回调函数：暂停界面回调"},     {13, "登录回调函数：防沉迷查询回调"},
        {14, "登录回调函数：实名注册回调"},     {15, "登录回调函数：切换账号成功回调"},
        {16, "登录回调函数：切换账号失败回调"}, {17, "登录回调函数：悬浮窗点击粮饷按钮回调"},
        {18, "登录回调函数：执行游戏退出逻辑"}, {19, "登录回调函数：这里是另外弹出游戏退出界面"},
    };
    // The script call comes first and the console line after it: code 5 calls the login function
    // with false, then logs its line from the table. Codes such as 0 or 9 have no case and are
    // only logged.
    switch (code) {
        case 2:
            call("AnySDKLoginSuccessCallFun", true);
            break;
        case 3:
        case 5:
        case 6:
            call("AnySDKLoginSuccessCallFun", false);
            break;
        case 7:
            call("AnySDKLogOutSuccessCallFun", true);
            break;
        case 8:
            call("AnySDKLogOutSuccessCallFun", false);
            break;
        // A failed switch passes true like a successful one.
        case 15:
        case 16:
        case 18:
            call("AnySDKSwitchSuccessCallFun", true);
            break;
        case 19:
            call("AnySDKExitSuccessCallFun", true);
            break;
        case 12:
            Debug::Log("登录回调函数：退出游戏回调" + engine::SecretMask::Text(msg));
            Debug::Log("登录回调函数：退出游戏回调12" + text);
            // These two texts only write a line, without calling the scripts. Any other text, a
            // missing msg included, reports the exit to them with true.
            if (text == "onGameExit" || text == "onNo3rdExiterProvide") {
                Debug::Log("登录回调函数：弹出游戏退出界面");
            } else {
                call("AnySDKExitSuccessCallFun", true);
                Debug::Log("登录回调函数：执行游戏退出逻辑");
            }
            return;
        default:
            break;
    }
    // A code with neither a case nor a line, such as 4, passes without effect beyond the entry
    // log.
    if (auto it = kLines.find(code); it != kLines.end()) Debug::Log(it->second);
}

// Takes payment answers the same way as UserExternalCall, but calls no script: the outcome is only
// logged.
void AnySDKInit::IAPExternalCall(const std::string& msg) {
    if (!BridgeText::Accept("IAPExternalCall", msg)) return;
    Debug::Log("IAPExternalCall(" + engine::SecretMask::Text(msg) + ")");
    auto entries = IChannelSdk::StringToMap(msg);
    const int32_t code = Code(entries);
    const std::string text = IChannelSdk::Entry(entries, "msg").value_or("");
    // The msg text is used for code 1 alone, as the reason for the failure. Codes without a case,
    // such as 5, add nothing to the entry line above.
    switch (code) {
        case 0:
            Debug::Log("支付接口响应：支付成功回调");
            break;
        case 1:
            Debug::Log("支付接口响应：支付失败回调：" + text);
            break;
        case 2:
            Debug::Log("支付接口响应：支付取消回调");
            break;
        case 3:
            Debug::Log("支付接口响应：支付超时回调");
            break;
        case 4:
            Debug::Log("支付接口响应：支付信息不完整");
            break;
        case 7:
            Debug::Log("支付接口响应：就认为支付正在进行中");
            break;
        default:
            break;
    }
}

}  // namespace lumora
