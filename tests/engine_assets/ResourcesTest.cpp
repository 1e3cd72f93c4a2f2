/*
 * Checks loading from a folder of loose files, which each engine looks up through its own root and
 * cache. The fixture writes a small tree to a temporary folder before each test and removes it
 * afterwards; tests then point a root at it and load by path without extension. They cover
 * templates and their links, separation between engines, misses against real errors, and release
 * of unused assets.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AssetFixtures.h"
#include "ConsoleRecorder.h"
#include "TemplateProbe.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Engine.h"
#include "engine/platform/PlatformProfile.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace lumora::engine::test {

namespace fs = std::filesystem;

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep folders apart when tests run side by side.
        dir = fs::temp_directory_path() /
              ("lumora_res_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir / "Resources/LoadPrefabs");
        // The icon and the nested template are named by path from the Resources folder, not
        // relative to this file.
        Write(
            "Resources/LoadPrefabs/UpdatePanel.prefab.json",
            R"({"name": "UpdatePanel", "components": [{"type": "TemplateProbe", "fields": {"label": "update",
                  "icon": {"asset": "Textures/logo", "type": "Sprite"}}}],
                  "children": [{"template": "LoadPrefabs/Tip"}]})");
        Write("Resources/LoadPrefabs/Tip.prefab.json", R"({"name": "Tip"})");
        // This is valid JSON with an unknown component type, so the file is found and the failure
        // comes from building the template.
        Write("Resources/LoadPrefabs/Broken.prefab.json",
              R"({"name": "Broken", "components": [{"type": "Nope"}]})");
        auto png = MakePng(4, 2);
        Write("Resources/Textures/logo.png", std::string(png.begin(), png.end()));
        Write("Resources/Config/settings.txt", "a=1");
        // The file really exists one level above the root, so a null result for it cannot be put
        // down to a missing file.
        Write("secret.txt", "outside");
    }
    void TearDown() override { fs::remove_all(dir); }
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((dir / rel).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // anything loads it.
        std::ofstream(dir / rel, std::ios::binary) << text;
    }
    fs::path dir;
    Engine engine;
    // Members are initialised in the order they are declared, so the engine has to stand above
    // this reference.
    Resources& res = engine.resources();
};

TEST_F(ResourcesTest, LoadsTemplatesFromTheInstallationFolder) {
    // The first pass lets the engine derive its root from the profile's data path; the second sets
    // the root directly. Both must end at the same folder and behave alike.
    for (bool explicitRoot : {false, true}) {
        PlatformProfile profile;
        if (!explicitRoot) profile.dataPath = dir.string();
        Engine player(profile);
        if (explicitRoot) player.resources().SetRoot((dir / "Resources").string());
        EXPECT_EQ(player.resources().root(), (dir / "Resources").string());
        auto panel = player.resources().Load<GameObject>("LoadPrefabs/UpdatePanel");
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->name(), "UpdatePanel");
        EXPECT_EQ(panel->scene(), nullptr);
        // The fixture's own engine is alive as well, so this shows that the template belongs to
        // the engine that loaded it.
        EXPECT_EQ(panel->enginePtr(), &player);
        EXPECT_EQ(player.resources().Load<GameObject>("LoadPrefabs/UpdatePanel"), panel);  // cached
        auto probe = panel->GetComponent<TemplateProbe>();
        ASSERT_TRUE(probe && probe->icon);
        EXPECT_EQ(probe->icon->texture()->width(), 4);
        EXPECT_TRUE(panel->transform()->Find("Tip"));

        auto copy = Instantiate(*panel);
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->scene(), &player.activeScene());
        auto copied = copy->GetComponent<TemplateProbe>();
        ASSERT_TRUE(copied);
        EXPECT_EQ(copied->label, "update");
        // Only the copy placed in a scene wakes, and it does so exactly once.
        EXPECT_EQ(copied->awakes, 1);
        EXPECT_EQ(probe->awakes, 0);  // the template itself never wakes
    }
}

TEST_F(ResourcesTest, EachEngineHasItsOwnFolderAndCache) {
    fs::create_directories(dir / "Other/LoadPrefabs");
    Write("Other/LoadPrefabs/Tip.prefab.json", R"({"name": "OtherTip"})");
    res.SetRoot((dir / "Resources").string());
    auto mine = res.Load<GameObject>("LoadPrefabs/Tip");
    {
        // A newer engine neither sees nor replaces this one's folder or cache.
        Engine newer;
        EXPECT_EQ(newer.resources().root(), "");
        // The same path has just loaded in the other engine, so a shared cache or root would show
        // up here as a hit.
        EXPECT_FALSE(newer.resources().Load<GameObject>("LoadPrefabs/Tip"));
        newer.resources().SetRoot((dir / "Other").string());
        auto theirs = newer.resources().Load<GameObject>("LoadPrefabs/Tip");
        ASSERT_TRUE(theirs);
        EXPECT_EQ(theirs->name(), "OtherTip");
        EXPECT_EQ(theirs->enginePtr(), &newer);
        EXPECT_EQ(res.Load<GameObject>("LoadPrefabs/Tip"), mine);
    }
    // The newer engine is gone by now, so these checks also cover what its destruction might have
    // disturbed.
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->name(), "Tip");
    EXPECT_EQ(mine->enginePtr(), &engine);
    EXPECT_EQ(res.root(), (dir / "Resources").string());
}

TEST_F(ResourcesTest, OtherTypesAndMisses) {
    res.SetRoot((dir / "Resources").string());
    ConsoleRecorder log;
    auto text = res.Load<TextAsset>("Config/settings");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "a=1");
    EXPECT_TRUE(res.Load<Texture2D>("Textures/logo"));
    EXPECT_FALSE(res.Load<GameObject>("LoadPrefabs/Missing"));
    EXPECT_FALSE(res.Load("../secret"));  // never outside the folder
    // In std::filesystem, joining an absolute path replaces the folder on the left, so this form
    // needs its own check beside the one with two dots.
    EXPECT_FALSE(res.Load("/etc/passwd"));
    EXPECT_EQ(log.Take(), "");  // a missing resource is just null
    EXPECT_FALSE(res.Load<GameObject>("LoadPrefabs/Broken"));
    std::string err = log.Take();
    // The message gives the file with its extension, then the object, then the cause.
    EXPECT_NE(err.find("LoadPrefabs/Broken.prefab.json: Broken: unknown component 'Nope'"),
              std::string::npos)
        << err;
}

TEST_F(ResourcesTest, ReadFileOfAFolderIsAnErrorNotAThrow) {
    res.SetRoot((dir / "Resources").string());
    // A directory takes the place of the file, so the path exists but has no bytes to read.
    fs::create_directories(dir / "Resources/Scenes/Hall.scene.json");
    std::vector<uint8_t> bytes;
    std::string error;
    // It starts as true, so the check below fails if the call throws before it returns a result.
    bool ok = true;
    EXPECT_NO_THROW(ok = res.ReadFile("Scenes/Hall.scene.json", bytes, error));
    EXPECT_FALSE(ok);
    EXPECT_TRUE(bytes.empty());
    EXPECT_NE(error.find("cannot read 'Scenes/Hall.scene.json'"), std::string::npos) << error;
}

TEST_F(ResourcesTest, UnloadUnusedAssetsDropsWhatNobodyHolds) {
    res.SetRoot((dir / "Resources").string());
    auto kept = res.Load<TextAsset>("Config/settings");
    // The returned pointer is a temporary and a weak pointer does not own, so after this statement
    // the test itself no longer holds the texture.
    std::weak_ptr<Object> dropped = res.Load<Texture2D>("Textures/logo");
    res.UnloadUnusedAssets();
    EXPECT_TRUE(dropped.expired());
    // Getting the same object back shows that an asset still held elsewhere kept its place in the
    // cache.
    EXPECT_EQ(res.Load<TextAsset>("Config/settings"), kept);
}

}  // namespace lumora::engine::test
