#include <gtest/gtest.h>

#include "core/Facade.h"
#include "core/ManagerName.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/Engine.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "luahost/LuaLoader.h"
#include "luahost/LuaManager.h"
#include "scripting/CollisionHelper.h"
#include "support/ShellFixture.h"
#include "tools/BundlePacker.h"

using namespace lumora;
using namespace lumora::engine;

// The demo hall's fishing scene from its own sources: the Hall bundle packed as the publisher
// packs it, the scene's script on the Lua manager's search path, the manual clock.
TEST(FishScene, TheNetCatchesTheFishThatCrossItAndTheClipReachesLuaHalfWay) {
    lumora::testing::FreshShell shell;
    Engine& engine = shell.engine();
    engine.console().SetPrintEnabled(false);
    auto host = GameObject::Create("GameManager", engine);
    auto lua = host->AddComponent<LuaManager>();
    shell.managers().Add(ManagerName::Lua, lua);
    lua->loader->AddSearchPath(LUMORA_SOURCE_DIR "/demo/hall/lua");

    auto bundle = AssetBundle::LoadFromMemory(
        tools::BundlePacker::Build(LUMORA_SOURCE_DIR "/demo/hall/bundles/Hall", "hall-fish"),
        &engine);
    ASSERT_TRUE(bundle);
    auto tpl = bundle->LoadAsset<GameObject>("FishScene");
    ASSERT_TRUE(tpl);
    auto scene = Instantiate(*tpl);
    lua->DoString(R"(require "Logic/FishScene")");
    ASSERT_TRUE(lua->CallFunction("FishScene.Open", {Value(scene)}));
    auto catches = [&] { return lua->DoString("return FishScene.Catches()")[0].AsText(); };
    auto halfway = [&] { return lua->DoString("return FishScene.halfway")[0].AsNumber(); };

    engine.RunFrames(30, 0.02f);  // 0.6 s: the fish (x -2.4) have not reached the net (x -1 .. 1)
    EXPECT_EQ(catches(), "");
    EXPECT_EQ(halfway(), 0);
    engine.RunFrames(30, 0.02f);          // 1.2 s: past the middle
    EXPECT_EQ(catches(), "Fish1,Fish3");  // Fish2 swims above the net
    EXPECT_EQ(halfway(), 3);
    engine.RunFrames(100, 0.02f);  // through and out: leaving the net calls nothing
    EXPECT_EQ(catches(), "Fish1,Fish3");
    EXPECT_EQ(halfway(), 3);
    bundle->Unload(false);
}
