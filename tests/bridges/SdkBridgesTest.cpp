// The SDK front ends: social login and sharing, advertising, the channel SDK, the publisher's
// callback receiver.
#include <filesystem>
#include <fstream>

#include "BridgeFixture.h"
#include "bridges/AdTimingSdk.h"
#include "bridges/AnySDKInit.h"
#include "bridges/FacebookManager.h"
#include "bridges/ShareManager.h"
#include "core/Util.h"
#include "luabind/LuaException.h"

using namespace lumora;
using namespace lumora::engine;
using bridgetest::BridgeTest;

class SdkBridges : public BridgeTest {
protected:
    void SetUp() override {
        // The base must run first, because the recording SDKs are installed on the engine it
        // creates.
        BridgeTest::SetUp();
        rec = UseRecordingSdks();
    }
    // The names come back without their SDK prefix: an answer is set for
    // "Facebook.LogInWithReadPermissions", but the recorded method reads
    // "LogInWithReadPermissions".
    std::vector<std::string> Methods(const std::string& sdk) { return rec.recorder->methods(sdk); }
    SdkServices::Recording rec;
};

TEST_F(SdkBridges, ChannelUserCallbacksReachLuaByCodeWithTheirConsoleLines) {
    Record(
        {"AnySDKGlobalFun.AnySDKLoginSuccessCallFun", "AnySDKGlobalFun.AnySDKLogOutSuccessCallFun",
         "AnySDKGlobalFun.AnySDKSwitchSuccessCallFun", "AnySDKGlobalFun.AnySDKExitSuccessCallFun"});
    auto go = GameObject::Create("AnySDKInit", *engine);
    go->AddComponent<AnySDKInit>();
    // One frame passes before the listener is checked; the channel then holds the object name and
    // method to which its messages go.
    engine->Step(1.f / 60.f);
    EXPECT_EQ(rec.channel->userListener(),
              std::make_pair(std::string("AnySDKInit"), std::string("UserExternalCall")));
    // Each message is a query string whose code selects the outcome. Code 2 reports a login with
    // true and code 5 with false. Code 12 depends on msg: "onGameExit" just writes a line, while
    // "bye" calls the exit function. Code 4 calls no Lua function, and its last console line is
    // the message itself.
    struct Case {
        std::string msg;
        std::vector<std::string> lua;
        std::string lastLine;
    } cases[] = {
        {"code=2&msg=ok",
         {"AnySDKGlobalFun.AnySDKLoginSuccessCallFun(true)"},
         "登录回调函数：登陆成功回调"},
        {"code=5&msg=",
         {"AnySDKGlobalFun.AnySDKLoginSuccessCallFun(false)"},
         "登录回调函数：登陆失败回调"},
        {"code=16",
         {"AnySDKGlobalFun.AnySDKSwitchSuccessCallFun(true)"},
         "登录回调函数：切换账号失败回调"},
        {"code=12&msg=onGameExit", {}, "登录回调函数：弹出游戏退出界面"},
        {"code=12&msg=bye",
         {"AnySDKGlobalFun.AnySDKExitSuccessCallFun(true)"},
         "登录回调函数：执行游戏退出逻辑"},
        {"code=4", {}, "UserExternalCall(code=4)"},
        {"code=2&sessionToken=abc",
         {"AnySDKGlobalFun.AnySDKLoginSuccessCallFun(true)"},
         "登录回调函数：登陆成功回调"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.msg);
        Run("got = {}");
        // Clearing here means that the check after the loop sees the console lines of the last
        // case alone. The row with the session token must therefore stay last in the table.
        console.clear();
        go->SendMessage("UserExternalCall", c.msg);
        EXPECT_EQ(Got(), c.lua);
        ASSERT_FALSE(console.empty());
        EXPECT_EQ(console.back(), c.lastLine);
    }
    // The channel session never reaches the console.
    for (const auto& line : console) EXPECT_EQ(line.find("abc"), std::string::npos) << line;
    // No code: the callback fails, nothing reaches Lua.
    Run("got = {}");
    // The callback's failure stays inside SendMessage, so the test goes on and can check that Lua
    // received nothing.
    go->SendMessage("UserExternalCall", "msg=nocode");
    EXPECT_TRUE(Got().empty());
}

