/*
 * Checks the script side of Util's bundle loading: a Lua state with the native modules and classes
 * bound opens scrambled bundle files and waits for an asynchronous request in a coroutine. Scripts
 * leave their results in globals, which later chunks read back through Run. The state works on
 * this fixture's own engine, not on the one in the inherited shell.
 */
#include <fstream>

#include "UtilFixture.h"
#include "content/Scrambler.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleCreateRequest.h"
#include "engine/assets/AssetBundleWriter.h"
#include "engine/core/Engine.h"
#include "luabind/Coroutines.h"
#include "luabind/LuaState.h"

using namespace lumora;

namespace {

// Util's exports as a script reaches them, on a state built as the Lua manager builds it.
class UtilLuaTest : public UtilTest {
protected:
    void SetUp() override {
        UtilTest::SetUp();
        // The engine is set first, and Start comes after modules, classes and coroutines are in
        // place.
        lua.setEngine(&engine);
        lua.OpenNativeModules();
        lua.BindClasses();
        lua.OpenCoroutines();
        lua.Start();
    }
    // A scrambled bundle file holding one text asset, as the packer writes it.
    std::string WriteBundle(const std::string& name) {
        engine::AssetBundleWriter w("ui_bundle");
        w.AddFile("hello", "TextAsset", "hello.txt", std::string_view("Hello there"));
        std::string error;
        auto scrambled = Scrambler::byteEncoding(w.Build(error));
        const std::string file = dir / name;
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(scrambled.data()), scrambled.size());
        return file;
    }
    engine::Value Run(const std::string& chunk) {
        auto r = lua.DoString(chunk, "test");
        // A chunk that returns nothing gives an empty Value; of several results the first is kept.
        return r.empty() ? engine::Value() : r[0];
    }
    // Hides the inherited engine() accessor. It is declared before the Lua state, so it outlives
    // the state that points to it.
    engine::Engine engine;
    luabind::LuaState lua;
};

TEST_F(UtilLuaTest, LoadFromFileAsyncIsARequestACoroutineWaitsOn) {
    const std::string file = WriteBundle("ui.vxb");
    Run("path = '" + file + "'");
    Run(R"(
        req = Util.LoadFromFileAsync(path)
        StartCoroutine(function()
            Yield(req)
            done, progress, bundle = req.isDone, req.progress, req.assetBundle
        end)
    )");
    auto req =
        std::dynamic_pointer_cast<engine::AssetBundleCreateRequest>(Run("return req").AsObject());
    ASSERT_TRUE(req);
    // The load is finished first, so one end-of-frame step and one frame step are enough to carry
    // the coroutine past Yield(req).
    req->WaitForCompletion();
    lua.coroutines()->OnEndOfFrame();
    lua.coroutines()->OnFrame(0.1);
    EXPECT_TRUE(Run(R"(
        assert(done == true and progress == 1, 'waited until done')
        assert(bundle:Contains('hello'), 'the bundle opened')
        bundle:Unload(true)
        return true
    )")
                    .AsBool());
}

TEST_F(UtilLuaTest, LoadFromFileAsyncOfAMissingOrUnreadableFileIsNilAsLoadFromFile) {
    // Makes a file of zero bytes; the missing name and the folder are the other two inputs.
    std::ofstream(dir / "empty.vxb").flush();
    Run("missing, empty, folder = '" + (dir / "none.vxb") + "', '" + (dir / "empty.vxb") + "', '" +
        dir.path() + "'");
    EXPECT_TRUE(Run(R"(
        for _, p in ipairs({missing, empty, folder}) do
            assert(Util.LoadFromFile(p) == nil and Util.LoadFromFileAsync(p) == nil, p)
        end
        return true
    )")
                    .AsBool());
}

}  // namespace
