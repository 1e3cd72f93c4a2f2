/*
 * Checks how the render settings of an engine follow its active scene: a scene with a settings
 * block brings its values, one without brings the defaults, and a scene that fails to build
 * changes nothing. A block with one bad value is dropped as a whole with one logged line, while
 * the scene itself still loads. The tests load scenes from a bundle in memory or by built-in
 * registration, then read the settings from the engine or through the reflection registry as
 * scripts do.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "AssetFixtures.h"
#include "ConsoleRecorder.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/Engine.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneSettings.h"

namespace lumora::engine::test {

namespace {

// Ambient light has three numbers and fog colour four, so both the filled-in alpha of 1 and a
// given alpha of 0.5 are covered.
constexpr const char* kFogged = R"({"name": "Fish", "settings": {
    "ambientLight": [0.4, 0.5, 0.6], "fog": true, "fogColor": [0.1, 0.2, 0.3, 0.5],
    "fogMode": "Linear", "fogDensity": 0.05, "fogStartDistance": 10, "fogEndDistance": 80,
    "skybox": "OceanSky"},
  "roots": [{"name": "Pond"}]})";

std::shared_ptr<AssetBundle> Bundle(const std::string& extraScene = {}) {
    AssetBundleWriter w("scenes");
    w.AddFile("Fish", "Scene", "scenes/Fish.scene.json", std::string_view(kFogged));
    w.AddFile("Hall", "Scene", "scenes/Hall.scene.json",
              std::string_view(R"({"name": "Hall", "roots": [{"name": "Lobby"}]})"));
    if (!extraScene.empty())
        w.AddFile("Odd", "Scene", "scenes/Odd.scene.json", std::string_view(extraScene));
    std::string error;
    return AssetBundle::LoadFromMemory(w.Build(error));
}

// The call passes no object, since the settings belong to an engine; the last argument selects
// whose values are returned.
Value Setting(Engine& e, const char* name) {
    return Registry::Instance().Get("RenderSettings").Get(nullptr, name, &e);
}

}  // namespace

class SceneSettingsTest : public ::testing::Test {
protected:
    Engine engine;
    SceneManager& scenes = engine.scenes();
};

TEST_F(SceneSettingsTest, ABundledSceneBringsItsSettingsAndTheNextSceneTheDefaults) {
    auto bundle = Bundle();
    ASSERT_TRUE(bundle);
    auto op = scenes.LoadSceneAsync("Fish");
    ASSERT_TRUE(op);
    ASSERT_TRUE(engine.RunUntil([&] { return op->isDone(); }, 10));
    ASSERT_FALSE(op->failed());
    ASSERT_TRUE(engine.FindGameObject("Pond"));

    // Read as scripts read them.
    EXPECT_EQ(Setting(engine, "ambientLight").AsMath<Color>(), Color(0.4f, 0.5f, 0.6f, 1));
    EXPECT_TRUE(Setting(engine, "fog").AsBool());
    EXPECT_EQ(Setting(engine, "fogColor").AsMath<Color>(), Color(0.1f, 0.2f, 0.3f, 0.5f));
    EXPECT_EQ(Setting(engine, "fogMode").AsInteger(), static_cast<int>(FogMode::Linear));
    EXPECT_FLOAT_EQ(static_cast<float>(Setting(engine, "fogDensity").AsNumber()), 0.05f);
    EXPECT_FLOAT_EQ(static_cast<float>(Setting(engine, "fogStartDistance").AsNumber()), 10);
    EXPECT_FLOAT_EQ(static_cast<float>(Setting(engine, "fogEndDistance").AsNumber()), 80);
    EXPECT_EQ(Setting(engine, "skybox").AsText(), "OceanSky");

    // A scene that fails to build leaves the active scene, and so its settings, alone.
    ConsoleRecorder log;
    // The settings block here is valid and empty, so applying it before the roots are built would
    // reset fog to false, and the check after the failed load would catch it.
    scenes.AddBuiltInScene("Broken", std::string(R"({"settings": {}, "roots": [{"name": 1}]})"));
    EXPECT_FALSE(scenes.LoadScene("Broken"));
    EXPECT_TRUE(engine.renderSettings().fog);

    ASSERT_TRUE(scenes.LoadScene("Hall"));
    // Comparing with a default-constructed object keeps the expected colours, mode, density and
    // end distance in step with RenderSettings.
    const RenderSettings defaults;
    const RenderSettings& now = engine.renderSettings();
    EXPECT_EQ(now.ambientLight, defaults.ambientLight);
    EXPECT_FALSE(now.fog);
    EXPECT_EQ(now.fogColor, defaults.fogColor);
    EXPECT_EQ(now.fogMode, defaults.fogMode);
    EXPECT_EQ(now.fogDensity, defaults.fogDensity);
    EXPECT_EQ(now.fogEndDistance, defaults.fogEndDistance);
    EXPECT_EQ(now.skybox, "");
    bundle->Unload(true);
}

TEST_F(SceneSettingsTest, ACodeSceneRestoresTheDefaultsToo) {
    // Passing a std::string registers JSON and passing a callable registers a code scene. The
    // empty callback touches no setting, so the reset must come from the load itself.
    scenes.AddBuiltInScene("Fogged", std::string(kFogged));
    scenes.AddBuiltInScene("Start", [](Scene&) {});
    ASSERT_TRUE(scenes.LoadScene("Fogged"));
    EXPECT_EQ(engine.renderSettings().skybox, "OceanSky");
    ASSERT_TRUE(scenes.LoadScene("Start"));
    EXPECT_EQ(engine.renderSettings().skybox, "");
    EXPECT_FALSE(engine.renderSettings().fog);
}

// Each bad block: one error line naming the setting, the scene loads, every setting default
// (the good ones beside the bad one included).
TEST_F(SceneSettingsTest, ABadValueLogsOnceAndTheSceneLoadsWithTheDefaults) {
    struct Case {
        const char* settings;
        const char* named;
    };
    // Where fog is not itself the bad value, the objects set it to true, so a block applied in
    // part would leave fog on. The value 1e300 fits a double but not a float, whose largest value
    // is about 3.4e38.
    const Case cases[] = {
        {R"({"fog": true, "fogDensity": -1})", "settings.fogDensity"},
        {R"({"fog": true, "fogDensity": 1e300})", "settings.fogDensity"},
        {R"({"fog": true, "fogMode": "Thick"})", "settings.fogMode"},
        {R"({"fog": true, "ambientLight": [1, 2]})", "settings.ambientLight"},
        {R"({"fog": true, "fogColor": [1, "red", 0]})", "settings.fogColor"},
        {R"({"fog": "yes"})", "settings.fog"},
        {R"({"fog": true, "skybox": 5})", "settings.skybox"},
        {R"({"fog": true, "fogColour": [1, 0, 0]})", "unknown setting 'fogColour'"},
        {R"([1, 2])", "settings: an object expected"},
    };
    for (const Case& c : cases) {
        auto bundle = Bundle(std::string(R"({"name": "Odd", "settings": )") + c.settings +
                             R"(, "roots": [{"name": "OddRoot"}]})");
        ASSERT_TRUE(bundle);
        // Without this odd value the density could equal the default already, and a load that left
        // it untouched would pass.
        engine.renderSettings().fogDensity = 7;  // left by the scene before
        ConsoleRecorder log;
        ASSERT_TRUE(scenes.LoadScene("Odd")) << c.settings;
        const std::string text = log.Take();
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
        EXPECT_EQ(text.rfind("Error: Scene scenes:scenes/Odd.scene.json: ", 0), 0u) << text;
        EXPECT_NE(text.find(c.named), std::string::npos) << text;
        EXPECT_NE(text.find("the scene keeps the default settings"), std::string::npos) << text;
        EXPECT_TRUE(engine.FindGameObject("OddRoot")) << c.settings;
        EXPECT_FALSE(engine.renderSettings().fog) << c.settings;
        EXPECT_EQ(engine.renderSettings().fogDensity, RenderSettings{}.fogDensity);
        // The next round builds a bundle with the same name and paths, so this one is unloaded
        // first.
        bundle->Unload(true);
    }
}

TEST_F(SceneSettingsTest, EnumValuesTakeTheTemplateFormAndNullSkyIsNone) {
    // Read parses the text without an engine. An enum value may carry its type name, as here, or
    // stand alone like 'Linear' in kFogged.
    SceneSettings s;
    std::string error;
    ASSERT_TRUE(SceneSettings::Read(
        R"({"roots": [], "settings": {"fogMode": "FogMode.Exponential", "skybox": null}})", s,
        error))
        << error;
    EXPECT_EQ(s.render.fogMode, FogMode::Exponential);
    EXPECT_EQ(s.render.skybox, "");
}

// Scripts set them too, each engine its own.
TEST_F(SceneSettingsTest, ScriptsSetTheValuesOfTheirOwnEngine) {
    Engine other;
    auto& cls = Registry::Instance().Get("RenderSettings");
    cls.Set(nullptr, "fogDensity", Value(0.25), &engine);
    cls.Set(nullptr, "skybox", Value("Night"), &engine);
    cls.Set(nullptr, "fogMode", Value(1), &engine);
    EXPECT_FLOAT_EQ(engine.renderSettings().fogDensity, 0.25f);
    EXPECT_EQ(engine.renderSettings().skybox, "Night");
    EXPECT_EQ(engine.renderSettings().fogMode, FogMode::Linear);
    // The second engine was never written to, so a store shared between engines would show Night
    // here.
    EXPECT_EQ(other.renderSettings().skybox, "");
}

}  // namespace lumora::engine::test
