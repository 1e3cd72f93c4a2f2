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
        dir = fs::temp_directory_path() /
              ("lumora_res_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir / "Resources/LoadPrefabs");
        Write(
            "Resources/LoadPrefabs/UpdatePanel.prefab.json",
            R"({"name": "UpdatePanel", "components": [{"type": "TemplateProbe", "fields": {"label": "update",
                  "icon": {"asset": "Textures/logo", "type": "Sprite"}}}],
                  "children": [{"template": "LoadPrefabs/Tip"}]})");
        Write("Resources/LoadPrefabs/Tip.prefab.json", R"({"name": "Tip"})");
        Write("Resources/LoadPrefabs/Broken.prefab.json",
              R"({"name": "Broken", "components": [{"type": "Nope"}]})");
        auto png = MakePng(4, 2);
        Write("Resources/Textures/logo.png", std::string(png.begin(), png.end()));
        Write("Resources/Config/settings.txt", "a=1");
        Write("secret.txt", "outside");
        Resources::Reset();
    }
    void TearDown() override {
        Resources::Reset();
        fs::remove_all(dir);
    }
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((dir / rel).parent_path());
        std::ofstream(dir / rel, std::ios::binary) << text;
    }
    fs::path dir;
    Engine engine;
};

TEST_F(ResourcesTest, LoadsTemplatesFromTheInstallationFolder) {
    for (bool explicitRoot : {false, true}) {
        Resources::Reset();
        if (explicitRoot)
            Resources::SetRoot((dir / "Resources").string());
        else
            Resources::SetDataPath(dir.string());
        auto panel = Resources::Load<GameObject>("LoadPrefabs/UpdatePanel");
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->name(), "UpdatePanel");
        EXPECT_EQ(panel->scene(), nullptr);
        EXPECT_EQ(Resources::Load<GameObject>("LoadPrefabs/UpdatePanel"), panel);  // cached
        auto probe = panel->GetComponent<TemplateProbe>();
        ASSERT_TRUE(probe && probe->icon);
        EXPECT_EQ(probe->icon->texture()->width(), 4);
        EXPECT_TRUE(panel->transform()->Find("Tip"));

        auto copy = Instantiate(*panel);
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->scene(), &engine.activeScene());
        auto copied = copy->GetComponent<TemplateProbe>();
        ASSERT_TRUE(copied);
        EXPECT_EQ(copied->label, "update");
        EXPECT_EQ(copied->awakes, 1);
        EXPECT_EQ(probe->awakes, 0);  // the template itself never wakes
    }
}

TEST_F(ResourcesTest, TheEnginesDataPathIsTheDefault) {
    PlatformProfile profile;
    profile.dataPath = dir.string();
    Engine player(profile);
    EXPECT_EQ(Resources::root(), (dir / "Resources").string());
    EXPECT_TRUE(Resources::Load<GameObject>("LoadPrefabs/Tip"));
}

TEST_F(ResourcesTest, OtherTypesAndMisses) {
    Resources::SetRoot((dir / "Resources").string());
    ConsoleRecorder log;
    auto text = Resources::Load<TextAsset>("Config/settings");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "a=1");
    EXPECT_TRUE(Resources::Load<Texture2D>("Textures/logo"));
    EXPECT_FALSE(Resources::Load<GameObject>("LoadPrefabs/Missing"));
    EXPECT_FALSE(Resources::Load("../secret"));  // never outside the folder
    EXPECT_FALSE(Resources::Load("/etc/passwd"));
    EXPECT_EQ(log.Take(), "");  // a missing resource is just null
    EXPECT_FALSE(Resources::Load<GameObject>("LoadPrefabs/Broken"));
    std::string err = log.Take();
    EXPECT_NE(err.find("LoadPrefabs/Broken.prefab.json: Broken: unknown component 'Nope'"),
              std::string::npos)
        << err;
}

TEST_F(ResourcesTest, ReadFileOfAFolderIsAnErrorNotAThrow) {
    Resources::SetRoot((dir / "Resources").string());
    fs::create_directories(dir / "Resources/Scenes/Hall.scene.json");
    std::vector<uint8_t> bytes;
    std::string error;
    bool ok = true;
    EXPECT_NO_THROW(ok = Resources::ReadFile("Scenes/Hall.scene.json", bytes, error));
    EXPECT_FALSE(ok);
    EXPECT_TRUE(bytes.empty());
    EXPECT_NE(error.find("cannot read 'Scenes/Hall.scene.json'"), std::string::npos) << error;
}

TEST_F(ResourcesTest, UnloadUnusedAssetsDropsWhatNobodyHolds) {
    Resources::SetRoot((dir / "Resources").string());
    auto kept = Resources::Load<TextAsset>("Config/settings");
    std::weak_ptr<Object> dropped = Resources::Load<Texture2D>("Textures/logo");
    Resources::UnloadUnusedAssets();
    EXPECT_TRUE(dropped.expired());
    EXPECT_EQ(Resources::Load<TextAsset>("Config/settings"), kept);
}

}  // namespace lumora::engine::test
