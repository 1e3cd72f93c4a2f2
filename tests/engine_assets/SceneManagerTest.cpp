/*
 * Checks that loading a scene by name replaces the active one, both over several frames and at
 * once, and that a failed load changes nothing. Scenes come from a bundle built in memory, from a
 * callback or from JSON text. The bundle is never passed to the scene manager, since loading it is
 * enough for its scenes to be found by name. The fixture gives each test its own engine, and the
 * tests step that engine until an asynchronous load reports that it is done.
 */
#include <gtest/gtest.h>

#include "AssetFixtures.h"
#include "ConsoleRecorder.h"
#include "TemplateProbe.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/Engine.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace lumora::engine::test {

namespace {
std::vector<uint8_t> SceneBundle() {
    AssetBundleWriter w("scenes");
    // The reference '/Door' starts at the root object above the probe, here Lobby, so it leads to
    // Lobby's own child.
    w.AddFile("Hall", "Scene", "scenes/Hall.scene.json",
              std::string_view(R"({"name": "Hall", "roots": [
        {"name": "Lobby", "components": [{"type": "TemplateProbe", "fields": {"label": "lobby", "target": {"ref": "/Door"}}}],
         "children": [{"name": "Door"}]},
        {"name": "Music"}]})"));
    // The scene is listed in the bundle but its numeric name cannot be built, so the load starts
    // and then fails.
    w.AddFile("Broken", "Scene", "scenes/Broken.scene.json",
              std::string_view(R"({"name": "Broken", "roots": [{"name": 1}]})"));
    std::string error;
    return w.Build(error);
}
}  // namespace

class SceneManagerTest : public ::testing::Test {
protected:
    Engine engine;
    SceneManager& scenes = engine.scenes();
};

TEST_F(SceneManagerTest, LoadSceneAsyncRisesOverFramesAndReplacesTheActiveScene) {
    auto bundle = AssetBundle::LoadFromMemory(SceneBundle());
    ASSERT_TRUE(bundle);
    auto old = GameObject::Create("OldThing", engine);
    auto kept = GameObject::Create("Kept", engine);
    DontDestroyOnLoad(kept.get());

    auto op = scenes.LoadSceneAsync("Hall");
    ASSERT_TRUE(op);
    std::vector<float> seen{op->progress()};
    // The cap of 20 samples ends the loop if the load never finishes, and the isDone check below
    // then fails the test.
    while (!op->isDone() && seen.size() < 20) {
        engine.Step(1 / 60.f);
        seen.push_back(op->progress());
    }
    ASSERT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_GE(seen.size(), 4u);  // several frames
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.front(), 0.f);
    EXPECT_EQ(seen.back(), 1.f);

    EXPECT_EQ(engine.activeScene().name(), "Hall");
    // The test still holds both pointers, so only IsAlive tells the destroyed object from the kept
    // one.
    EXPECT_FALSE(IsAlive(old));
    EXPECT_TRUE(IsAlive(kept));
    auto lobby = engine.FindGameObject("Lobby");
    ASSERT_TRUE(lobby);
    EXPECT_EQ(lobby->scene(), &engine.activeScene());
    auto probe = lobby->GetComponent<TemplateProbe>();
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->awakes, 1);
    EXPECT_EQ(probe->target.get(), lobby->transform()->Find("Door")->gameObject());
    EXPECT_TRUE(engine.FindGameObject("Music"));
    bundle->Unload(true);
}

TEST_F(SceneManagerTest, BuiltInScenesByCodeAndJson) {
    int made = 0;
    scenes.AddBuiltInScene("Start", [&](Scene& s) {
        ++made;
        GameObject::Create("GameManager", engine);
        // The new scene is already active when the callback runs, so objects created there belong
        // to it.
        EXPECT_EQ(&s, &engine.activeScene());
    });
    scenes.AddBuiltInScene("Menu",
                           std::string(R"({"name": "Menu", "roots": [{"name": "MenuRoot"}]})"));
    std::vector<std::string> loaded;
    scenes.AddSceneLoadedListener([&](Scene& s) { loaded.push_back(s.name()); });

    EXPECT_TRUE(scenes.LoadScene("Start"));
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(engine.FindGameObject("GameManager"));
    auto op = scenes.LoadSceneAsync("Menu");
    ASSERT_TRUE(op);
    EXPECT_TRUE(engine.RunUntil([&] { return op->isDone(); }, 10));
    EXPECT_TRUE(engine.FindGameObject("MenuRoot"));
    EXPECT_FALSE(engine.FindGameObject("GameManager"));
    EXPECT_EQ(loaded, (std::vector<std::string>{"Start", "Menu"}));
    EXPECT_EQ(scenes.sceneCount(), 1);
}

TEST_F(SceneManagerTest, UnknownOrBrokenScenesLoadNothing) {
    auto bundle = AssetBundle::LoadFromMemory(SceneBundle());
    auto here = GameObject::Create("Here", engine);
    Scene* before = &engine.activeScene();
    ConsoleRecorder log;
    EXPECT_FALSE(scenes.LoadSceneAsync("Nowhere"));
    EXPECT_NE(log.Take().find("Scene 'Nowhere' couldn't be loaded"), std::string::npos);
    EXPECT_FALSE(scenes.LoadScene("Nowhere"));
    // Discards the second message, so the next Take holds only what the Broken load logs.
    log.Take();

    auto op = scenes.LoadSceneAsync("Broken");
    ASSERT_TRUE(op);
    EXPECT_TRUE(engine.RunUntil([&] { return op->isDone(); }, 10));
    EXPECT_TRUE(op->failed());
    EXPECT_LT(op->progress(), 1.f);
    EXPECT_NE(log.Take().find("scenes:scenes/Broken.scene.json"), std::string::npos);
    EXPECT_EQ(&engine.activeScene(), before);
    EXPECT_TRUE(IsAlive(here));
    bundle->Unload(true);
}

}  // namespace lumora::engine::test