TEST_F(SdkBridges, ChannelExitPreferenceAndTheChannelThatHidesIt) {
    auto go = GameObject::Create("AnySDKInit", *engine);
    auto any = go->AddComponent<AnySDKInit>();
    // The channel supports both "exit" and "logout", which lets the LoginOut call below show that
    // "exit" is preferred.
    rec.recorder->Answer("AnySDK.IsUserFunctionSupported", {{"result", {"exit", "logout"}}});
    rec.recorder->Answer("AnySDK.GetChannelId", {{"result", "000066"}});
    console.clear();
    // This channel id turns the answer into false although the exit function is supported; the
    // console line still reports the support itself as True.
    EXPECT_FALSE(any->IsSupportExitFunc());
    EXPECT_EQ(console.back(), "登录回调函数: 是否支持弹出退出界面True");
    rec.recorder->Clear();
    any->LoginOut();
    auto calls = rec.recorder->calls();
    ASSERT_EQ(calls.back().method, "CallUserFunction");
    EXPECT_EQ(calls.back().args[0].value.ToString(), "exit");
    // "[1]" is valid JSON but an array, so the order fields cannot be read from it and the call
    // throws.
    EXPECT_THROW(any->PayGoods("o1", "[1]", "p1"), std::exception);
    rec.recorder->Clear();
    any->PayGoods("o1", R"({"total_fee": "6.00", "body": "60 diamonds"})", "p1");
    // The payment state is reset before the product is paid for. The recorder was cleared just
    // before, so these two calls belong to the valid order.
    EXPECT_EQ(Methods("AnySDK"), (std::vector<std::string>{"ResetPayState", "PayForProduct"}));
}

TEST_F(SdkBridges, RewardedVideoNotReadyOnlyWritesItsStatusAndTheRewardComesBeforeTheClose) {
    Record({"AdTimingAds.RewardedVideoAdRewarded", "AdTimingAds.RewardedVideoAdClosed",
            "AdTimingAds.InterstitialAdClosed"});
    auto go = GameObject::Create("AdTimingSdk", *engine);
    auto ads = go->AddComponent<AdTimingSdk>();
    // The key is set before the first frame, in which the component starts up.
    ads->appKeyAndroid = "android-key";
    engine->Step(1.f / 60.f);
    // One handler is bound for each event name the SDK interface lists, so an event added there
    // without a binding fails here.
    EXPECT_EQ(rec.ads->bound().size(), std::size(IAdsSdk::kEvents));
    EXPECT_EQ(ads->appKey(), "android-key");
    console.clear();
    Run("AdTimingSdk.Instance:ShowRewardedVideo()");
    EXPECT_EQ(console, std::vector<std::string>{"rewardedVideo Ad not ready"});
    // The readiness query is the last SDK call, so no attempt to show the ad follows it.
    EXPECT_EQ(Methods("AdTiming").back(), "IsRewardedVideoReady");

    // The placement name "Shop" is passed with both events but does not reach Lua, whose functions
    // are called without arguments.
    rec.ads->Raise("RewardedVideoRewarded", "Shop");
    rec.ads->Raise("RewardedVideoClosed", "Shop");
    rec.ads->Raise("InterstitialShowFailed", "no fill");
    EXPECT_EQ(Got(), (std::vector<std::string>{"AdTimingAds.RewardedVideoAdRewarded()",
                                               "AdTimingAds.RewardedVideoAdClosed()"}));
    // A failed interstitial writes a console line and leaves the recorded InterstitialAdClosed
    // function uncalled.
    EXPECT_EQ(console.back(), "Interstitial ad show failed error: no fill");
}

