// The shipped host scenarios, end to end through `lumora lua --host`: Lua handlers print what
// arrived, and the journal shows every call with the secrets masked.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine_services/TempDir.h"

namespace {

struct Result {
    // Stays -1 when the process could not be started or did not exit normally, so it cannot be
    // mistaken for a real exit code.
    int code = -1;
    std::string out;
};

std::string Binary() {
    // The environment variable lets the tests run against a binary outside the default build
    // folder.
    if (const char* bin = std::getenv("LUMORA_BIN")) return bin;
    return std::string(LUMORA_SOURCE_DIR) + "/build/bin/lumora";
}

std::string Scenario(const std::string& name) {
    return std::string(LUMORA_SOURCE_DIR) + "/demo/host/" + name + ".json";
}

Result RunLumora(const std::string& args) {
    Result r;
    // Error output is merged into the same stream, so tests can look for refusal messages and
    // script prints in one text.
    std::string cmd = Binary() + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    // The output is read to its end before pclose, so the child can neither block on a full pipe
    // nor lose its reader while writing. WEXITSTATUS has a meaning only after a normal exit, hence
    // the check.
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// A file that cannot be opened reads as an empty string.
std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class HostScenario : public ::testing::Test {
protected:
    // Runs `script` against the scenario (at most 600 frames) and reads the journal.
    Result Play(const std::string& scenario, const std::string& script) {
        // The temporary stream closes at the end of this statement, so the script is completely on
        // disk before the child process opens it.
        std::ofstream(dir / "main.lua") << script;
        // Operator / binds more tightly than +, so each path is complete before it is joined into
        // the command line.
        Result r =
            RunLumora("lua " + dir / "main.lua" + " --frames 600 --data " + dir / "data" +
                      " --host " + Scenario(scenario) + " --host-journal " + dir / "journal.jsonl");
        // Read after the child has ended, when the journal can no longer grow.
        journal = Read(dir / "journal.jsonl");
        return r;
    }
    TempDir dir;
    std::string journal;
};

}  // namespace

TEST_F(HostScenario, APurchaseRunsFromLuaThroughTheHostToThePaymentHandlers) {
    // The script starts the purchase and leaves the rest to the handlers: the request handler
    // prints, then the verify handler reports the purchase back to the host, ends it and quits
    // with code 0. A clean exit with both prints therefore shows that the whole chain ran.
    Result r = Play("purchase", R"(
        GamePayHandle = {}
        function GamePayHandle.AndroidPayRequestBackFun(t) print("request back: " .. t) end
        function GamePayHandle.AndroidPayVerify(t)
            print("verify: " .. t)
            AndroidPaySDK.handlePurchaseToOrderId(t)
            AndroidPaySDK.GooglePayEnd("diamond_60")
            Application.Quit(0)
        end
        AndroidPaySDK.InitGooglePay()
        AndroidPaySDK.GooglePay("diamond_60")
    )");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_TRUE(Has(r.out, "request back: {\"code\":0,\"goodsId\":\"diamond_60\"")) << r.out;
    EXPECT_TRUE(Has(r.out, "verify: {\"orderId\":\"GPA.3345-0001\"")) << r.out;
    // The goods id is no secret and stays readable in the journal, while the argument of
    // handlePurchaseToOrderId below must appear as "***".
    EXPECT_TRUE(Has(journal, R"("kind":"host","method":"GooglePay","args":["diamond_60"])"))
        << journal;
    EXPECT_TRUE(Has(journal, R"("method":"handlePurchaseToOrderId","args":["***"])")) << journal;
    EXPECT_TRUE(Has(journal, R"("method":"AndroidResult")")) << journal;
    // Checked against the journal and not the output, because the script itself prints the
    // received text.
    EXPECT_FALSE(Has(journal, "simulated-purchase-token")) << journal;
    EXPECT_FALSE(Has(journal, "simulated-signature")) << journal;
}

