/*
 * Checks how a Lua state finds scripts through the ScriptLoader it is given: folders on disk,
 * bundles held in memory, and the errors raised when a script is missing or broken. Tests write
 * small scripts into a temporary folder, register that folder with the loader, then read results
 * back through require, dofile or DoFile. The loader is attached only after the base fixture has
 * started the state, and detached before the base teardown.
 */
#include <filesystem>
#include <fstream>

#include "LuaFixture.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleWriter.h"

namespace fs = std::filesystem;
using namespace lumora::luabind;

namespace {
// A folder that lives as long as the object and is removed with all its contents. The name joins
// the process id and the object's address, so test processes running side by side, or two of these
// alive in one test, do not share a folder.
struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() / ("lumora-lb-" + std::to_string(::getpid()) + "-" +
                                            std::to_string(reinterpret_cast<uintptr_t>(this)));
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    void Write(const std::string& rel, const std::string& text) const {
        // An ofstream does not create missing folders, so the parents come first. The stream is a
        // temporary that closes at the end of its statement, so the text is on disk when Write
        // returns.
        fs::create_directories((path / rel).parent_path());
        std::ofstream(path / rel) << text;
    }
};

// Builds a bundle wholly in memory from pairs of asset name and script text, without writing a
// file. The bytes are moved into the loaded bundle.
std::shared_ptr<lumora::engine::AssetBundle> ScriptBundle(
    const std::string& name, std::vector<std::pair<std::string, std::string>> scripts) {
    lumora::engine::AssetBundleWriter w(name);
    for (auto& [asset, text] : scripts) w.AddFile(asset, "TextAsset", asset, text);
    std::string err;
    auto bytes = w.Build(err);
    return lumora::engine::AssetBundle::LoadFromMemory(std::move(bytes));
}
}  // namespace

class LoaderTest : public LuaTest {
protected:
    void SetUp() override {
        LuaTest::SetUp();
        lua.setLoader(&loader);
    }
    void TearDown() override {
        // The loader is a member of this derived class, so it is destroyed before the base's Lua
        // state. Clearing the pointer first keeps the state from holding one to a dead loader.
        lua.setLoader(nullptr);
        LuaTest::TearDown();
    }
    ScriptLoader loader;
    TempDir dir;
};

TEST_F(LoaderTest, NothingFromTheMachine) {
    EXPECT_EQ(Run("return package.cpath").AsText(), "");
    EXPECT_EQ(Run("return package.path").AsText(), "");
    // Debian ships ltn12.lua and C modules in the system's lua folders: none of them is found.
    EXPECT_NE(ErrorOf("require 'ltn12'").find("no script 'ltn12'"), std::string::npos);
    // lfs is normally a C module, so this covers the cpath side as ltn12 covers the Lua path side.
    EXPECT_NE(ErrorOf("require 'lfs'").find("no script 'lfs'"), std::string::npos);
}

TEST_F(LoaderTest, SearchPathsServeRequireAndDoFile) {
    dir.Write("Logic/Util.lua", "return { twice = function(x) return 2 * x end }");
    dir.Write("Logic/Game.lua", "local u = require 'Logic.Util' Game = { v = u.twice(21) }");
    EXPECT_THROW(loader.AddSearchPath("relative/lua"), std::invalid_argument);
    // The same call again, this time to read the message, which must name the rejected path.
    try {
        loader.AddSearchPath("relative/lua");
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "relative/lua is not a full path");
    }
    loader.AddSearchPath(dir.path.string());
    // The trailing slash must not make a second entry: both spellings become the same "/?.lua"
    // pattern.
    loader.AddSearchPath(dir.path.string() + "/");  // once
    ASSERT_EQ(loader.searchPaths().size(), 1u);
    EXPECT_EQ(loader.searchPaths()[0], dir.path.string() + "/?.lua");
    // The script is named with a slash here and itself requires 'Logic.Util' with a dot; both
    // forms lead to files under the search path. Game.v is 2 * 21 = 42.
    lua.DoFile("Logic/Game");
    EXPECT_EQ(Run("return Game.v").AsInteger(), 42);
    EXPECT_EQ(Run("return require('Logic/Util').twice(2)").AsInteger(), 4);
    EXPECT_EQ(Run("dofile('Logic/Game') return Game.v").AsInteger(), 42);
    EXPECT_THROW(lua.DoFile("Logic/Missing"), LuaException);
}

