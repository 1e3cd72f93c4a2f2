/*
 * Tests the C++ host bridge directly, without Lua: first with no activity or a null host, then
 * with a scripted host loaded from JSON. Calls go from HostBridge to the current AndroidPlayer
 * activity and come back as an answer or as the caller's fallback. Callbacks take a second path:
 * the host holds them until Deliver sends them to a named object and method. The activity is
 * static, so the fixture clears it on both sides of a test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "bridges/HostBridge.h"
#include "core/AppConst.h"
#include "diagnostics/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/host/ScriptedHost.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "support/ShellFixture.h"

using namespace lumora;
using namespace lumora::engine;
namespace fs = std::filesystem;

namespace {
// Counts over the whole log of the current test, so the expected numbers below are running totals.
size_t ErrorLines() {
    if (DebugLog::fileName().empty()) return 0;
    std::ifstream in(DebugLog::logPath() + "/" + DebugLog::fileName() + ".err");
    size_t n = 0;
    for (std::string line; std::getline(in, line);) n += !line.empty();
    return n;
}

// A receiver as the bridges place them: a public method taking the host's text.
class Receiver : public MonoBehaviour {
public:
    const char* TypeName() const override { return "HostTestReceiver"; }
    std::vector<std::string> got;
    void OnHostText(const std::string& t) { got.push_back(t); }
};
// The scenario JSON names its target method as text, so OnHostText is registered under exactly
// that name.
ClassRegistrar<Receiver> reg{"HostTestReceiver", [](auto& c) {
                                 c.Base("MonoBehaviour");
                                 c.Method("OnHostText", &Receiver::OnHostText);
                             }};

struct HostBridgeTest : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("lumora-host-" + std::to_string(::getpid()));
    std::unique_ptr<lumora::testing::FreshShell> shell;
    std::shared_ptr<Engine> engine;
    void SetUp() override {
        fs::create_directories(dir);
        PlatformProfile p;
        p.platform = RuntimePlatform::LinuxPlayer;
        p.persistentDataPath = dir.string();
        shell = std::make_unique<lumora::testing::FreshShell>(p);
        engine = shell->EngineHandle();
        DebugLog::setLogPath(dir.string());
        AndroidPlayer::SetCurrentActivity(nullptr);
    }
    void TearDown() override {
        // The host is detached first, then the engine handle is dropped before its shell, and the
        // folder goes once both are released.
        AndroidPlayer::SetCurrentActivity(nullptr);
        engine.reset();
        shell.reset();
        fs::remove_all(dir);
    }
};
}  // namespace

TEST_F(HostBridgeTest, OffAndroidEveryCallLogsOneErrorLineAndReturnsItsFallback) {
    EXPECT_FALSE(HostBridge::Call("pay", {std::string("{}"), int32_t{3}}));
    EXPECT_EQ(ErrorLines(), 1u);
    // The fallback is whatever the caller passes, here -1 and "none". These two calls bring the
    // total from 1 to 3.
    EXPECT_EQ(HostBridge::CallInt("getVersionCode", {}, -1), -1);
    EXPECT_EQ(HostBridge::CallString("getChannel", {}, "none"), "none");
    EXPECT_EQ(ErrorLines(), 3u);
    // An activity that is present but does nothing counts as a failure too, and adds the fourth
    // line.
    AndroidPlayer::SetCurrentActivity(std::make_shared<NullAndroidHost>());
    EXPECT_FALSE(HostBridge::Call("pay"));
    EXPECT_EQ(ErrorLines(), 4u);
}

TEST_F(HostBridgeTest, ScriptedHostAnswersRecordsAndCallsBack) {
    auto host = std::make_shared<ScriptedHost>();
    std::string err;
    // Answers and callbacks are both keyed by host method. "pay" has a callback but no answer
    // entry, and the call still succeeds.
    ASSERT_TRUE(
        host->LoadJson(R"({"answers": {"getVersionCode": {"int": 7}, "getChannel": {"text": "gp"},
                                               "crash": {"error": "java.lang.RuntimeException"}},
                                   "callbacks": {"pay": [{"receiver": "GameManager", "method": "OnHostText",
                                                          "text": "paid"}]}})",
                       &err))
        << err;
    AndroidPlayer::SetCurrentActivity(host);
    auto gm = GameObject::Create("GameManager", *engine);
    auto rec = gm->AddComponent<Receiver>();

    EXPECT_EQ(HostBridge::CallInt("getVersionCode", {}, -1), 7);
    EXPECT_EQ(HostBridge::CallString("getChannel", {}, ""), "gp");
    // An int answer read as text gives the fallback and one error line; the simulated exception
    // below gives the other of the two counted.
    EXPECT_EQ(HostBridge::CallString("getVersionCode", {}, "wrong type"), "wrong type");
    EXPECT_FALSE(HostBridge::Call("crash"));
    EXPECT_TRUE(HostBridge::Call("pay", {std::string("order-1"), std::vector<uint8_t>{1, 2}}));
    EXPECT_EQ(ErrorLines(), 2u);

    auto calls = host->calls();
    // Calls that failed are recorded as well, so "pay" is the fifth entry, at index 4.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[4].method, "pay");
    EXPECT_EQ(std::get<std::string>(calls[4].args[0]), "order-1");
    EXPECT_TRUE(rec->got.empty());  // callbacks arrive on the main thread, not inside the call
    // Deliver returns how many callbacks it handed over.
    EXPECT_EQ(host->Deliver(*engine), 1);
    EXPECT_EQ(rec->got, std::vector<std::string>{"paid"});

    // Malformed JSON is reported through the return value and the error text, not by an exception.
    EXPECT_FALSE(host->LoadJson("[1, 2", &err));
    EXPECT_FALSE(err.empty());
}
