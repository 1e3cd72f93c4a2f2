/*
 * Turns the host's payment and login messages into console lines and Lua calls, driven by one
 * constant table, and makes the picture for a screenshot share. Registration walks the table
 * through Receivers() and binds each row to Receive, which works from the row and the text alone
 * and keeps no state between messages. JieTuPath stands apart from the table: it checks the scene,
 * draws a frame, writes it to disk and returns the path, throwing when a step fails.
 */
#include "bridges/PayCallback.h"

#include <stdexcept>

#include "bridges/BridgeText.h"
#include "core/Util.h"
#include "engine/core/Engine.h"
#include "engine/log/Console.h"
#include "engine/render/FrameRenderer.h"
#include "engine/scene/GameObject.h"

namespace lumora {

namespace {
using L = PayCallback::Level;
// Each row gives the host method, the Lua function, the console line, the level and whether the
// text is appended. A row with a null line must keep L::None, because Receive builds a string from
// the line at the other levels. The array has static storage, so pointers to its rows stay valid
// after registration.
constexpr PayCallback::Receiver kReceivers[] = {
    {"IOSResult", "IOSPayVerify", nullptr, L::None, false},
    {"IOSPayRequestBack", "IOSPayRequestBackFun", nullptr, L::None, false},
    {"AndroidResult", "AndroidPayVerify", nullptr, L::None, false},
    {"AndroidPayRequestBack", "AndroidPayRequestBackFun", nullptr, L::None, false},
    {"AndroidLog", nullptr, "AndoridLog  : ", L::Info, true},
    {"AndroidErr", nullptr, "AndoridErr  : ", L::Error, true},
    {"AlipayResult", nullptr, " 支付寶返回 !!!! ！！！", L::Warning, true},
    {"AlipayBegin", nullptr, " 支付寶拉起 !!!! ！！！", L::Warning, true},
    {"MidasPayRequestBack", "MidasPayResult", nullptr, L::None, false},
    {"BDPayRequestBack", "BDPayResult", "百度回调成功", L::Info, false},
    {"Pay360RequestBack", "Pay360Result", "360回调成功", L::Info, false},
    {"PayMuAntRequestBack", "PayMuAntResult", "木蚂蚁回调成功", L::Info, false},
    {"PayThirdRequestBack", "PayThirdResult", "第三方渠道支付回调成功", L::Info, false},
    {"WXPayTips", "WXPayTips", "WXPayTips  : ", L::Info, true},
    {"AndroidWindowTips", "AndroidWindowTips", nullptr, L::None, false},
    {"WeChartLoginBack", "WeCartLoginCallFun", nullptr, L::None, false},
    {"WXLoginBack", "WXLoginCallFun", "微信登录回调成功", L::Info, false},
    {"YSDKWeChartLoginBack", "YSDKWeCartLoginCallFun", nullptr, L::None, false},
    {"QQLoginBack", "QQLoginCallFun", nullptr, L::None, false},
    {"IosUniqueuniqueDeviceIdentifier", "IosUniqueuniqueDeviceIdentifierFun", nullptr, L::None,
     false},
    {"IosUniqueuniqueuniqueGlobalDeviceIdentifier",
     "IosUniqueuniqueuniqueGlobalDeviceIdentifierFun", nullptr, L::None, false},
    {"BDLoginBack", "BDLoginCallFun", nullptr, L::None, false},
    {"Login360Back", "Login360CallFun", nullptr, L::None, false},
    {"WXShareReqIOSBack", "WXShareReqBackIOSFun", "微信分享回调成功", L::Info, false},
    {"MuAntLoginBack", "MuAntLoginCallFun", "木蚂蚁登录回调成功", L::Info, false},
    {"MuAntSwitchAccountBack", "MuAntSwitchAccountCallFun", "木蚂蚁切换登录回调成功", L::Info,
     false},
    {"ThirdLoginBack", "ThirdLoginCallFun", "第三方渠道登录回调成功", L::Info, false},
    {"ThirdSwitchAccountBack", "ThirdSwitchAccountCallFun", "第三方切换登录回调成功", L::Info,
     false},
    {"ThirdLogOutGameBack", "ThirdLogOutGameCallFun", "第三方退出游戏回调成功", L::Info, false},
    // The host's emulator-detection verdict.
    {"EmulatorCheckBack", "EmulatorCheckResult", nullptr, L::None, false},
};
}  // namespace

std::span<const PayCallback::Receiver> PayCallback::Receivers() {
    return kReceivers;
}

// Compares the characters, so case and spelling must match the row exactly; an unknown name gives
// null, which the caller must check.
const PayCallback::Receiver* PayCallback::FindReceiver(const std::string& method) {
    for (const auto& r : kReceivers)
        if (method == r.method) return &r;
    return nullptr;
}

void PayCallback::Receive(const Receiver& r, const std::string& text) {
    // A refused text ends the message here, before the console line and before Lua.
    if (!BridgeText::Accept(r.method, text)) return;
    if (r.level != Level::None) {
        // AndroidLog with the text "ok" logs "AndoridLog  : ok", while BDPayRequestBack logs its
        // fixed line and passes the text to Lua only.
        std::string line = r.withText ? std::string(r.line) + text : std::string(r.line);
        if (r.level == Level::Info)
            engine::Debug::Log(line);
        else if (r.level == Level::Warning)
            engine::Debug::LogWarning(line);
        else
            engine::Debug::LogError(line);
    }
    // Null for AndroidLog, AndroidErr, AlipayResult and AlipayBegin, which end with their console
    // line.
    if (r.luaFunction)
        Util::CallMethod(enginePtr(), "GamePayHandle", r.luaFunction, {engine::Value(text)});
}

std::string PayCallback::JieTuPath(engine::Engine& engine) {
    if (!engine.FindGameObject("Global_UI/UICamera"))
        throw std::runtime_error("JieTuPath: no scene object Global_UI/UICamera");
    engine::FrameRenderer* renderer = engine::FrameRenderer::Ensure(engine);
    if (!renderer) throw std::runtime_error("JieTuPath: no renderer for the screenshot");
    // Drawn now, so the picture is the scene as it stands at the call.
    renderer->RenderFrame();
    // The name is fixed, so every call returns the same path for a given data folder; a reader
    // must be done with one picture before the next is made.
    const std::string path = Util::DataPath(engine) + "Screenshot.png";
    if (!renderer->WriteScreenshot(path))
        throw std::runtime_error("JieTuPath: the screenshot was not written to " + path);
    return path;
}

}  // namespace lumora