TEST_F(SdkBridges, FacebookLoginWhileLoggedInLogsOutFirstAndTheTokenGoesOnlyToLua) {
    Record({"GlobalListener.OnSDKLoginSuccess", "SuspensionTipsUtil.SuspensionTips"});
    // Starting logged in with an old token forces the logout branch; the token that Lua receives
    // below has to be the new one.
    rec.facebook->SetLoggedIn(true, "old-token");
    rec.recorder->Answer("Facebook.LogInWithReadPermissions",
                         {{"result", {{"loggedIn", true}, {"token", "new-token"}}}});
    console.clear();
    Run("FacebookManager.FBLogin()");
    // The first IsLoggedIn decides about the logout, and the second follows the login attempt.
    EXPECT_EQ(Methods("Facebook"),
              (std::vector<std::string>{"IsLoggedIn", "LogOut", "LogInWithReadPermissions",
                                        "IsLoggedIn"}));
    EXPECT_EQ(Got(), std::vector<std::string>{"GlobalListener.OnSDKLoginSuccess(new-token)"});
    // The empty console shows that the new token is not printed on its way to Lua.
    EXPECT_TRUE(console.empty());

    rec.facebook->SetLoggedIn(false);
    // On cancellation the raw response goes to the tips function and also to the console, after a
    // heading line.
    rec.recorder->Answer("Facebook.LogInWithReadPermissions",
                         {{"result", {{"cancelled", true}, {"raw", "{\"cancelled\":true}"}}}});
    Run("got = {} FacebookManager.FBLogin()");
    EXPECT_EQ(Got(),
              std::vector<std::string>{"SuspensionTipsUtil.SuspensionTips({\"cancelled\":true})"});
    EXPECT_EQ(console.back(), "Cancelled Response:\n{\"cancelled\":true}");
}

TEST_F(SdkBridges, InvitationIdsAreSplitAtCommasAndAMissingToFails) {
    auto ids = FacebookManager::InviteInfoToArry(R"({"request": "1", "to": "11,22,33"})");
    // "11,22,33" is split into three ids, and the first of them is the last line written to the
    // console.
    EXPECT_EQ(ids, (std::vector<std::string>{"11", "22", "33"}));
    EXPECT_EQ(console.back(), "11");
    // Without a "to" field there is nothing to split, and the call throws instead of returning an
    // empty list.
    EXPECT_THROW(FacebookManager::InviteInfoToArry(R"({"request": "1"})"), std::exception);
}

TEST_F(SdkBridges, AnEmptyUrlSharesTheEmptyLinkAndAScreenshotShareSendsTheCapturedFile) {
    auto recorder = UseRecordingHost();
    recorder->SetAnswer("SharePhotoToFaceBook", {});
    auto go = GameObject::Create("ShareManager", *engine);
    go->AddComponent<ShareManager>();
    // An empty string and nil take different paths: '' shares a link with an empty address through
    // Facebook, while nil further down captures the screen and shares the file through the host.
    Run("ShareManager.Instance:ShareBtnPress('')");
    EXPECT_EQ(Methods("Facebook"), std::vector<std::string>{"ShareLink"});
    EXPECT_EQ(rec.recorder->calls().back().args[0].value.ToString(), "");

    // The capture needs its folder to exist; the next test removes it to provoke the failure.
    std::filesystem::create_directories(Util::DataPath(*engine));
    rec.facebook->SetLoggedIn(true, "t");
    Run("ShareManager.Instance:ShareBtnPress(nil)");
    // 120 frames, or 2 s at 60 frames per second, give the capture time to be written and shared.
    engine->RunFrames(2 * 60);
    ASSERT_EQ(recorder->calls().size(), 1u);
    EXPECT_EQ(recorder->calls()[0].method, "SharePhotoToFaceBook");
    // The file name is appended without a separator, so DataPath must already end with one.
    const std::string file = Util::DataPath(*engine) + "screenshot.jpg";
    EXPECT_EQ(std::get<std::string>(recorder->calls()[0].args[0]), file);
    EXPECT_TRUE(std::filesystem::file_size(file) > 0);
}

TEST_F(SdkBridges, AScreenshotThatCannotBeWrittenFailsOnceAfterSixSeconds) {
    auto recorder = UseRecordingHost();
    auto go = GameObject::Create("ShareManager", *engine);
    go->AddComponent<ShareManager>();
    rec.facebook->SetLoggedIn(true, "t");
    std::filesystem::remove_all(Util::DataPath(*engine));  // the capture's folder is not there
    Run("ShareManager.Instance:ShareBtnPress(nil)");
    auto failures = [&] {
        return std::count(console.begin(), console.end(), "----------截图失败-------");
    };
    // The failure line is still missing after 5 s and present once after 7 s, which places the
    // time limit between the two and shows that it is not repeated.
    engine->RunFrames(5 * 60);  // 5 s
    EXPECT_EQ(failures(), 0);
    engine->RunFrames(2 * 60);
    EXPECT_EQ(failures(), 1);
    // With no picture on disk the host must not be asked to share anything.
    EXPECT_TRUE(recorder->calls().empty());
}

