#include <gtest/gtest.h>

#include "ToolsFixture.h"
#include "content/Scrambler.h"
#include "content/ScriptBundleKey.h"
#include "engine/assets/AssetBundle.h"
#include "luahost/LuaLoader.h"
#include "tools/Publisher.h"
#include "tools/ScriptBundlePacker.h"

using namespace lumora;
using namespace lumora::tools;
using namespace lumora::tools::test;

// The shell's script loader, given the published script bundles as the Lua host registers them
// (file name lower-cased without ".vxb"), finds the entry scripts.
TEST(ScriptLoaderReadsPublishedBundles, EntryScriptsAreFound) {
    TempDir out;
    Publisher::Publish(SampleSource(), out.path());
    LuaLoader loader;  // the player's, with its bundle rule
    loader.beZip = true;
    std::vector<std::shared_ptr<engine::AssetBundle>> opened;
    for (const auto& rel : ListFiles(out / "server/AssetBundleInfo/lua")) {
        Bytes b = ReadFile(out / "server/AssetBundleInfo/lua" / rel);
        Scrambler::DecodeInPlace(b);
        auto bundle = engine::AssetBundle::LoadFromMemory(std::move(b));
        ASSERT_TRUE(bundle) << rel;
        std::string key = ToLower(rel.substr(0, rel.size() - 4));
        ASSERT_TRUE(loader.AddBundle(key, bundle)) << key;
        opened.push_back(bundle);
    }
    for (const char* name : {"Logic/Game", "Logic.Network", "main"}) {
        std::string origin;
        auto text = loader.ReadFile(name, &origin);
        ASSERT_TRUE(text) << name;
        EXPECT_NE(origin.find(ScriptBundleKey::Of(name)), std::string::npos) << origin;
        EXPECT_EQ(*text, ReadText(SampleSource() / "hall/lua" / ScriptBundleKey::AssetName(name)));
    }
    for (auto& b : opened) b->Unload(true);
}
