/*
 * Checks what game code gets from the SDK facades when no device is present, and how callback text
 * is parsed and secrets are masked. Each SDK test builds its own Engine and reaches the facades
 * through engine.sdk(): first the built-in null ones, then recording ones installed with
 * UseRecording. Answers must be programmed before the call that uses them, while completions and
 * events are raised by hand afterwards. The last two tests call static text functions and need no
 * engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/host/SecretMask.h"
#include "engine/sdk/RecordingSdks.h"

using namespace lumora::engine;

namespace {
struct Lines {
    std::vector<std::string> text;
    explicit Lines(Console& c) {
        c.SetPrintEnabled(false);
        // The handler captures this, so the object must stay at the address where it was built.
        c.Subscribe(
            [this](const std::string& m, const std::string&, LogType) { text.push_back(m); });
    }
};
}  // namespace

// The null facades still run a completion callback, with an error, so callers are not left
// waiting. Five calls give four console lines because the second readiness query adds none.
TEST(Sdk, NullSdksNoteEachMethodOnceAndAnswerNotAvailable) {
    Engine engine;
    Lines lines(engine.console());
    auto& sdk = engine.sdk();
    EXPECT_FALSE(sdk.ads().IsRewardedVideoReady());
    EXPECT_FALSE(sdk.ads().IsRewardedVideoReady());
    EXPECT_EQ(sdk.channel().GetChannelId(), "");
    EXPECT_NE(sdk.firebase().CheckAndFixDependencies(), "Available");
    std::vector<SdkResult> got;
    sdk.facebook().LogInWithReadPermissions({"public_profile"},
                                            [&](const SdkResult& r) { got.push_back(r); });
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].error, "not available");
    ASSERT_EQ(lines.text.size(), 4u);  // the repeated readiness query is noted once
    EXPECT_EQ(lines.text[0], "AdTiming.IsRewardedVideoReady: not available off the device");
}

TEST(Sdk, RecordingSdksKeepCallsInOrderAndAnswerAsProgrammed) {
    Engine engine;
    auto rec = engine.sdk().UseRecording(std::make_shared<SdkRecorder>());
    rec.recorder->Answer("AdTiming.IsRewardedVideoReady", {{"result", true}});
    // The programmed result is a list and the query tests membership in it: logout is found,
    // accountSwitch is not.
    rec.recorder->Answer("AnySDK.IsUserFunctionSupported", {{"result", {"exit", "logout"}}});
    // A programmed error makes the facade throw SdkError, yet the call is recorded first, so it
    // still shows up as calls[3] below.
    rec.recorder->Answer("Firebase.LogEvent", {{"error", "quota"}});

    EXPECT_TRUE(engine.sdk().ads().IsRewardedVideoReady());
    EXPECT_TRUE(engine.sdk().channel().IsUserFunctionSupported("logout"));
    EXPECT_FALSE(engine.sdk().channel().IsUserFunctionSupported("accountSwitch"));
    EXPECT_THROW(engine.sdk().firebase().LogEvent("Purchased", {{"money", Value("1")}}), SdkError);
    engine.sdk().facebook().LogAppEvent("fb_mobile_rate", 2.5f,
                                        {{"fb_max_rating_value", Value(int64_t(10))}});

    auto calls = rec.recorder->calls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[3].key(), "Firebase.LogEvent");
    // The caller's own parameters end up beside name and valueToSum in one set. 2.5f is exact in
    // binary, so it equals the double 2.5.
    EXPECT_EQ(calls[4].args, (SdkParams{{"name", Value("fb_mobile_rate")},
                                        {"valueToSum", Value(2.5)},
                                        {"fb_max_rating_value", Value(int64_t(10))}}));
}

TEST(Sdk, CompletionsWaitUntilRaisedWhenNothingIsProgrammed) {
    Engine engine;
    auto rec = engine.sdk().UseRecording(std::make_shared<SdkRecorder>());
    std::vector<SdkResult> got;
    auto& fb = engine.sdk().facebook();
    fb.LogInWithReadPermissions({"public_profile"}, [&](const SdkResult& r) { got.push_back(r); });
    EXPECT_TRUE(got.empty());
    EXPECT_FALSE(fb.IsLoggedIn());
    // Complete runs the waiting callback and updates the login state and token as well. It returns
    // true because a login was pending; the second Complete finds none and returns false.
    EXPECT_TRUE(rec.facebook->Complete("LogInWithReadPermissions",
                                       {{"loggedIn", true}, {"token", "t-1"}, {"raw", "{}"}}));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(fb.IsLoggedIn());
    EXPECT_EQ(fb.AccessToken(), "t-1");
    EXPECT_FALSE(rec.facebook->Complete("LogInWithReadPermissions", nullptr));

    std::vector<std::string> events;
    engine.sdk().ads().On("RewardedVideoRewarded",
                          [&](const std::string& s) { events.push_back(s); });
    EXPECT_TRUE(rec.ads->Raise("RewardedVideoRewarded", "Shop"));
    // Raise reports whether a handler was subscribed, and nothing listens for this event.
    EXPECT_FALSE(rec.ads->Raise("RewardedVideoClosed", "Shop"));
    EXPECT_EQ(events, std::vector<std::string>{"Shop"});
}

// Accepts query text or JSON and turns the JSON number 15 into text. A missing key gives nullopt,
// while a key with nothing after it, with or without an equals sign, gives an empty string.
TEST(Sdk, ChannelCallbackTextsBecomeEntries) {
    struct Case {
        std::string text;
        std::optional<std::string> code, msg;
    } cases[] = {
        {"code=2&msg=login ok", "2", "login ok"},
        {R"({"code": 15, "msg": "switched"})", "15", "switched"},
        {"msg=no code", std::nullopt, "no code"},
        {"", std::nullopt, std::nullopt},
        {"code=&&msg", "", ""},
    };
    for (const auto& c : cases) {
        auto e = IChannelSdk::StringToMap(c.text);
        EXPECT_EQ(IChannelSdk::Entry(e, "code"), c.code) << c.text;
        EXPECT_EQ(IChannelSdk::Entry(e, "msg"), c.msg) << c.text;
    }
}

// JSON comes back re-serialized with its keys sorted, so goodsId moves to the front. Masking
// reaches into arrays and into strings that themselves hold JSON, and text in neither form is
// returned unchanged.
TEST(SecretMask, TokensAndCredentialsAreMaskedWhereverTheyAppear) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {R"({"orderId":"A1","purchaseToken":"t0k","goodsId":"g"})",
         R"({"goodsId":"g","orderId":"A1","purchaseToken":"***"})"},
        {R"({"receipt":{"data":"x"},"list":[{"accessToken":"a"}]})",
         R"({"list":[{"accessToken":"***"}],"receipt":{"data":"x"}})"},
        {R"({"inner":"{\"signature\":\"s\"}"})", R"({"inner":"{\"signature\":\"***\"}"})"},
        {"code=2&msg=ok&sessionToken=abc&sid=9", "code=2&msg=ok&sessionToken=***&sid=***"},
        {"plain text with token inside", "plain text with token inside"},
        {"{not json", "{not json"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(lumora::engine::SecretMask::Text(c.in), c.out) << c.in;
}