TEST_F(SdkBridges, PublisherCallbacksPassUserInformationUnloggedAndCancelWithoutArguments) {
    Record({"MainLoginNet.BravaLoginSuccess", "BravaGamePayHandle.UserCancelPay"});
    auto go = GameObject::Create("BravaAbroadSDKCallback", *engine);
    go->AddComponent("BravaAbroadSDKCallback");
    console.clear();
    // The login text reaches Lua unchanged, token included. The console and error log checks below
    // make sure that it is left nowhere else.
    go->SendMessage("LoginSuccess", R"({"uid":"u1","token":"secret-1"})");
    // The text sent with a cancellation is dropped, so the Lua function is called with empty
    // parentheses.
    go->SendMessage("UserCancelPay", "ignored text");
    EXPECT_EQ(Got(), (std::vector<std::string>{
                         R"(MainLoginNet.BravaLoginSuccess({"uid":"u1","token":"secret-1"}))",
                         "BravaGamePayHandle.UserCancelPay()"}));
    EXPECT_EQ(console, std::vector<std::string>{"-------------------用户取消支付---------------"});
    EXPECT_EQ(ErrorLog().find("secret-1"), std::string::npos);
}

TEST_F(SdkBridges, AScreenshotShareWithoutTheUiCameraOnlyWritesOneErrorLine) {
    auto recorder = UseRecordingHost();
    // An answer is prepared so that the single error line cannot stem from a host that lacks the
    // method.
    recorder->SetAnswer("JieTuShare", {});
    Run("YsdkCallback.JieTuShareAndroid(1)");
    EXPECT_EQ(ErrorLines(), 1u);
    EXPECT_TRUE(recorder->calls().empty());
    // Called directly, the screenshot raises its error into the script, whereas the share
    // operation above catches the failure and logs it.
    EXPECT_THROW(Run("return PayCallback.JieTuPath()"), luabind::LuaException);
}

// With the UI camera in place the screenshot is a PNG in the data folder, and its path goes to
// the host's share.
TEST_F(SdkBridges, AScreenshotShareSendsThePathOfTheUiCamerasPicture) {
    auto recorder = UseRecordingHost();
    recorder->SetAnswer("JieTuShare", {});
    std::filesystem::create_directories(Util::DataPath(*engine));
    auto ui = GameObject::Create("Global_UI", *engine);
    auto cam = GameObject::Create("UICamera", *engine);
    // The camera has to hang below Global_UI; the previous test lacks both objects and gets no
    // picture.
    cam->transform()->SetParent(ui->transform(), false);
    cam->AddComponent("Camera");
    const std::string path = Run("return PayCallback.JieTuPath()")[0].ToString();
    EXPECT_EQ(path, Util::DataPath(*engine) + "Screenshot.png");
    std::ifstream png(path, std::ios::binary);
    char magic[4] = {};
    png.read(magic, 4);
    // A PNG file starts with a non-text byte followed by the letters "PNG", so the comparison
    // skips the first of the four bytes.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    Run("YsdkCallback.JieTuShareAndroid(2)");
    ASSERT_EQ(recorder->calls().size(), 1u);
    EXPECT_EQ(recorder->calls()[0].method, "JieTuShare");
    // The path is the host call's second argument, made by the share operation itself; the script
    // passes just the number.
    EXPECT_EQ(std::get<std::string>(recorder->calls()[0].args[1]), path);
}

TEST_F(SdkBridges, TheDeviceIdentifierIsStoredAsUUIDWhenTheToolStarts) {
    GameObject::Create("UUIDTool", *engine)->AddComponent("UUIDTool");
    // The identifier is stored during the first frame, not when the component is added.
    engine->Step(1.f / 60.f);
    const std::string id = engine->systemInfo().deviceUniqueIdentifier();
    EXPECT_FALSE(id.empty());
    EXPECT_EQ(engine->prefs().GetString("UUID", ""), id);
    // The preference, the Lua property and the system information must agree on one non-empty
    // value.
    EXPECT_EQ(Run("return UUIDTool.uuid")[0].ToString(), id);
}
