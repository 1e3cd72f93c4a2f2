/*
 * Publishes whole projects and reads the results back: file lists, configuration, scripts, bundles
 * and atlases. The fixture publishes the sample once for its suite, and its tests read that tree
 * without changing it; tests that need an option, a damaged source or extra images publish to
 * temporary folders of their own. The output has two halves, server and install, and several
 * checks compare one with the other. The helpers above the fixture turn a tree into a map, check a
 * list against its folder and open a bundle.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "ToolsFixture.h"
#include "content/Aes.h"
#include "content/Md5.h"
#include "content/Scrambler.h"
#include "core/Util.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture2D.h"
#include "tools/FolderList.h"
#include "tools/Publisher.h"
#include "tools/ToolError.h"

using namespace lumora;
using namespace lumora::tools;
using namespace lumora::tools::test;

namespace {

// Maps each relative path to the file's contents, so one comparison of two maps finds missing,
// extra and changed files alike.
std::map<std::string, Bytes> Tree(const fs::path& root) {
    std::map<std::string, Bytes> out;
    for (const auto& rel : ListFiles(root)) out[rel] = ReadFile(root / rel);
    return out;
}

// Copies by range rather than as a C string, so a zero byte does not cut the text short.
std::string Text(const Bytes& b) {
    return {b.begin(), b.end()};
}

// Every entry of a list names a file of the list's folder with that MD5 and size.
void ExpectListMatches(const fs::path& folder, const std::string& listName,
                       std::size_t expectedEntries) {
    // Adds the list's path to the failures below, since several tests call this helper for more
    // than one list.
    SCOPED_TRACE((folder / listName).string());
    auto entries = ResourceList::ParseEntries(ReadText(folder / listName));
    // The count comes from the caller because a bundle missing from both the folder and its list
    // would pass the other checks.
    EXPECT_EQ(entries.size(), expectedEntries);
    std::vector<std::string> paths;
    for (const auto& e : entries) {
        Bytes b = ReadFile(folder / e.path);
        EXPECT_EQ(e.md5, Md5Hex(b)) << e.path;
        EXPECT_EQ(e.size, b.size()) << e.path;
        // Paths use forward slashes whatever the platform.
        EXPECT_EQ(e.path.find('\\'), std::string::npos);
        paths.push_back(e.path);
    }
    EXPECT_TRUE(std::is_sorted(paths.begin(), paths.end()));
    // Nothing in the folder is left out of its list but the list itself.
    auto all = ListFiles(folder);
    // remove moves the kept names to the front and erase cuts off the rest. The list cannot be an
    // entry of its own, as it would have to contain its own digest.
    all.erase(std::remove(all.begin(), all.end(), listName), all.end());
    // A plain comparison of vectors, so it needs ListFiles to return the same sorted order as the
    // list.
    EXPECT_EQ(all, paths);
}

// Through the shell's own reader: read, unscramble, open from memory.
std::shared_ptr<engine::AssetBundle> OpenBundle(const fs::path& file) {
    // A failure here is recorded but does not stop the helper, so callers still have to check the
    // returned pointer before using it.
    EXPECT_TRUE(Scrambler::IsScrambled(ReadFile(file))) << file;
    return Util::LoadFromFile(file.string());
}

class PublishTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, which saves a publish per test.
    static void SetUpTestSuite() {
        s_out = new TempDir;
        Publisher::Publish(SampleSource(), s_out->path());
    }
    static void TearDownTestSuite() {
        delete s_out;
        s_out = nullptr;
    }
    static fs::path Server() { return s_out->path() / "server"; }
    static fs::path Install() { return s_out->path() / "install"; }
    // Shared by the tests of this suite, so they must treat the tree as read-only: a change would
    // leak into whichever test runs next.
    static TempDir* s_out;
};
TempDir* PublishTest::s_out = nullptr;

}  // namespace

TEST_F(PublishTest, SameInputGivesByteIdenticalTrees) {
    TempDir again;
    // A stale file in the output must not survive a publish.
    WriteTextFile(again / "server/stale.txt", "old");
    // The second publish goes to a different folder, so equal trees also show that neither the
    // output path nor the time of the run gets into the files. The stale file would appear as an
    // extra key in the server map.
    Publisher::Publish(SampleSource(), again.path());
    EXPECT_EQ(Tree(again / "server"), Tree(Server()));
    EXPECT_EQ(Tree(again / "install"), Tree(Install()));
}

TEST_F(PublishTest, ServerTreeHasEveryListAndFile) {
    // The hall's list is called files.txt, while a game's list carries the name of its package.
    ExpectListMatches(Server() / "AssetBundleInfo", "files.txt", 5);
    ExpectListMatches(Server() / "FishInfo", "FishInfo.txt", 2);
    ExpectListMatches(Server() / "CardInfo", "CardInfo.txt", 1);
    // ALLMD5 holds a copy of each game's list under the package name plus MD5; the two must stay
    // byte-identical.
    EXPECT_EQ(ReadFile(Server() / "ALLMD5/FishInfoMD5.txt"),
              ReadFile(Server() / "FishInfo/FishInfo.txt"));
    EXPECT_EQ(ReadFile(Server() / "ALLMD5/CardInfoMD5.txt"),
              ReadFile(Server() / "CardInfo/CardInfo.txt"));
    EXPECT_TRUE(fs::is_regular_file(Server() / "WebConfig.xml"));
}

TEST_F(PublishTest, InstallationHoldsTheSystemFileListsAndPackagedGames) {
    const fs::path content = Install() / "StreamingAssets";
    ExpectListMatches(content / "AssetBundleInfo", "files.txt", 5);
    EXPECT_EQ(ReadFile(content / "AssetBundleInfo/files.txt"),
              ReadFile(Server() / "AssetBundleInfo/files.txt"));
    // Only the packaged game is in the installation, listed in md5.txt by its package name.
    auto packages = ResourceList::ParseEntries(ReadText(content / "md5.txt"));
    ASSERT_EQ(packages.size(), 1u);
    EXPECT_EQ(packages[0].path, "FishInfo");
    // The digest is that of the game's list, not of a bundle. Since the list holds the digest of
    // each file, a change to any bundle changes the list and with it this value.
    EXPECT_EQ(packages[0].md5, Md5Hex(ReadFile(content / "FishInfo/FishInfo.txt")));
    ExpectListMatches(content / "FishInfo", "FishInfo.txt", 2);
    // CardInfo is published on the server, so its absence here shows that the choice of packaged
    // games is honoured.
    EXPECT_FALSE(fs::exists(content / "CardInfo"));
    EXPECT_TRUE(fs::is_regular_file(Install() / "Resources/LoadPrefabs/UpdatePanel.prefab.json"));

    Bytes sys = ReadFile(content / "sysConfig.vxb");
    ASSERT_TRUE(Scrambler::IsScrambled(sys));
    std::string text = Text(Scrambler::byteDecoding(sys));
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Takes the text up to each newline. Anything after the last newline is dropped, so a line
    // counts here only if it is terminated.
    for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
        lines.push_back(text.substr(start, nl - start));
    // Three single values and six configuration addresses make nine lines. The check stops the
    // test before the indexing below could run past the end, and it allows further lines.
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(lines[0], "1001");
    EXPECT_EQ(lines[1], "v1.0.0");
    EXPECT_EQ(lines[2], "r42");
    for (int i = 3; i < 9; ++i) EXPECT_EQ(lines[i], "http://127.0.0.1:8080/WebConfig.xml");
}

TEST_F(PublishTest, ConfigurationParsesAndDecryptsWithItsOwnKey) {
    Bytes raw = ReadFile(Server() / "WebConfig.xml");
    ASSERT_TRUE(Scrambler::IsScrambled(raw));
    // Two layers protect the configuration: the scrambling covers the whole file, and AES covers
    // single attribute values, which are still encrypted after this step.
    std::string xml = Text(Scrambler::byteDecoding(raw));
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(xml.c_str()));
    auto adds = doc.select_nodes("/configuration/appSettings/add");
    // The settings are read by position, up to index 9, so at least ten must exist. Their order is
    // part of the format: an element inserted in the middle would shift those after it.
    ASSERT_GE(adds.size(), 10u);
    // The key is the first setting of the file itself. The decryptions below use the value read
    // here, so they show that the key and the encrypted values in one file belong together.
    const std::string key = adds[0].node().attribute("value").value();
    EXPECT_EQ(key, "LumoraConfigKey1");
    EXPECT_STREQ(adds[2].node().attribute("value").value(), "v1.0.0");
    EXPECT_STREQ(adds[9].node().attribute("value").value(), "1");

    auto ab = doc.select_node("/configuration/AssetsBundle").node();
    EXPECT_STREQ(ab.attribute("abName").value(), "AssetBundleInfo");
    EXPECT_STREQ(ab.attribute("ctrl").value(), "MainCtrl");
    // The {0} must come through literally, as a placeholder that publishing does not fill in.
    for (const char* a : {"url", "backUrl1", "backUrl2"})
        EXPECT_EQ(Aes::Decrypt(ab.attribute(a).value(), key), "http://127.0.0.1:8080/{0}/") << a;

    auto games = doc.select_node("/configuration/gamelist").node();
    std::vector<std::string> names;
    for (auto g : games.children()) names.push_back(g.attribute("abName").value());
    // Fish stands before Card, so the list does not follow the alphabetical order of the package
    // names.
    EXPECT_EQ(names, (std::vector<std::string>{"FishInfo", "CardInfo"}));
    auto fish = games.first_child();
    EXPECT_STREQ(fish.attribute("name").value(), "Fish");
    EXPECT_EQ(fish.attribute("index").as_int(), 1);
    EXPECT_EQ(fish.attribute("level").as_int(), 2);
    EXPECT_STREQ(fish.attribute("hot_mark").value(), "true");
    EXPECT_STREQ(fish.attribute("tips").value(), "Catch them all");
    // A missing attribute converts to false in pugixml. Fish has no url of its own and the
    // attribute is left out, not written empty; Card, next in the list, has its own addresses.
    EXPECT_FALSE(fish.attribute("url"));
    auto card = fish.next_sibling();
    EXPECT_STREQ(card.attribute("url").value(),
                 "http://cards.example/CardInfo/");  // plain, not encrypted
    EXPECT_STREQ(card.attribute("backUrl2").value(), "http://cards2.example/CardInfo/");

    auto login = doc.select_node("/configuration/loginList").node();
    // Builds both the attribute name and the expected ending from i, so 3 checks url3 against
    // login3 and swapped addresses would show up.
    for (int i = 1; i <= 6; ++i) {
        std::string a = "url" + std::to_string(i);
        EXPECT_EQ(Aes::Decrypt(login.attribute(a.c_str()).value(), key),
                  "http://127.0.0.1:8080/login" + std::to_string(i));
    }
    EXPECT_EQ(
        Aes::Decrypt(doc.select_node("/configuration/adUrlList").node().attribute("adUrl").value(),
                     key),
        "http://127.0.0.1:8080/ads");
}

TEST_F(PublishTest, BundlesOpenInTheEngineWithTheirAssets) {
    auto common = OpenBundle(Server() / "AssetBundleInfo/common.vxb");
    ASSERT_TRUE(common);
    EXPECT_EQ(common->bundleName(), "common");
    auto hello = common->LoadAsset<engine::TextAsset>("hello");
    ASSERT_TRUE(hello);
    EXPECT_EQ(hello->text(), "hello from the hall\n");
    EXPECT_TRUE(common->LoadAsset<engine::TextAsset>("Blob"));
    EXPECT_TRUE(common->LoadAsset<engine::Texture2D>("icons"));
    EXPECT_TRUE(common->LoadAsset<engine::Sprite>("coin"));
    // pack.json steers the packing of its folder and must not become an asset. Lookups use names
    // without an extension, hence "pack".
    EXPECT_FALSE(common->Contains("notes"));
    EXPECT_FALSE(common->Contains("pack"));
    common->Unload(true);

    auto prefabs = OpenBundle(Server() / "AssetBundleInfo/loadprefabs.vxb");
    ASSERT_TRUE(prefabs);
    EXPECT_TRUE(prefabs->Contains("UpdatePanel"));
    prefabs->Unload(true);
}

TEST_F(PublishTest, ScriptBundlesHoldTheEntryScriptsUnderTheNamingRule) {
    auto logic = OpenBundle(Server() / "AssetBundleInfo/lua/lua_logic.vxb");
    ASSERT_TRUE(logic);
    EXPECT_EQ(logic->bundleName(), "lua_logic");
    for (const char* name : {"Logic/Game.lua", "Logic/Network.lua"}) {
        auto script = logic->LoadAsset<engine::TextAsset>(name);
        ASSERT_TRUE(script) << name;
        // Compares raw bytes with the source file, so a changed line ending or encoding would be
        // noticed. The asset name doubles as the path below hall/lua.
        EXPECT_EQ(script->bytes(), ReadFile(SampleSource() / "hall/lua" / name));
    }
    logic->Unload(true);
    // main.lua lies in no subfolder, so its bundle is plain lua.vxb.
    auto root = OpenBundle(Server() / "AssetBundleInfo/lua/lua.vxb");
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->LoadAsset<engine::TextAsset>("main.lua"));
    root->Unload(true);
    auto fish = OpenBundle(Server() / "FishInfo/lua/lua_fish.vxb");
    ASSERT_TRUE(fish);
    // A game's scripts go into its own package, but their asset names still begin with the script
    // folder.
    EXPECT_TRUE(fish->LoadAsset<engine::TextAsset>("Fish/FishMain.lua"));
    fish->Unload(true);
}

TEST_F(PublishTest, BaseUrlPointsEveryAddressAtOneServer) {
    TempDir out;
    Publisher::Options options;
    // Given without a final slash; the expected addresses below show that the publisher puts one
    // in before the path.
    options.baseUrl = "http://127.0.0.1:9999";
    Publisher::Publish(SampleSource(), out.path(), options);
    std::string sys =
        Text(Scrambler::byteDecoding(ReadFile(out / "install/StreamingAssets/sysConfig.vxb")));
    // The newlines on both sides pin a complete line, so a longer address that merely contains
    // this one would not match.
    EXPECT_NE(sys.find("\nhttp://127.0.0.1:9999/WebConfig.xml\n"), std::string::npos);
    std::string xml = Text(Scrambler::byteDecoding(ReadFile(out / "server/WebConfig.xml")));
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(xml.c_str()));
    EXPECT_STREQ(
        doc.select_nodes("/configuration/appSettings/add")[5].node().attribute("value").value(),
        "http://127.0.0.1:9999/AssetBundleInfo/");
    // The new base address is encrypted under the sample's key, which the option leaves unchanged,
    // and {0} still follows it.
    EXPECT_EQ(
        Aes::Decrypt(doc.select_node("/configuration/AssetsBundle").node().attribute("url").value(),
                     "LumoraConfigKey1"),
        "http://127.0.0.1:9999/{0}/");
}

TEST(PublishErrors, BadSourceTreesFailWithAClearError) {
    struct Case {
        const char* what;
        // Receives the root of a private copy of the sample and may change it freely.
        std::function<void(const fs::path&)> damage;
        const char* message;
    };
    const Case cases[] = {
        {"sub-game without Info",
         [](const fs::path& s) { fs::rename(s / "games/CardInfo", s / "games/Card"); },
         "must end in \"Info\""},
        {"missing project", [](const fs::path& s) { fs::remove(s / "project.json"); },
         "project.json"},
        {"short key",
         [](const fs::path& s) {
             std::string p = ReadText(s / "project.json");
             // The 16 is the length of the sample's key. If that key changed, find would return
             // npos and replace would throw std::out_of_range outside the try block, so the test
             // could not pass by mistake.
             p.replace(p.find("LumoraConfigKey1"), 16, "short");
             WriteText(s / "project.json", p);
         },
         "16, 24 or 32"},
        {"game entry without index",
         [](const fs::path& s) {
             // Replaces the whole file with one that has a name and a level, leaving the index as
             // the member to complain about.
             WriteText(s / "games/CardInfo/game.json", R"({"name": "Card", "level": 0})");
         },
         "\"index\" is missing"},
        {"clash between packages",
         [](const fs::path& s) {
             // The folder Common gives common.vxb, a name the hall already uses. The names must
             // differ across packages even though each package has a folder of its own.
             fs::create_directories(s / "games/CardInfo/bundles/Common");
             WriteText(s / "games/CardInfo/bundles/Common/x.txt", "x");
         },
         "common.vxb"},
        {"two games of one name",
         [](const fs::path& s) {
             std::string g = ReadText(s / "games/CardInfo/game.json");
             // The quotes are part of the search, which makes six characters and keeps the match
             // off longer words such as CardInfo.
             g.replace(g.find("\"Card\""), 6, "\"Fish\"");
             WriteText(s / "games/CardInfo/game.json", g);
         },
         "already has Fish"},
        {"bad folder manifest",
         [](const fs::path& s) { WriteText(s / "hall/bundles/Common/pack.json", "[1, 2"); },
         "pack.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir src, out;
        // Each case gets a fresh copy, because the damage would otherwise spoil the sample for
        // other tests. Without the recursive option the subfolders would be left behind.
        fs::copy(SampleSource(), src.path(), fs::copy_options::recursive);
        c.damage(src.path());
        try {
            Publisher::Publish(src.path(), out.path());
            ADD_FAILURE() << "no error";
        } catch (const ToolError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// A package's atlases/<Name>/ folder of PNGs becomes the atlas bundle <name>.vxb of its list,
// every image a sprite with its own pixels; an image that is not a PNG stops the publish.
TEST(PublishAtlases, AnAtlasFolderBecomesAListedBundleOfItsSprites) {
    TempDir src, out;
    fs::copy(SampleSource(), src.path(), fs::copy_options::recursive);
    const fs::path folder = src / "games/CardInfo/atlases/Cards";
    // The sizes differ in both directions, so swapped sprites or swapped axes are noticed. Both
    // images are larger than 3 by 2, since pixel (3, 2) is read back below.
    const std::pair<const char*, std::array<int, 2>> images[] = {{"ace.png", {20, 30}},
                                                                 {"king.png", {7, 5}}};
    for (const auto& [name, size] : images) {
        // The colour encodes the position and the image width: pixel (3, 2) of the ace, 20 wide,
        // is {30, 20, 20, 255}, and that of the king has 7 in third place. From y = 26 on, 10 * y
        // passes 255 and wraps, so 290 is stored as 34, but the pixel read back lies well below
        // that.
        engine::Texture2D t(size[0], size[1]);
        for (int y = 0; y < size[1]; ++y)
            for (int x = 0; x < size[0]; ++x)
                t.SetPixel32(x, y, {uint8_t(10 * x), uint8_t(10 * y), uint8_t(size[0]), 255});
        WriteFile(folder / name, t.EncodeToPNG());
    }
    Publisher::Publish(src.path(), out.path());
    // The unchanged sample lists one file for this package; the atlas bundle makes it two.
    ExpectListMatches(out / "server/CardInfo", "CardInfo.txt", 2);
    auto cards = OpenBundle(out / "server/CardInfo/cards.vxb");
    ASSERT_TRUE(cards);
    EXPECT_EQ(cards->bundleName(), "cards");
    for (const auto& [name, size] : images) {
        SCOPED_TRACE(name);
        // Sprites of an atlas are looked up by file name with the extension, unlike the assets of
        // ordinary bundles.
        auto sprite = cards->LoadAsset<engine::Sprite>(name);
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->rect().width, static_cast<float>(size[0]));
        EXPECT_EQ(sprite->rect().height, static_cast<float>(size[1]));
        const auto& page = *sprite->texture();
        // The rectangle gives the sprite's place on the atlas page, so its origin has to be added
        // to reach the image's own pixel (3, 2). The third channel then tells which image was
        // found there.
        const int x0 = static_cast<int>(sprite->rect().x), y0 = static_cast<int>(sprite->rect().y);
        EXPECT_EQ(page.GetPixel32(x0 + 3, y0 + 2),
                  (std::array<uint8_t, 4>{30, 20, uint8_t(size[0]), 255}));
    }
    cards->Unload(true);

    // The ending says PNG but the contents do not, so the check must look at the data. The other
    // two images are still valid, which leaves this file as the one to be named.
    WriteText(folder / "queen.png", "not an image");
    TempDir again;
    try {
        Publisher::Publish(src.path(), again.path());
        ADD_FAILURE() << "no error";
    } catch (const ToolError& e) {
        EXPECT_NE(std::string(e.what()).find("queen.png is not a PNG image"), std::string::npos)
            << e.what();
    }
}
