/*
 * Exercises the resource manager against real bundle files: opening by name, loading assets,
 * background opens, unloading by file lists, scene bundles and names it must refuse. A test writes
 * bundles, makes a call and reads the bundles map, the callback's recorded arguments and the log.
 * Synchronous calls are checked at once, while background ones need frames, which Pump supplies
 * until the callback has run. The map is the main state: its keys are lower-cased names, and an
 * entry can exist with no bundle in it.
 */
#include "BundlesFixture.h"
#include "engine/assets/Material.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace panels {
namespace {

// Each bundle made here holds the same three assets, two materials and a prefab, so tests can tell
// bundles apart only by name.
engine::AssetBundleWriter Materials(const std::string& name) {
    engine::AssetBundleWriter w(name);
    for (const char* m : {"red", "blue"})
        w.AddFile(m, "Material", std::string("m/") + m + ".mat.json",
                  std::string_view(R"({"shader": "UI/Default"})"));
    w.AddFile("Coin", "GameObject", "p/Coin.prefab.json", std::string_view(R"({"name": "Coin"})"));
    return w;
}

// Some callbacks get their assets wrapped twice, as args[0][0], while LoadPrefab passes them as
// args[0]. at() throws when a level is missing, which fails the test instead of reading out of
// range.
const engine::ValueList& Inner(const engine::ValueList& args) {
    return args.at(0).AsList().at(0).AsList();
}

}  // namespace

TEST_F(BundlesTest, NamesAreLowerCasedAndOpenOnceTheEndingMakesADistinctKey) {
    Write("hall.vxb", Materials("hall"));
    auto upper = resources->LoadAssetBundle("HALL");
    ASSERT_TRUE(upper);
    fs::remove(Util::DataPath(*engine) + "hall.vxb");  // the second load must not need the disk
    EXPECT_EQ(resources->LoadAssetBundle("hall"), upper);
    EXPECT_EQ(resources->bundles.size(), 1u);
    // The file was removed above and must be back, because the name with its ending is a new key
    // and goes to the disk again. Only the new entry is checked, not the returned pointer.
    Write("hall.vxb", Materials("hall"));
    resources->LoadAssetBundle("hall.vxb");
    EXPECT_TRUE(resources->bundles.count("hall.vxb"));
    EXPECT_EQ(resources->bundles.size(), 2u);
}

TEST_F(BundlesTest, LoadMaterialCallsOnceWithTheFoundOnesAndLogsNothingForTheMissing) {
    Write("mats.vxb", Materials("mats"));
    auto f = std::make_shared<CallRecorder>();
    logs.clear();
    resources->LoadMaterial("Mats", {"red", "nothing", "blue"}, f);
    ASSERT_EQ(f->calls.size(), 1u);
    // Three names were asked for and two come back: the missing one is left out rather than passed
    // as null, and the rest keep the order of the request.
    const auto& mats = Inner(f->calls[0]);
    ASSERT_EQ(mats.size(), 2u);
    EXPECT_EQ(mats[0].AsObject()->name(), "red");
    EXPECT_EQ(mats[1].AsObject()->name(), "blue");
    EXPECT_TRUE(logs.empty());

    auto p = std::make_shared<CallRecorder>();
    // One name is a prefab and the other a material; both are returned, so LoadPrefab does not
    // filter by type.
    resources->LoadPrefab("mats", {"Coin", "red"}, p);
    ASSERT_EQ(p->calls.size(), 1u);
    EXPECT_EQ(p->calls[0].at(0).AsList().size(), 2u);  // the plain array shape

    auto missing = std::make_shared<CallRecorder>();
    resources->LoadPrefab("absent", {"a", "b"}, missing);
    ASSERT_EQ(missing->calls.size(), 1u);  // called even with nothing loaded
    EXPECT_TRUE(missing->calls[0].at(0).AsList().empty());
    EXPECT_EQ(LoggedCount("加載失敗 : absent  a"), 1u);
}

TEST_F(BundlesTest, AsyncOpenOfAnOpenNameAnswersTrueWithinTheCall) {
    Write("mats.vxb", Materials("mats"));
    resources->LoadAssetBundle("mats");
    auto f = std::make_shared<CallRecorder>();
    resources->LoadAssetBundleAsync("MATS", f);
    // No frame has been stepped since the call, so the answer cannot have come from a background
    // open.
    ASSERT_EQ(f->calls.size(), 1u);
    EXPECT_TRUE(f->calls[0].at(0).AsList().at(0).AsBool());
}