// Two states side by side (a sub-game's beside the hall's) each read through their own loader,
// whichever loader was made last.
TEST_F(LoaderTest, EachStateReadsThroughItsOwnLoader) {
    dir.Write("Logic/Which.lua", "return 'first'");
    loader.AddSearchPath(dir.path.string());
    TempDir otherDir;
    otherDir.Write("Logic/Which.lua", "return 'second'");
    LuaState other;
    ScriptLoader otherLoader;
    otherLoader.AddSearchPath(otherDir.path.string());
    other.setLoader(&otherLoader);
    // Both folders hold Logic/Which.lua under the same name, so only the returned text tells which
    // loader served the call.
    EXPECT_EQ(Run("return require 'Logic.Which'").AsText(), "first");
    EXPECT_EQ(other.DoString("return require 'Logic.Which'")[0].AsText(), "second");
    EXPECT_EQ(lua.DoFile("Logic/Which")[0].AsText(), "first");
    // A state given no loader reads nothing, not another state's scripts.
    LuaState bare;
    EXPECT_THROW(bare.DoFile("Logic/Which"), LuaException);
}

TEST_F(LoaderTest, ErrorsNameTheScript) {
    dir.Write("Logic/Bad.lua", "local x = nil\nreturn x.y");
    dir.Write("Logic/Syntax.lua", "return (");
    loader.AddSearchPath(dir.path.string());
    // The script indexes a nil local on its second line, so the position must read
    // Logic/Bad.lua:2: with the path relative to the search folder.
    std::string e = ErrorOf("dofile('Logic/Bad')");
    EXPECT_NE(e.find("Logic/Bad.lua:2:"), std::string::npos) << e;
    EXPECT_EQ(e.find(dir.path.string()), std::string::npos) << "no machine folder in script errors";
    EXPECT_THROW(lua.DoFile("Logic/Syntax"), LuaException);
    EXPECT_NE(ErrorOf("require 'Logic.Syntax'").find("error loading module 'Logic.Syntax'"),
              std::string::npos);
}

TEST_F(LoaderTest, BundlesInBundleMode) {
    dir.Write("Logic/Game.lua", "return 'from file'");
    loader.AddSearchPath(dir.path.string());
    // Logic/Game.lua exists both on disk and in the bundle with different results, which shows the
    // source used; Logic/Only.lua exists in the bundle alone.
    auto b = ScriptBundle(
        "lua_logic", {{"Logic/Game.lua", "return 'from bundle'"}, {"Logic/Only.lua", "return 1"}});
    ASSERT_TRUE(b);
    EXPECT_TRUE(loader.AddBundle("lua_logic", b));
    // A name already taken is refused with false, even for the same bundle.
    EXPECT_FALSE(loader.AddBundle("lua_logic", b));
    // The naming is the shell's; here a rule of the same shape.
    loader.SetBundleRule([](const std::string& m) {
        std::string path = ScriptLoader::NormalizeName(m);
        return ScriptLoader::BundlePlace{"lua_logic", path + ".lua"};
    });
    EXPECT_EQ(Run("return require 'Logic.Game'").AsText(), "from file");  // bundle mode off
    loader.beZip = true;
    // dofile rather than require: require keeps the first result for 'Logic.Game' in
    // package.loaded and would return "from file" again.
    EXPECT_EQ(Run("return dofile 'Logic/Game'").AsText(), "from bundle");
    EXPECT_EQ(lua.DoFile("Logic/Only")[0].AsInteger(), 1);
    b->Unload(true);
}
