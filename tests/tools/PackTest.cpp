/*
 * Checks the packing tools one at a time in temporary folders: the naming of script bundles, the
 * packing of script and asset folders, the text format of file lists, and the MD5 digests those
 * lists carry. The tests share no state; those that need files write small ones, run a tool and
 * inspect the result or the ToolError. Script bundles are unscrambled before they are opened from
 * memory.
 */
#include <gtest/gtest.h>

#include "ToolsFixture.h"
#include "content/Md5.h"
#include "content/Scrambler.h"
#include "content/ScriptBundleKey.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/TextAsset.h"
#include "tools/BundlePacker.h"
#include "tools/FolderList.h"
#include "tools/ScriptBundlePacker.h"
#include "tools/ToolError.h"

using namespace lumora;
using namespace lumora::tools;
using namespace lumora::tools::test;

TEST(ScriptBundleNaming, ModuleNamesMapToBundleKeysAndAssets) {
    struct Case {
        const char* module;
        const char* key;
        const char* asset;
    };
    // The key is "lua" plus the lower-cased folders, joined by underscores; the file name plays no
    // part, so Logic/Ui/Hall.lua gives lua_logic_ui and main gives plain lua. Dots separate
    // folders as slashes do, a final .lua is not doubled, and the asset name keeps its case.
    const Case cases[] = {
        {"Logic/Game", "lua_logic", "Logic/Game.lua"},
        {"Logic.Network", "lua_logic", "Logic/Network.lua"},
        {"Logic/Ui/Hall.lua", "lua_logic_ui", "Logic/Ui/Hall.lua"},
        {"main", "lua", "main.lua"},
        {"Fish/FishMain", "lua_fish", "Fish/FishMain.lua"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScriptBundleKey::Of(c.module), c.key) << c.module;
        EXPECT_EQ(ScriptBundleKey::AssetName(c.module), c.asset) << c.module;
    }
}

TEST(ScriptBundlePacker, OneScrambledBundlePerFolder) {
    TempDir src, out;
    WriteTextFile(src / "Logic/Game.lua", "Game = {}");
    WriteTextFile(src / "Logic/Network.lua", "Network = {}");
    WriteTextFile(src / "Common/Util/Str.lua", "Str = {}");
    WriteTextFile(src / "Common/readme.md", "not a script");
    auto names = ScriptBundlePacker::PackTo(src.path(), out.path());
    // Common holds no script directly, just a readme, so no lua_common.vxb may appear. The
    // comparison fixes the order of the names as well.
    EXPECT_EQ(names, (std::vector<std::string>{"lua_common_util.vxb", "lua_logic.vxb"}));
    Bytes b = ReadFile(out / "lua_logic.vxb");
    ASSERT_TRUE(Scrambler::IsScrambled(b));
    auto bundle = engine::AssetBundle::LoadFromMemory(Scrambler::byteDecoding(b));
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->GetAllAssetNames().size(), 2u);
    // The dotted module name resolves to Logic/Game.lua, the name the packer must have stored from
    // the file's relative path.
    auto game = bundle->LoadAsset<engine::TextAsset>(ScriptBundleKey::AssetName("Logic.Game"));
    ASSERT_TRUE(game);
    EXPECT_EQ(game->text(), "Game = {}");
    bundle->Unload(true);
}

TEST(ScriptBundlePacker, ScriptsDifferingOnlyInCaseAreRefused) {
    TempDir src, out;
    WriteTextFile(src / "Logic/Game.lua", "a");
    // Both folders lower-case to the key lua_logic, so the two scripts would meet in one bundle.
    // The test needs a case-sensitive file system; elsewhere the second write would replace the
    // first.
    WriteTextFile(src / "logic/game.lua", "b");
    EXPECT_THROW(ScriptBundlePacker::PackTo(src.path(), out.path()), ToolError);
}

