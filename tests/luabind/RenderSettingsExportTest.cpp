/*
 * Loads a scene from inline JSON and checks that its fog and skybox settings are what scripts
 * read, then that a script's write reaches the engine's own settings.
 */
#include "LuaFixture.h"
#include "engine/core/Engine.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/scene/SceneManager.h"

using namespace lumora::engine;

// A scene's settings as scripts see them once it is loaded, and a script's own change.
TEST_F(LuaTest, RenderSettingsFollowTheLoadedScene) {
    Engine engine;
    lua.setEngine(&engine);
    // fogColor has only a blue part, 0.25, which is the value read back below.
    engine.scenes().AddBuiltInScene("Night",
                                    std::string(R"({"settings": {"fog": true, "fogMode": "Linear",
            "fogColor": [0, 0, 0.25], "skybox": "Stars"}, "roots": []})"));
    EXPECT_TRUE(Run("return SceneManager.LoadScene('Night')").AsBool());
    EXPECT_TRUE(
        Run("return RenderSettings.fog and RenderSettings.fogMode == FogMode.Linear").AsBool());
    EXPECT_EQ(Run("return RenderSettings.skybox").AsText(), "Stars");
    EXPECT_FLOAT_EQ(static_cast<float>(Run("return RenderSettings.fogColor.b").AsNumber()), 0.25f);
    Run("RenderSettings.fogDensity = 0.5");
    EXPECT_FLOAT_EQ(engine.renderSettings().fogDensity, 0.5f);
    // The engine is local and dies before the fixture's state, so the state must drop its pointer
    // first.
    lua.setEngine(nullptr);
}