TEST_F(HostScenario, ACancelledPurchaseReachesOnlyTheRequestHandler) {
    // The request handler runs for a cancelled purchase too, and ends the program here. The verify
    // handler exists merely so that an unwanted call would show up as "verified".
    Result r = Play("purchase-cancelled", R"(
        GamePayHandle = {}
        function GamePayHandle.AndroidPayRequestBackFun(t) print("request back: " .. t) Application.Quit(0) end
        function GamePayHandle.AndroidPayVerify(t) print("verified") end
        AndroidPaySDK.GooglePay("diamond_60")
    )");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_TRUE(Has(r.out, "USER_CANCELED")) << r.out;
    EXPECT_FALSE(Has(r.out, "verified")) << r.out;
}

TEST_F(HostScenario, AGoogleLoginReachesTheGlobalListener) {
    // The component is placed on an object before Instance is used, and its object bears the name
    // to which the scenario's callbacks are addressed.
    Result r = Play("google-login", R"(
        GlobalListener = {}
        function GlobalListener.OnGoogleLoginSuccess(t) print("google: " .. t) Application.Quit(0) end
        GameObject("GooglePlayManager"):AddComponent("GooglePlayManager")
        GooglePlayManager.Instance:Init()
        GooglePlayManager.Instance:OnSignIn()
    )");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_TRUE(Has(r.out, "google: {\"id\":\"1075\"")) << r.out;
    EXPECT_TRUE(Has(journal, R"("method":"initGoogleSignIn")")) << journal;
    EXPECT_TRUE(Has(journal, R"("method":"googleLogin")")) << journal;
    // The journal shows both calls to the host but must not contain the token that the login
    // brings back.
    EXPECT_FALSE(Has(journal, "simulated-id-token")) << journal;
}

namespace {
// Shared by both video tests, so a difference in outcome comes from the scenario file alone. The
// ad is requested on the fifth Update, after the component has had earlier frames, and the closed
// handler ends the program.
const char* kAdScript = R"(
    AdTimingAds = {}
    function AdTimingAds.RewardedVideoAdRewarded() print("ad: rewarded") end
    function AdTimingAds.RewardedVideoAdClosed() print("ad: closed") Application.Quit(0) end
    GameObject("AdTimingSdk"):AddComponent("AdTimingSdk")
    local n = 0
    function Update()
        n = n + 1
        if n == 5 then AdTimingSdk.Instance:ShowRewardedVideo() end
    end
)";
}  // namespace

TEST_F(HostScenario, ARewardedVideoWatchedRewardsBeforeItCloses) {
    Result r = Play("rewarded-video-watched", kAdScript);
    EXPECT_EQ(r.code, 0) << r.out;
    // Both prints land in one output text, so the smaller offset is the earlier event.
    auto rewarded = r.out.find("ad: rewarded"), closed = r.out.find("ad: closed");
    ASSERT_NE(rewarded, std::string::npos) << r.out;
    EXPECT_LT(rewarded, closed);
    // The journal keeps the two directions apart: "sdk" for the call going out and "event" for
    // what the SDK raised in reply.
    EXPECT_TRUE(Has(journal, R"("kind":"sdk","method":"AdTiming.ShowRewardedVideo")")) << journal;
    EXPECT_TRUE(Has(journal, R"("kind":"event","event":"RewardedVideoRewarded")")) << journal;
}

TEST_F(HostScenario, ARewardedVideoSkippedClosesWithoutAReward) {
    Result r = Play("rewarded-video-skipped", kAdScript);
    EXPECT_EQ(r.code, 0) << r.out;
    // Closing is still reported without a reward, which is also what lets the script quit.
    EXPECT_TRUE(Has(r.out, "ad: closed")) << r.out;
    EXPECT_FALSE(Has(r.out, "ad: rewarded")) << r.out;
}

