/*
 * Exercises the manager that owns the Lua machine inside a fresh engine for each test. Scripts are
 * written to disk first, as loose files or scrambled bundles, then the manager is attached and
 * started with InitStart or through LuaHandOver, and the outcome is read back by evaluating Lua.
 * That order matters, since starting runs Logic/Game and Logic/Network at once. After each test
 * the count of stack guard violations must be what it was before.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "content/Scrambler.h"
#include "core/AppConst.h"
#include "core/Facade.h"
#include "core/Util.h"
#include "engine/assets/AssetBundleWriter.h"
#include "engine/core/Engine.h"
#include "engine/log/Console.h"
#include "engine/scene/GameObject.h"
#include "engine_services/TempDir.h"
#include "luabind/LuaLooper.h"
#include "luabind/LuaState.h"
#include "luabind/StackGuard.h"
#include "luahost/LuaConst.h"
#include "luahost/LuaHandOver.h"
#include "luahost/LuaHelper.h"
#include "luahost/LuaLoader.h"
#include "luahost/LuaManager.h"
#include "support/ShellFixture.h"

namespace fs = std::filesystem;
using namespace lumora;
using engine::Value;

namespace {

// The parent folders are created first because an output stream does not create them. Binary mode
// keeps line endings as given.
void WriteText(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A scrambled script bundle file, as the content pipeline writes them.
void WriteBundle(const std::string& path, const std::string& bundleName,
                 const std::vector<std::pair<std::string, std::string>>& scripts) {
    engine::AssetBundleWriter w(bundleName);
    for (auto& [asset, text] : scripts) w.AddFile(asset, "TextAsset", asset, text);
    std::string err;
    // The finished bundle is scrambled as a whole, so what lies on disk is not a readable bundle
    // until it is decoded.
    auto bytes = Scrambler::byteEncoding(w.Build(err));
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// A minimal Game script that records what reaches it: okCalls counts the hand-over calls, and the
// listener stores its arguments in globals. Running it again resets okCalls to 0.
const char* kGame = R"(
    Game = { okCalls = 0 }
    function Game.OnInitOK() Game.okCalls = Game.okCalls + 1 end
    GlobalListener = {}
    function GlobalListener.OnApplicationPauseManager(p) lastPause = p end
    function GlobalListener.OnApplicationFocusManager(ms) lastFocusMs = ms end
)";

class LuaHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The counter is static and keeps its value across tests, so each test compares with the
        // value at its own start.
        m_violations = luabind::StackGuard::violations();
        host = engine::GameObject::Create("GameManager", engine);
    }
    void TearDown() override { EXPECT_EQ(luabind::StackGuard::violations(), m_violations); }
    // Attaching creates the machine but runs no entry scripts, so a test can still write files or
    // change settings before InitStart.
    std::shared_ptr<LuaManager> Attach() {
        Facade::AddManagerByName(&engine, "LuaManager");
        return LuaHelper::GetLuaManager(engine);
    }
    // No slash is added here, since DataPath already ends with one; FrameworkRoot does not, so
    // FrameworkLua adds its own.
    std::string BundleFolder() const { return Util::DataPath(engine) + "lua"; }
    std::string FrameworkLua() const { return AppConst::FrameworkRoot(engine) + "/Lua"; }
    // Gives only the first result, and a nil value when the chunk returns nothing.
    Value Eval(LuaManager& m, const std::string& chunk) {
        auto r = m.DoString(chunk);
        return r.empty() ? Value() : r[0];
    }

    // Member order matters: the shell takes its paths from this folder and is destroyed before it,
    // and the engine reference below needs the shell to exist.
    TempDir dir;
    lumora::testing::FreshShell shell{
        engine::PlatformProfile::ForPlatform(engine::RuntimePlatform::Android, dir.path())};
    engine::Engine& engine = shell.engine();
    std::shared_ptr<engine::GameObject> host;

private:
    int m_violations = 0;
};

}  // namespace

// After creation the modules are already in package.loaded and the coroutine functions exist as
// globals, yet started() is false until InitStart.
TEST_F(LuaHostTest, CreationPreparesTheMachineButRunsNoScript) {
    auto m = Attach();
    ASSERT_TRUE(m);
    ASSERT_TRUE(m->getLuaState());
    EXPECT_FALSE(m->started());
    EXPECT_TRUE(
        Eval(*m,
             "return package.loaded['cjson'] ~= nil and package.loaded['cjson.safe'] ~= nil "
             "and package.loaded['lpeg'] ~= nil and package.loaded['socket.core'] ~= nil")
            .AsBool());
    for (const char* g : {"WaitForSeconds", "WaitForFixedUpdate", "WaitForEndOfFrame", "Yield",
                          "StopCoroutine", "WrapLuaCoroutine"})
        EXPECT_TRUE(Eval(*m, std::string("return type(") + g + ")").AsText() == "function") << g;
    EXPECT_EQ(Eval(*m, "return type(LuaHelper.GetLuaManager)").AsText(), "function");
    // Comparing two calls shows that Lua gets the same object each time, so scripts can compare
    // managers or use them as table keys.
    EXPECT_TRUE(Eval(*m, "return LuaHelper.GetLuaManager() == LuaHelper.GetLuaManager()").AsBool());
    EXPECT_EQ(Eval(*m, "return LuaConst.osDir").AsText(), "Android");
    // These paths must be filled in before InitStart. With the Android profile, luaResDir gains an
    // Android folder under the persistent data path.
    EXPECT_EQ(LuaConst::luaDir, AppConst::FrameworkRoot(engine) + "/Lua");
    EXPECT_EQ(LuaConst::luaResDir, engine.application().persistentDataPath() + "/Android/Lua");
    EXPECT_EQ(LuaConst::zbsDir, LuaConst::luaResDir + "/mobdebug/");
}

TEST_F(LuaHostTest, BundleModeRegistersLowerCasedKeysOnceAndRunsEntryScripts) {
    // Has to be set before InitStart, which chooses the script folder by it.
    AppConst::LuaBundleMode = true;
    WriteBundle(BundleFolder() + "/Lua_Logic.vxb", "lua_logic",
                {{"Logic/Game.lua", kGame}, {"Logic/Network.lua", "Network = { loaded = true }"}});
    // A file that does not decode to a bundle gets no key and does not stop the start.
    WriteText(BundleFolder() + "/broken.vxb", "not a bundle");
    auto m = Attach();
    m->InitStart();
    EXPECT_EQ(m->loader->searchPaths(), std::vector<std::string>{BundleFolder() + "/?.lua"});
    // The key is the file name in lower case without its extension: Lua_Logic.vxb becomes
    // lua_logic.
    EXPECT_EQ(m->loader->bundleKeys(), std::vector<std::string>{"lua_logic"});
    EXPECT_TRUE(Eval(*m, "return Network.loaded").AsBool());

    // A second folder holding the same key is ignored, also through a second InitStart.
    TempDir other;
    // The name inside this bundle differs, yet it is still a duplicate, because the key comes from
    // the file name. The first bundle registered keeps the key.
    WriteBundle(other / "LUA_LOGIC.vxb", "lua_logic_other",
                {{"Logic/Game.lua", "Game = { other = true }"}});
    WriteBundle(other / "Lua_Extra.vxb", "lua_extra", {{"Extra/X.lua", "return 7"}});
    m->loader->AddSearchPath(other.path());
    m->InitStart();
    // The keys come back in name order: lua_extra was added later but stands first.
    EXPECT_EQ(m->loader->bundleKeys(), (std::vector<std::string>{"lua_extra", "lua_logic"}));
    // Had the second bundle replaced the first, other would be true; nil shows that the original
    // Game table is still in place.
    EXPECT_EQ(Eval(*m, "return require('Logic.Game') and Game.other").type(),
              engine::ValueType::Nil);
    EXPECT_EQ(m->DoFile("Extra/X")[0].AsInteger(), 7);
    EXPECT_EQ(host->GetComponents<luabind::LuaLooper>().size(), 1u) << "one frame pump";
}

TEST_F(LuaHostTest, BundleModeOffUsesTheFrameworkFolderAndOpensNoBundle) {
    AppConst::LuaBundleMode = false;
    WriteText(FrameworkLua() + "/Logic/Game.lua", kGame);
    WriteText(FrameworkLua() + "/Logic/Network.lua", "Network = {}");
    // If this bundle were opened, its Game script would raise an error and InitStart would fail.
    WriteBundle(FrameworkLua() + "/Lua_Logic.vxb", "lua_logic",
                {{"Logic/Game.lua", "error('bundle used')"}});
    auto m = Attach();
    m->InitStart();
    EXPECT_EQ(m->loader->searchPaths(), std::vector<std::string>{FrameworkLua() + "/?.lua"});
    EXPECT_TRUE(m->loader->bundleKeys().empty());
    // Starting runs the script but does not call OnInitOK; that call belongs to LuaHandOver.
    EXPECT_EQ(Eval(*m, "return Game.okCalls").AsInteger(), 0);
}

// A Game script that defines no Game table is not an error: the call is skipped and the flag is
// still set, so startup goes on.
TEST_F(LuaHostTest, HandOverWithoutGameTableStillSetsInitialize) {
    WriteText(FrameworkLua() + "/Logic/Game.lua", "x = 1");
    WriteText(FrameworkLua() + "/Logic/Network.lua", "y = 2");
    auto m = Attach();
    bool initialize = false;
    LuaHandOver::OnResourceInited(engine, initialize);
    EXPECT_TRUE(initialize);
    EXPECT_TRUE(m->started());
}

TEST_F(LuaHostTest, HandOverCallsOnInitOKOnce) {
    WriteText(FrameworkLua() + "/Logic/Game.lua", kGame);
    WriteText(FrameworkLua() + "/Logic/Network.lua", "");
    auto m = Attach();
    bool initialize = false;
    LuaHandOver::OnInitialize(engine, initialize);
    EXPECT_TRUE(initialize);
    EXPECT_EQ(Eval(*m, "return Game.okCalls").AsInteger(), 1);
}

// Game runs before Network, so the Game table exists when the second script fails, and okCalls can
// be read as 0. The flag and started() both stay false, which leaves the start open to a retry.
TEST_F(LuaHostTest, ErrorInAnEntryScriptIsRaisedAndOnInitOKNotCalled) {
    WriteText(FrameworkLua() + "/Logic/Game.lua", kGame);
    WriteText(FrameworkLua() + "/Logic/Network.lua", "local t = nil\nreturn t.field");
    auto m = Attach();
    bool initialize = false;
    try {
        LuaHandOver::OnInitialize(engine, initialize);
        FAIL() << "no error raised";
    } catch (const luabind::LuaException& e) {
        // The chunk is named by its path below the script folder, and the nil index is on its
        // second line.
        EXPECT_NE(e.message().find("Logic/Network.lua:2:"), std::string::npos) << e.message();
    }
    EXPECT_FALSE(initialize);
    EXPECT_EQ(Eval(*m, "return Game.okCalls").AsInteger(), 0);
    EXPECT_FALSE(m->started());

    // The watchdog's retry after the script is fixed: entry scripts run again, one pump.
    WriteText(FrameworkLua() + "/Logic/Network.lua", "Network = {}");
    LuaHandOver::OnInitialize(engine, initialize);
    EXPECT_TRUE(initialize);
    // The retry runs Game again, which resets the counter, so 1 means one call from this attempt.
    // The checks below show that the failed start left no second pump or duplicate search path.
    EXPECT_EQ(Eval(*m, "return Game.okCalls").AsInteger(), 1);
    EXPECT_EQ(host->GetComponents<luabind::LuaLooper>().size(), 1u);
    EXPECT_EQ(m->loader->searchPaths().size(), 1u);
}

TEST_F(LuaHostTest, RelativeSearchPathIsRejected) {
    auto m = Attach();
    try {
        m->loader->AddSearchPath("lua/scripts");
        FAIL();
    } catch (const std::invalid_argument& e) {
        // The message starts with the rejected path exactly as given, and the whole text is
        // compared.
        EXPECT_STREQ(e.what(), "lua/scripts is not a full path");
    }
}

TEST_F(LuaHostTest, CallFunctionAndUtilCallMethodReachLua) {
    auto m = Attach();
    m->DoString("GlobalListener = { OnDrag = function(a, b) return a * b end }");
    // A dotted name is followed through tables, and the results come back as a list, here 6 * 7 =
    // 42 in the first place.
    auto r = m->CallFunction("GlobalListener.OnDrag", {Value(6), Value(7)});
    ASSERT_TRUE(r);
    EXPECT_EQ((*r)[0].AsInteger(), 42);
    // A name that leads to no function gives an empty result and no exception, so callers must
    // test it before reading.
    EXPECT_FALSE(m->CallFunction("GlobalListener.Missing", {}));
    auto u = Util::CallMethod(&engine, "GlobalListener", "OnDrag", {Value(2), Value(3)});
    ASSERT_TRUE(u);
    EXPECT_EQ((*u)[0].AsInteger(), 6);
    // A script error is logged and gives no result rather than escaping into the frame.
    m->DoString("function GlobalListener.Bad() error('nope') end");
    EXPECT_FALSE(m->CallFunction("GlobalListener.Bad", {}));
    // From Lua, through the export.
    EXPECT_EQ(
        Eval(*m, "return LuaHelper.GetLuaManager():CallFunction('GlobalListener.OnDrag', 4, 5)[1]")
            .AsInteger(),
        20);
    // Closing drops the Lua state but not the manager object, which m still owns. Later calls
    // through Util find no machine and give an empty result.
    m->Close();
    EXPECT_FALSE(m->getLuaState());
    EXPECT_FALSE(Util::CallMethod(&engine, "GlobalListener", "OnDrag", {Value(2), Value(3)}));
}

// A folder exists but cannot be read as a file, so testing for existence alone would not be
// enough. For both paths GetFileText answers an empty string and LoadFromFile nil.
TEST_F(LuaHostTest, FileHelpersAnswerAnUnreadableFileAsAMissingOne) {
    auto m = Attach();
    const std::string folder = dir.path() + "/a folder";
    fs::create_directories(folder);
    for (const std::string& path : {folder, dir.path() + "/missing"}) {
        SCOPED_TRACE(path);
        // Long brackets let the path enter the chunk without escaping.
        const std::string arg = "[[" + path + "]]";
        // An error raised by the helper would turn the first part into false; nothing after the
        // bar means an empty string.
        EXPECT_EQ(Eval(*m, "local ok, v = pcall(Util.GetFileText, " + arg +
                               ") return tostring(ok) .. '|' .. tostring(v)")
                      .AsText(),
                  "true|");
        EXPECT_EQ(Eval(*m, "local ok, v = pcall(Util.LoadFromFile, " + arg +
                               ") return tostring(ok) .. '|' .. tostring(v)")
                      .AsText(),
                  "true|nil");
    }
}

TEST_F(LuaHostTest, LuaHelperAccessorsAndCallbacks) {
    auto m = Attach();
    std::vector<std::string> warnings;
    // The callback holds a reference to the local list, so it is unsubscribed before the list goes
    // out of scope.
    auto id = engine::Debug::console().Subscribe(
        [&](const std::string& c, const std::string&, engine::LogType t) {
            if (t == engine::LogType::Warning) warnings.push_back(c);
        });
    Eval(*m, R"(
        got = {}
        LuaHelper.OnCallLuaFunc('abc', function(b) got.bytes = b end)
        LuaHelper.OnJsonCallFunc('{"a":1}', function(t) got.json = t end)
    )");
    // Joining the two values works only because the JSON arrives as text; a decoded table would
    // raise an error here.
    EXPECT_EQ(Eval(*m, "return got.bytes .. got.json").AsText(), "abc{\"a\":1}");
    // The lengths are those of the arguments, 3 for abc and 7 for the JSON text. Whole messages
    // are compared, spelling included, so a change to the log text must be made here too.
    EXPECT_NE(std::find(warnings.begin(), warnings.end(), "OnCallLuaFunc length:>>3"),
              warnings.end());
    EXPECT_NE(
        std::find(warnings.begin(), warnings.end(), "OnJsonCallback data:>>{\"a\":1} lenght:>>7"),
        warnings.end());
    engine::Debug::console().Unsubscribe(id);
    EXPECT_TRUE(Eval(*m, "return LuaHelper.GetType('LuaManager') == LuaManager").AsBool());
    EXPECT_TRUE(Eval(*m, "return LuaHelper.GetType('NoSuchClass') == nil").AsBool());
    // Only the LuaManager was attached, and these accessors answer nil instead of raising an
    // error.
    EXPECT_TRUE(Eval(*m, "return LuaHelper.GetFPS() == nil and LuaHelper.GetPanelManager() == nil")
                    .AsBool());
}

TEST_F(LuaHostTest, PauseAndFocusAreForwarded) {
    WriteText(FrameworkLua() + "/Logic/Game.lua", kGame);
    WriteText(FrameworkLua() + "/Logic/Network.lua", "");
    auto m = Attach();
    m->InitStart();
    LuaHandOver::OnApplicationPause(engine, true);
    EXPECT_TRUE(Eval(*m, "return lastPause").AsBool());
    // Zero means that focus was never lost. Losing it stores the time here, and regaining it sends
    // the script the milliseconds since then. The caller keeps the variable between calls.
    double lostAt = 0;
    LuaHandOver::OnApplicationFocus(engine, true, lostAt);  // never lost: nothing
    EXPECT_TRUE(Eval(*m, "return lastFocusMs == nil").AsBool());
    LuaHandOver::OnApplicationFocus(engine, false, lostAt);
    EXPECT_GT(lostAt, 0);
    LuaHandOver::OnApplicationFocus(engine, true, lostAt);
    EXPECT_GE(Eval(*m, "return lastFocusMs").AsNumber(), 0);
    EXPECT_GT(lostAt, 0) << "the stored value stays";
}

TEST_F(LuaHostTest, FramePumpRunsOnTheManagerHost) {
    WriteText(FrameworkLua() + "/Logic/Game.lua",
              "frames = 0 function Update() frames = frames + 1 end");
    WriteText(FrameworkLua() + "/Logic/Network.lua",
              "StartCoroutine(function() WaitForSeconds(0.5) waited = true end)");
    auto m = Attach();
    m->InitStart();
    // 40 frames of 1/60 second make about 0.67 seconds, enough for the 0.5 second wait to end,
    // while Update must run exactly once a frame.
    engine.RunFrames(40, 1.f / 60.f);
    EXPECT_EQ(Eval(*m, "return frames").AsInteger(), 40);
    EXPECT_TRUE(Eval(*m, "return waited").AsBool());
    // Closing from a script waits for the end of the frame: the script is still running.
    m->DoString("LuaHelper.GetLuaManager():Close() stillRunning = true");
    EXPECT_TRUE(Eval(*m, "return stillRunning").AsBool());
    // One step finishes the frame, and only then does the requested close take the state away.
    engine.Step(1.f / 60.f);
    EXPECT_FALSE(m->getLuaState());
    // Further frames must pass without the pump touching the closed machine.
    engine.RunFrames(2);
}
