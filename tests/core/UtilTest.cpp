/*
 * Checks Util's general helpers: digests, conversions, random numbers, time, language, network
 * state, device code, calls into Lua and memory clearing. The fixture starts each case on an
 * Android profile, and Use switches to another platform where behaviour differs. The device code
 * is cached in Util, so a case must call Reset before it can see a changed preference or file.
 * RecordingLua takes the place of the Lua manager, so that forwarded calls can be counted and
 * read.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>

#include "UtilFixture.h"
#include "core/ManagerName.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine_assets/ConsoleRecorder.h"

using namespace lumora;
using engine::RuntimePlatform;
using engine::Value;

TEST_F(UtilTest, Md5OfTextAndOfFileAgree) {
    // The first two digests are fixed values. The third row takes its digest from md5 itself, so
    // it checks only that text and file agree.
    const std::pair<std::string, std::string> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"每日五億", Util::md5("每日五億")},
    };
    for (const auto& [text, digest] : cases) {
        // Binary mode leaves the bytes as they are, and the temporary stream closes at the end of
        // the statement, before the file is read back.
        std::ofstream(dir / "f", std::ios::binary) << text;
        EXPECT_EQ(Util::md5(text), digest);
        EXPECT_EQ(Util::md5file(dir / "f"), digest);
        // Sizes count bytes, not characters: the third text has 4 characters but 12 bytes in
        // UTF-8.
        EXPECT_EQ(Util::FileSize(dir / "f"), static_cast<double>(text.size()));
    }
    // Larger than one read chunk.
    std::string big(3 * 1024 * 1024 + 17, 'z');
    // 3 x 1048576 + 17 = 3145745 bytes, an odd length, so reading in chunks of an even size ends
    // with a partly filled one.
    std::ofstream(dir / "big", std::ios::binary) << big;
    EXPECT_EQ(Util::md5file(dir / "big"), Util::md5(big));
}

TEST_F(UtilTest, Md5FileFailureNamesTheCause) {
    try {
        Util::md5file(dir / "missing");
        FAIL() << "no error";
    } catch (const Md5FileError& e) {
        EXPECT_TRUE(std::string(e.what()).starts_with("md5file() fail, error:")) << e.what();
    }
    // Unlike md5file, FileSize does not throw: a missing file and a folder both give 0.
    EXPECT_EQ(Util::FileSize(dir / "missing"), 0);
    EXPECT_EQ(Util::FileSize(dir.path()), 0);
}

TEST_F(UtilTest, Uid) {
    // The result is what follows the last underscore; text without one comes back whole, and an
    // underscore at the end leaves nothing.
    EXPECT_EQ(Util::Uid("a_b_c"), "c");
    EXPECT_EQ(Util::Uid("abc"), "abc");
    EXPECT_EQ(Util::Uid("abc_"), "");
    EXPECT_EQ(Util::Uid(""), "");
}

TEST_F(UtilTest, Conversions) {
    // Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. Text may
    // have spaces around the number. An empty value, text that is no number, and 2 to the power
    // 40, which does not fit in 32 bits, all give 0.
    const std::pair<Value, int32_t> ints[] = {{Value(int64_t{7}), 7}, {Value(2.5), 2},
                                              {Value(3.5), 4},        {Value(-2.5), -2},
                                              {Value("42"), 42},      {Value(" 12 "), 12},
                                              {Value(true), 1},       {Value(), 0},
                                              {Value("x"), 0},        {Value(int64_t{1} << 40), 0}};
    for (const auto& [v, want] : ints) EXPECT_EQ(Util::Int(v), want) << v.ToString();
    EXPECT_EQ(Util::Long(Value(int64_t{1} << 40)), int64_t{1} << 40);
    EXPECT_EQ(Util::Long(Value("-9000000000")), -9000000000LL);
    // Rounds to two decimals, again with halves to even: 0.125 is 12.5 hundredths and gives 0.12,
    // while 0.375 is 37.5 and gives 0.38. The double 1.005 lies just below its written value, so
    // it gives 1.0.
    const std::pair<Value, float> floats[] = {{Value(0.125), 0.12f},     {Value(0.375), 0.38f},
                                              {Value(1.005), 1.0f},      {Value(2.5), 2.5f},
                                              {Value("3.14159"), 3.14f}, {Value(-0.125), -0.12f}};
    for (const auto& [v, want] : floats) EXPECT_FLOAT_EQ(Util::Float(v), want) << v.ToString();
    EXPECT_EQ(Util::StringToBytes("hé"), (std::vector<uint8_t>{'h', 0xC3, 0xA9}));
}

TEST_F(UtilTest, RandomRanges) {
    Util::SeedRandom(7);
    bool sawMin = false;
    for (int i = 0; i < 1000; ++i) {
        // The upper bound is excluded for integers, so 3 to 6 yields 3, 4 or 5; for floats the
        // upper bound is allowed.
        int r = Util::RandomInt(3, 6);
        ASSERT_GE(r, 3);
        ASSERT_LT(r, 6);
        sawMin |= r == 3;
        float f = Util::RandomFloat(1.f, 2.f);
        ASSERT_GE(f, 1.f);
        ASSERT_LE(f, 2.f);
    }
    EXPECT_TRUE(sawMin);
    // Equal bounds leave no integer to choose from, and the lower bound is returned.
    EXPECT_EQ(Util::RandomInt(5, 5), 5);
    EXPECT_EQ(Util::RandomFloat(2.f, 2.f), 2.f);
}

TEST_F(UtilTest, TimeFunctions) {
    const int64_t ms = Util::GetTime();
    EXPECT_GT(ms, 1700000000000LL);
    // The two clocks are read one after the other, so they may differ a little; 5000 ms is the
    // allowance.
    EXPECT_NEAR(Util::GetTimeStamp(), static_cast<double>(ms), 5000);
    EXPECT_EQ(Util::GetTimeStamp(), std::floor(Util::GetTimeStamp()));
    // 2024_3_7_9_5_0 would match the pattern below, while 2024_03_07_09_05_00 would not.
    const std::string s = Util::DateTimeString();
    // Six numbers without leading zeros.
    EXPECT_TRUE(std::regex_match(s, std::regex(R"(\d{4}(_(0|[1-9]\d?)){5})"))) << s;
    const int64_t ticks = Util::LocalTicks();
    EXPECT_GT(ticks, 638000000000000000LL);  // after 2022
    (void)Util::DateTimeToInt();
}

// Tc and En decide whatever the system language is. Without a stored preference, the three Chinese
// variants give 1 and the other two languages tried give 2.
TEST_F(UtilTest, LanguageFromPreferenceThenSystem) {
    struct Case {
        const char* pref;
        engine::SystemLanguage system;
        int code;
    };
    const Case cases[] = {
        {"", engine::SystemLanguage::Chinese, 1},
        {"", engine::SystemLanguage::ChineseSimplified, 1},
        {"", engine::SystemLanguage::ChineseTraditional, 1},
        {"", engine::SystemLanguage::English, 2},
        {"", engine::SystemLanguage::Japanese, 2},
        {"En", engine::SystemLanguage::Chinese, 2},
        {"Tc", engine::SystemLanguage::English, 1},
        {"Fr", engine::SystemLanguage::Chinese, 1},
    };
    for (const auto& c : cases) {
        engine().profile().systemLanguage = c.system;
        // An empty pref means that the key is absent, so it is deleted rather than stored as empty
        // text; this also removes the value of an earlier row.
        if (*c.pref)
            engine().prefs().SetString("Language", c.pref);
        else
            engine().prefs().DeleteKey("Language");
        EXPECT_EQ(Util::CurSystemLanguage(engine()), c.code)
            << c.pref << " " << engine::SystemLanguageName(c.system);
    }
}

TEST_F(UtilTest, NetworkCodes) {
    struct Case {
        engine::NetworkReachability r;
        int code;
        bool available, wifi;
    };
    const Case cases[] = {
        {engine::NetworkReachability::NotReachable, 1, false, false},
        {engine::NetworkReachability::ReachableViaLocalAreaNetwork, 2, true, true},
        {engine::NetworkReachability::ReachableViaCarrierDataNetwork, 3, true, false},
    };
    // Reachability is changed on the same engine between rows, so the helpers must read it anew on
    // each call.
    for (const auto& c : cases) {
        engine().application().SetInternetReachability(c.r);
        EXPECT_EQ(Util::CheckNetWork(engine()), c.code);
        EXPECT_EQ(Util::NetAvailable(engine()), c.available);
        EXPECT_EQ(Util::IsWifi(engine()), c.wifi);
    }
}

TEST_F(UtilTest, ExitAppQuitsOnAndroidOnly) {
    Util::ExitApp(engine());
    EXPECT_TRUE(engine().application().quitRequested());
    // The new platform comes with a new engine, so the quit request made above is not carried
    // over.
    Use(RuntimePlatform::LinuxPlayer);
    Util::ExitApp(engine());
    EXPECT_FALSE(engine().application().quitRequested());
}

TEST_F(UtilTest, EquipmentCodeOnADeviceIsStoredAndCached) {
    engine().prefs().SetString("UUID", "uuid-1");
    EXPECT_EQ(Util::GetEquipmentCode(engine()), "uuid-1");
    // The code taken from UUID is also written under EquipmentCode, where later starts find it.
    EXPECT_EQ(engine().prefs().GetString("EquipmentCode"), "uuid-1");
    engine().prefs().SetString("EquipmentCode", "changed");
    EXPECT_EQ(Util::GetEquipmentCode(engine()), "uuid-1");  // cached
    Util::Reset();
    // After Reset the preferences are read again, and EquipmentCode wins although UUID still holds
    // uuid-1.
    EXPECT_EQ(Util::GetEquipmentCode(engine()), "changed");
    Util::Reset();
    engine().prefs().DeleteAll();
    // With both keys deleted and the cache cleared, the device identifier is the last resort.
    EXPECT_EQ(Util::GetEquipmentCode(engine()), engine().systemInfo().deviceUniqueIdentifier());
}

TEST_F(UtilTest, EquipmentCodeInTheEditorComesFromImeiFile) {
    Use(RuntimePlatform::WindowsEditor);
    engine().prefs().SetInt("kept", 1);
    const std::string code =
        Util::GetEquipmentCode(engine());  // no file: a tick count, preferences erased
    EXPECT_FALSE(code.empty());
    EXPECT_EQ(code.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_FALSE(engine().prefs().HasKey("kept"));
    // The code must be stored after the preferences are erased, or it would be lost with them.
    EXPECT_EQ(engine().prefs().GetString("EquipmentCode"), code);

    std::filesystem::create_directories(engine().application().dataPath());
    std::ofstream(engine().application().dataPath() + "/imei.txt") << "IMEI-9";
    // Without this the cached tick count would be returned and the new file never read.
    Util::Reset();
    engine().prefs().SetInt("kept", 1);
    EXPECT_EQ(Util::GetEquipmentCode(engine()), "IMEI-9");
    EXPECT_FALSE(engine().prefs().HasKey("kept"));  // a different code erases
    Util::Reset();
    engine().prefs().SetInt("kept", 1);
    EXPECT_EQ(Util::GetEquipmentCode(engine()), "IMEI-9");
    EXPECT_TRUE(engine().prefs().HasKey("kept"));  // the same code keeps them
}

TEST_F(UtilTest, AnUnreadableImeiFileFallsThroughToTheStoredCode) {
    Use(RuntimePlatform::WindowsEditor);
    // A folder in place of the file makes it present but unreadable. That differs from a missing
    // file, which erases the preferences and makes a new code; here the stored code and the other
    // keys stay.
    std::filesystem::create_directories(engine().application().dataPath() + "/imei.txt");
    engine().prefs().SetString("EquipmentCode", "stored-7");
    engine().prefs().SetInt("kept", 1);
    engine::test::ConsoleRecorder console;
    std::string code;
    EXPECT_NO_THROW(code = Util::GetEquipmentCode(engine()));
    EXPECT_EQ(code, "stored-7");
    EXPECT_TRUE(engine().prefs().HasKey("kept"));
    const std::string logged = console.Take();
    EXPECT_TRUE(logged.starts_with("Error: ")) << logged;
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
}

TEST_F(UtilTest, CallMethodNeedsTheLuaManager) {
    EXPECT_FALSE(Util::CallMethod(&engine(), "GlobalListener", "OnX", {}));
    auto lua = std::make_shared<RecordingLua>();
    lua->defined.insert("Game.OnInitOK");
    // RecordingLua is no component, so it is registered directly under the Lua manager's name.
    Facade::AddManager(&engine(), ManagerName::Lua, lua);
    EXPECT_FALSE(Util::CallMethod(nullptr, "Game", "OnInitOK", {}));  // no engine: no manager
    auto r = Util::CallMethod(&engine(), "Game", "OnInitOK", {Value(int64_t{1})});
    ASSERT_TRUE(r);
    EXPECT_EQ((*r)[0].ToString(), "ok");
    // The call does reach Lua, but the function is not defined there, so the result is empty.
    EXPECT_FALSE(Util::CallMethod(&engine(), "Game", "Missing", {}));
    // Table and function are joined by a dot. Two calls are recorded, the defined and the missing
    // one; the attempts without a manager or an engine never got this far.
    ASSERT_EQ(lua->calls.size(), 2u);
    EXPECT_EQ(lua->calls[0].first, "Game.OnInitOK");
    Util::ClearMemory(engine());
    EXPECT_EQ(lua->collections, 1);
}

TEST_F(UtilTest, PauseAndFocusForwardOnMobileOnly) {
    auto lua = std::make_shared<RecordingLua>();
    Facade::AddManager(&engine(), ManagerName::Lua, lua);
    Util& host = *engine::GameObject::Create("Util", engine())->AddComponent<Util>();
    host.OnApplicationPause(true);
    host.OnApplicationFocus(true);  // never lost: nothing
    ASSERT_EQ(lua->calls.size(), 1u);
    EXPECT_EQ(lua->calls[0].first, "GlobalListener.OnApplicationPause");
    EXPECT_EQ(lua->calls[0].second[0].ToString(), "true");
    // Losing focus only notes the time. The call to Lua follows when focus returns, and its
    // argument is the time spent away, which may be 0 in a fast test.
    host.OnApplicationFocus(false);
    EXPECT_GT(host.loseFocusTime, 0);
    host.OnApplicationFocus(true);
    ASSERT_EQ(lua->calls.size(), 2u);
    EXPECT_EQ(lua->calls[1].first, "GlobalListener.OnApplicationFocus");
    EXPECT_GE(lua->calls[1].second[0].AsNumber(), 0);
    EXPECT_GT(host.loseFocusTime, 0);  // not cleared

    Use(RuntimePlatform::LinuxPlayer);
    // The new engine has no managers, so the same recorder is registered again; its count
    // therefore stays at 2 if the desktop forwards nothing.
    Facade::AddManager(&engine(), ManagerName::Lua, lua);
    Util& desktop = *engine::GameObject::Create("Util", engine())->AddComponent<Util>();
    desktop.OnApplicationPause(true);
    desktop.OnApplicationFocus(false);
    EXPECT_EQ(desktop.loseFocusTime, 0);
    EXPECT_EQ(lua->calls.size(), 2u);
}

TEST_F(UtilTest, ClearMemoryDropsAssetsNothingHolds) {
    std::ofstream(dir / "note.txt") << "text";
    engine().resources().SetRoot(dir.path());
    // A weak pointer is needed: a shared one would itself keep the asset loaded. The temporary
    // from Load is gone after this statement, so only the cache can still hold it.
    std::weak_ptr<engine::Object> weak = engine().resources().Load("note", "TextAsset");
    ASSERT_FALSE(weak.expired());  // cached
    Util::ClearMemory(engine());
    EXPECT_TRUE(weak.expired());
}