TEST_F(HostScenario, AChannelLoginThenAnAccountSwitch) {
    // The account switch is requested from inside the login handler and the program quits from the
    // switch handler, so both callbacks must arrive in that order for the script to finish by
    // itself.
    Result r = Play("anysdk-login-switch", R"(
        AnySDKGlobalFun = {}
        function AnySDKGlobalFun.AnySDKLoginSuccessCallFun(ok)
            print("login: " .. tostring(ok))
            AnySDKInit.Instance:SwitchAccount()
        end
        function AnySDKGlobalFun.AnySDKSwitchSuccessCallFun(ok)
            print("switch: " .. tostring(ok))
            Application.Quit(0)
        end
        GameObject("AnySDKInit"):AddComponent("AnySDKInit")
        local n = 0
        function Update()
            n = n + 1
            if n == 5 then AnySDKInit.Instance:LoginGame("device-1", "10.0.0.2") end
        end
    )");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_TRUE(Has(r.out, "login: true")) << r.out;
    EXPECT_TRUE(Has(r.out, "switch: true")) << r.out;
    EXPECT_TRUE(Has(journal, R"("appSecret":"***")")) << journal;
    // The session must be missing from the journal and from the console output alike, whereas the
    // secret above stays visible as a masked field.
    EXPECT_FALSE(Has(journal, "simulated-session")) << journal;
    EXPECT_FALSE(Has(r.out, "simulated-session")) << r.out;
}

TEST_F(HostScenario, BadScenariosAreRefusedWithOneLineAndBadAnswersGetTheFallback) {
    std::ofstream(dir / "main.lua") << "print('ran')";
    // Three kinds of refusal are prepared: JSON that breaks off, a callback to a method that the
    // receiver does not offer, and a receiver given as a number instead of a name.
    std::ofstream(dir / "bad.json") << "{\"calls\": ";
    std::ofstream(dir / "receiver.json")
        << R"({"calls": {"GooglePay": {"callbacks": [{"receiver": "GameManager", "method": "Explode"}]}}})";
    std::ofstream(dir / "type.json")
        << R"({"calls": {"GooglePay": {"callbacks": [{"receiver": 5, "method": "AndroidResult"}]}}})";
    for (const char* f : {"bad.json", "receiver.json", "type.json"}) {
        // A scenario is checked before the script starts: the exit code is 1, nothing from the
        // script is printed, and the message names the offending file.
        Result r = RunLumora("lua " + dir / "main.lua" + " --host " + dir / f);
        EXPECT_EQ(r.code, 1) << f << r.out;
        EXPECT_FALSE(Has(r.out, "ran")) << r.out;
        EXPECT_TRUE(Has(r.out, f)) << r.out;
    }
    // A text where an int is expected, a receiver destroyed before its callback is due.
    std::ofstream(dir / "answers.json") << R"({"calls": {
        "GetClipBoardContent": {"result": 42},
        "googleLogin": {"callbacks": [{"receiver": "GooglePlayManager", "method": "SignInSuccess", "text": "late", "frames": 3}]}}})";
    // The clipboard answer is the number 42 where the script needs text, so it gets the empty
    // fallback and prints "clipboard []". The login callback is due after 3 frames, but its
    // receiver is destroyed in the same chunk that asks for it. Quitting at the tenth Update
    // leaves time for the callback to come due.
    std::ofstream(dir / "main.lua") << R"(
        GlobalListener = {}
        function GlobalListener.OnGoogleLoginSuccess(t) print("arrived " .. t) end
        print("clipboard [" .. YsdkCallback.GetClipBoardContent() .. "]")
        local go = GameObject("GooglePlayManager")
        go:AddComponent("GooglePlayManager")
        GooglePlayManager.Instance:OnSignIn()
        Object.Destroy(go)
        local n = 0
        function Update() n = n + 1 if n == 10 then Application.Quit(0) end end
    )";
    Result r = RunLumora("lua " + dir / "main.lua" + " --data " + dir / "data" + " --host " +
                         dir / "answers.json");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_TRUE(Has(r.out, "clipboard []")) << r.out;
    EXPECT_FALSE(Has(r.out, "arrived")) << r.out;
    // An undeliverable callback is reported by the name of its object and does not stop the run,
    // which still exits with 0.
    EXPECT_TRUE(Has(r.out, "no receiver object 'GooglePlayManager'")) << r.out;
}
