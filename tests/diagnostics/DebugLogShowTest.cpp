/*
 * Drives the on-screen console through injected clicks and console messages and checks the state
 * it keeps. The fixture installs a site whose callbacks only record what they are given, so a test
 * sees which chunk would run or which address would be used. The console starts closed, and a
 * click at (10, 10) opens or closes it.
 */
#include <gtest/gtest.h>

#include "diagnostics/DebugLog.h"
#include "diagnostics/DebugLogShow.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "support/ShellFixture.h"

using namespace lumora;
using namespace lumora::engine;

namespace {

struct Console : ::testing::Test {
    lumora::testing::FreshShell shell{[] {
        PlatformProfile p;
        p.screenWidth = 400;
        p.screenHeight = 300;
        return p;
    }()};
    // Bound from shell, so it has to be declared after it; show comes later still and is released
    // before the shell goes.
    Engine& engine = shell.engine();
    std::shared_ptr<DebugLogShow> show;
    std::vector<std::pair<std::string, std::string>> ran;
    std::vector<std::string> addresses;
    void SetUp() override {
        engine.console().SetPrintEnabled(false);
        DebugShowSite site;
        site.runChunk = [this](Engine&, const std::string& c, const std::string& n, std::string&) {
            // Stored as name, then chunk, the reverse of the parameter order.
            ran.emplace_back(n, c);
            return true;
        };
        site.enableDebug = [this](Engine&, const std::string& a) { addresses.push_back(a); };
        site.defaultDebugAddress = [] { return std::string("10.0.0.9"); };
        DebugLogShow::SetSite(site);
        show = GameObject::Create("GameManager", engine)->AddComponent<DebugLogShow>();
        engine.Step(1.f / 60);
    }
    // The site is static and its callbacks hold this fixture's address, so it must be replaced
    // before the fixture is destroyed.
    void TearDown() override { DebugLogShow::SetSite({}); }
    // A click in GUI pixels (origin top left).
    void Click(float x, float y) {
        // The engine's input counts y from the bottom: 10 from the top of the 300 pixel screen
        // becomes 290.
        engine.input().InjectMousePosition({x, 300 - y});
        engine.input().InjectMouseButton(0, true);
        engine.Step(1.f / 60);
        engine.input().InjectMouseButton(0, false);
        engine.Step(1.f / 60);
    }
};

TEST_F(Console, SixMessagesLeaveTheLastFiveOldestFirst) {
    Click(10, 10);  // OpenDebug
    ASSERT_TRUE(show->debug);
    for (int i = 1; i <= 6; ++i) engine.console().Log("m" + std::to_string(i));
    // Messages are taken in as they are logged, with no step in between. Of the six, m1 has
    // dropped out.
    ASSERT_EQ(show->logs.size(), 5u);
    std::string expected;
    for (int i = 2; i <= 6; ++i)
        expected += "<color=#FF7000>m" + std::to_string(i) + "</color>\r\n";
    EXPECT_EQ(show->tips, expected);
    engine.console().LogWarning("w");
    EXPECT_EQ(show->logs.back(), "<color=#FFFF00>w</color>\r\n");
}

TEST_F(Console, OpeningAndClosingClearsAndOnlyAnOpenConsoleListens) {
    engine.console().Log("before");
    EXPECT_TRUE(show->tips.empty());
    Click(10, 10);
    engine.console().LogError("e");
    EXPECT_FALSE(show->tips.empty());
    Click(10, 10);  // CloseDebug
    EXPECT_FALSE(show->debug);
    EXPECT_TRUE(show->tips.empty());
    engine.console().Log("after");
    EXPECT_TRUE(show->logs.empty());
    // Opening again starts empty: what was logged while the console was closed is not brought
    // back.
    Click(10, 10);
    EXPECT_TRUE(show->tips.empty());
}

TEST_F(Console, LevelButtonsFlipTheFileLogsSwitches) {
    Click(10, 10);
    struct Case {
        float x;
        bool (*get)();
    };
    // Each getter is read before and after its click, so the check holds whatever state the switch
    // starts in.
    for (Case c : {Case{90, &DebugLog::isShowLog}, Case{170, &DebugLog::isShowWarning},
                   Case{250, &DebugLog::isShowError}}) {
        bool before = c.get();
        Click(c.x, 30);
        EXPECT_NE(c.get(), before) << c.x;
    }
    // With warnings' echo off, the file log's warnings no longer reach the overlay.
    DebugLog::setIsShowWarning(false);
    show->logs.clear();
    DebugLog::LogWarning("quiet");
    engine.Step(1.f / 60);
    EXPECT_TRUE(show->logs.empty());
    // Logged straight to the engine's console, past the file log's switch, a warning still
    // arrives, so the overlay itself does not filter it.
    engine.console().LogWarning("direct");
    EXPECT_EQ(show->logs.size(), 1u);
}

TEST_F(Console, EnableDebugFallsBackToTheDefaultAddress) {
    Click(10, 10);
    Click(90, 10);
    EXPECT_EQ(addresses, std::vector<std::string>{"10.0.0.9"});
}

TEST_F(Console, ADownloadedChunkRunsOnlyWithItsDigest) {
    const std::string chunk = "print('hi')";
    // Neither a missing digest nor a wrong one of the right length lets the chunk run.
    EXPECT_FALSE(show->RunVerified(chunk, ""));
    EXPECT_FALSE(show->RunVerified(chunk, std::string(64, '0')));
    EXPECT_TRUE(ran.empty());
    std::string good = DebugLogShow::Sha256Hex(chunk);
    // The known SHA-256 of empty input, which also pins the output to lowercase hex.
    EXPECT_EQ(DebugLogShow::Sha256Hex(""),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    std::string upper = good;
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // The digest is accepted in uppercase too, and the chunk runs exactly once.
    EXPECT_TRUE(show->RunVerified(chunk, upper));
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran[0].first, "wwwlua.vxb");
}

}  // namespace