TEST(BundlePacker, AssetNamesAndBundleNames) {
    // The folder is dropped and a double ending such as .prefab.json goes as a whole, while case
    // is kept. Bundle names, checked last, are lower-cased too.
    EXPECT_EQ(BundlePacker::AssetNameFor("ui/HallPanel.prefab.json"), "HallPanel");
    EXPECT_EQ(BundlePacker::AssetNameFor("bg.png"), "bg");
    EXPECT_EQ(BundlePacker::AssetNameFor("fish/Swim.anim.json"), "Swim");
    EXPECT_EQ(BundlePacker::AssetNameFor("Fish.controller.json"), "Fish");
    EXPECT_EQ(BundlePacker::AssetNameFor("README"), "README");
    EXPECT_EQ(BundlePacker::BundleNameFor("out/Global_UI.vxb"), "global_ui");
}

TEST(BundlePacker, BadInputFailsWithTheFileNamed) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
        const char* message;
    };
    // In the clash case a.txt and a.bytes both reduce to the name "a" with the same asset type, so
    // a lookup could not tell them apart.
    const Case cases[] = {
        {"unknown type",
         {{"a.txt", "x"}, {"pack.json", R"({"assets": {"a.txt": {"type": "Banana"}}})"}},
         "Banana"},
        {"sprite on a missing texture",
         {{"pack.json", R"({"sprites": [{"name": "s", "texture": "no.png"}]})"}},
         "no.png"},
        {"two assets of one name and type", {{"a.txt", "x"}, {"a.bytes", "y"}}, "named twice"},
        {"not JSON", {{"pack.json", "{"}}, "pack.json"},
    };
    for (const auto& c : cases) {
        TempDir dir, out;
        for (const auto& [name, text] : c.files) WriteTextFile(dir / name, text);
        try {
            BundlePacker::PackTo(dir.path(), out / "x.vxb");
            ADD_FAILURE() << c.what << ": no error";
        } catch (const ToolError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.what << ": " << e.what();
        }
        // The output folder starts empty, so this shows that a failed pack leaves no file behind,
        // not even a partial one.
        EXPECT_FALSE(fs::exists(out / "x.vxb")) << c.what;
    }
}

TEST(ResourceList, FormatsSortedEntriesAndReadsThemBack) {
    TempDir dir;
    WriteTextFile(dir / "b/two.txt", "22");
    WriteTextFile(dir / "a.txt", "1");
    WriteTextFile(dir / "files.txt", "old list");
    WriteTextFile(dir / ".hidden", "skip");
    // Of the four files two remain: files.txt is left out by the argument, .hidden by its leading
    // dot.
    auto entries = FolderList::Of(dir.path(), {"files.txt"});
    ASSERT_EQ(entries.size(), 2u);
    std::string text = ResourceList::Format(entries);
    // One line per file, as path, digest and size in bytes: "22" gives 2. The entries come out
    // sorted by path although b/two.txt was written first.
    EXPECT_EQ(text, "a.txt|" + Md5Hex(ReadFile(dir / "a.txt")) + "|1\nb/two.txt|" +
                        Md5Hex(ReadFile(dir / "b/two.txt")) + "|2\n");
    EXPECT_EQ(ResourceList::ParseEntries(text), entries);
    // The reader's tolerance: "\r\n" endings, blank lines, blanks around the fields.
    auto again = ResourceList::ParseEntries("a.txt| " + entries[0].md5 + " | 1 \r\n\nb/two.txt|" +
                                            entries[1].md5 + "|2\r\n");
    EXPECT_EQ(again, entries);
    // A missing field is an error, and so is a size with trailing text: 12x must not be read as
    // 12.
    EXPECT_THROW(ResourceList::ParseEntries("a.txt|abc\n"), ResourceListError);
    EXPECT_THROW(ResourceList::ParseEntries("a.txt|abc|12x\n"), ResourceListError);
}

TEST(Md5, KnownDigests) {
    // Empty input is a normal case with a digest of its own, which an empty file in a list depends
    // on.
    EXPECT_EQ(Md5Hex({}), "d41d8cd98f00b204e9800998ecf8427e");
    std::string abc = "abc";
    EXPECT_EQ(Md5Hex({reinterpret_cast<const std::uint8_t*>(abc.data()), abc.size()}),
              "900150983cd24fb0d6963f7d28e17f72");
}