TEST_F(BundlesTest, TwoBackgroundOpensRunOneAfterTheOther) {
    Write("a.vxb", Materials("a"));
    Write("b.vxb", Materials("b"));
    auto fa = std::make_shared<CallRecorder>();
    auto fb = std::make_shared<CallRecorder>();
    // Starts as true, so the check fails unless a frame was seen where a had answered and b had
    // not.
    bool bOpenWhenACalled = true;
    resources->LoadAssetBundleAsync("a", fa);
    EXPECT_TRUE(resources->asynclock);
    resources->LoadAssetBundleAsync("b", fb);
    // The condition is tested before each frame, which lets it catch the state between the two
    // callbacks.
    ASSERT_TRUE(Pump([&] {
        if (fa->calls.size() == 1 && fb->calls.empty())
            bOpenWhenACalled = resources->bundles.count("b") > 0;
        return !fb->calls.empty();
    }));
    EXPECT_FALSE(bOpenWhenACalled);
    EXPECT_TRUE(fa->calls[0].at(0).AsList().at(0).AsBool());
    EXPECT_TRUE(fb->calls[0].at(0).AsList().at(0).AsBool());
    EXPECT_FALSE(resources->asynclock);
}

TEST_F(BundlesTest, AsyncOpenOfAMissingFileLogsAndAnswersFalse) {
    auto f = std::make_shared<CallRecorder>();
    resources->LoadAssetBundleAsync("absent", f);
    // Even a missing file is answered through the background path, so frames must run before the
    // callback is checked.
    ASSERT_TRUE(Pump([&] { return !f->calls.empty(); }));
    EXPECT_FALSE(f->calls[0].at(0).AsList().at(0).AsBool());
    EXPECT_EQ(LoggedCount("    error"), 1u);
    EXPECT_FALSE(resources->asynclock);
}

TEST_F(BundlesTest, SyncLoadWhileABackgroundOpenRunsWarnsAndKeepsItsEntry) {
    Write("a.vxb", Materials("a"));
    Write("c.vxb", Materials("c"));
    auto f = std::make_shared<CallRecorder>();
    resources->LoadAssetBundleAsync("a", f);
    // A different bundle from the one opening in the background; the warning logged here is about
    // mixing the two ways on the same one.
    auto c = resources->LoadAssetBundle("c");
    EXPECT_TRUE(c);
    EXPECT_EQ(LoggedCount("有異步加載ab在執行，異步同步混用,不要加載到同一個ab，否則后果自負"), 1u);
    // Lets the background open finish before the fixture is taken down.
    ASSERT_TRUE(Pump([&] { return !f->calls.empty(); }));
}

TEST_F(BundlesTest, LoadPrefabAsyncOpensTheBundleThenCallsWithTheAssets) {
    Write("mats.vxb", Materials("mats"));
    auto f = std::make_shared<CallRecorder>();
    resources->LoadPrefabAsync("mats", {"Coin", "nothing", "red"}, f);
    ASSERT_TRUE(Pump([&] { return !f->calls.empty(); }));
    const auto& assets = Inner(f->calls[0]);
    ASSERT_EQ(assets.size(), 2u);
    EXPECT_EQ(assets[0].AsObject()->name(), "Coin");

    auto none = std::make_shared<CallRecorder>();
    resources->LoadPrefabAsync("absent", {"x"}, none);
    // A fixed number of frames, since there is no callback to wait for.
    engine->RunFrames(5);
    EXPECT_TRUE(none->calls.empty());  // no bundle: an error, no callback
    EXPECT_TRUE(LoggedStart("LoadPrefabAsync: bundle absent.vxb did not open"));
}

TEST_F(BundlesTest, UnloadAllUnloadsTheEarlierListsBundlesThatNeitherListNames) {
    for (const char* n : {"hall", "shared", "fish", "fishonly", "slot"})
        Write(std::string(n) + ".vxb", Materials(n));
    // With SlotInfo, the candidates are the bundles of the earlier FishInfo list: fish, shared,
    // fishonly and hall. hall stays because files.txt names it and shared because SlotInfo does,
    // so fish and fishonly are unloaded.
    WriteText("files.txt", "hall.vxb|x|1\nlua/hall.vxb|x|1\n");
    WriteText("FishInfo.txt", "fish.vxb|x|1\nshared.vxb|x|1\nfishonly.vxb|x|1\nhall.vxb|x|1");
    WriteText("SlotInfo.txt", "slot.vxb|x|1\nshared.vxb|x|1\n");
    for (const char* n : {"hall", "shared", "fish", "fishonly", "slot"})
        resources->LoadAssetBundle(n);
    resources->UnloadAllAssetBundle("FishInfo");
    // There is no earlier list yet whose bundles could be dropped.
    EXPECT_EQ(resources->bundles.size(), 5u);  // the first call unloads nothing
    resources->UnloadAllAssetBundle("SlotInfo");
    EXPECT_FALSE(resources->bundles.count("fish"));
    EXPECT_FALSE(resources->bundles.count("fishonly"));
    EXPECT_TRUE(resources->bundles.count("hall"));
    EXPECT_TRUE(resources->bundles.count("shared"));
    EXPECT_TRUE(resources->bundles.count("slot"));
    EXPECT_EQ(LoggedCount("UnloadAllAssetBundle-----fish"), 1u);
    EXPECT_EQ(LoggedCount("UnloadAllAssetBundle:SlotInfo"), 1u);
    ASSERT_EQ(resources->manifestMap.size(), 3u);
    EXPECT_EQ(resources->manifestMap[0].first, "");
    // The first entry, under an empty key, holds files.txt. Each line is cut down to its name
    // without the ending, so "lua/hall.vxb|x|1" gives "lua/hall", and the final line break adds
    // the empty last name.
    EXPECT_EQ(resources->manifestMap[0].second, (std::vector<std::string>{"hall", "lua/hall", ""}));
}

TEST_F(BundlesTest, UnloadingANameThatIsNotOpenDoesNothing) {
    logs.clear();
    resources->UnloadAssetBundle("never");
    EXPECT_TRUE(logs.empty());  // not even the atlas manager's warning
}

TEST_F(BundlesTest, UnloadDestroysWhatWasLoadedFromTheBundle) {
    Write("mats.vxb", Materials("mats"));
    auto red = resources->LoadAsset<engine::Material>("mats", "red");
    ASSERT_TRUE(red);
    resources->UnloadAssetBundle("MATS");
    // The test still holds a pointer to red, so the pointer is not null; IsAlive tells that the
    // object behind it was destroyed.
    EXPECT_FALSE(engine::IsAlive(red));
    EXPECT_TRUE(resources->bundles.empty());
    // Unloading an open bundle does log this line, unlike the name that was never open.
    EXPECT_EQ(LoggedCount("can not find mats to be unload"), 1u);
}

TEST_F(BundlesTest, SceneBundleComesFromTheDataFolderOnlyAndIsNotRecorded) {
    engine::AssetBundleWriter w("fishscene");
    w.AddFile("Fish", "Scene", "s/Fish.scene.json",
              std::string_view(R"({"name": "Fish", "roots": [{"name": "Sea"}]})"));
    // The writer has not been saved yet, so this first try finds no file.
    EXPECT_EQ(resources->LoadSceneBundle("FishScene"), nullptr);
    EXPECT_TRUE(LoggedStart("LoadSceneBundle: no scene bundle at "));
    Write("fishscene.vxb", w);
    auto bundle = resources->LoadSceneBundle("FishScene");
    ASSERT_TRUE(bundle);
    EXPECT_TRUE(resources->bundles.empty());
    EXPECT_EQ(resources->LoadSceneBundle("fishscene"), bundle);  // held, not opened twice
    // The scene is found by its own name, Fish, not by the bundle's name; this works only while
    // the bundle is open.
    EXPECT_TRUE(engine->scenes().LoadScene("Fish"));
    EXPECT_TRUE(engine->FindGameObject("Sea"));
}

TEST_F(BundlesTest, BadInputIsOneLineAndAnEmptyResult) {
    // The bytes are scrambled like a real bundle but are not an archive, so the file is found and
    // the failure comes when it is opened.
    WriteScrambled("junk.vxb", {'n', 'o', 't', ' ', 'a', ' ', 'z', 'i', 'p'});
    logs.clear();
    EXPECT_EQ(resources->LoadAssetBundle("junk"), nullptr);
    EXPECT_EQ(logs.size(), 1u);
    EXPECT_TRUE(resources->bundles.count("junk"));  // recorded empty, not retried
    EXPECT_EQ(resources->LoadAssetBundle("junk"), nullptr);
    // The count is still 1: the second load is answered from the empty entry and logs nothing.
    EXPECT_EQ(logs.size(), 1u);

    fs::create_directories(root / "outside");
    tools::WriteFile(root / "outside/evil.vxb", Scrambler::byteEncoding(std::vector<uint8_t>{1}));
    // Four shapes of name that lead out of the data folder: climbing at the start, an absolute
    // path, climbing midway and a drive prefix. Both loaders must return null for each.
    for (const char* name : {"../outside/evil", "/etc/passwd", "a/../../b", "C:evil"}) {
        logs.clear();
        EXPECT_EQ(resources->LoadAssetBundle(name), nullptr) << name;
        EXPECT_EQ(resources->LoadSceneBundle(name), nullptr) << name;
        EXPECT_TRUE(LoggedStart("refused bundle name: ")) << name;
    }
    EXPECT_TRUE(resources->bundles.count("junk"));
    // Only junk has an entry: a refused name is turned away before anything is recorded, while a
    // file that fails to open is remembered.
    EXPECT_EQ(resources->bundles.size(), 1u);
}

}  // namespace panels
