/*
 * Checks asynchronous loading: opening a bundle, loading one asset or all of them, and loading a
 * scene. All but the last test build their bundle with ManySprites. A request is finished by Pump,
 * which alternates between waiting on the asset workers and stepping the engine, by a routine that
 * awaits it, or by WaitForCompletion without any frame. The scene test steps fixed numbers of
 * frames instead, and the last test opens its bundle synchronously to check sprite records.
 */
#include <gtest/gtest.h>

#include "AssetFixtures.h"
#include "ConsoleRecorder.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleCreateRequest.h"
#include "engine/assets/AssetBundleRequest.h"
#include "engine/assets/AssetWorkers.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Engine.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace lumora::engine::test {
namespace {

// Frames until the predicate holds, blocking on the asset workers instead of spinning.
bool Pump(Engine& e, const std::function<bool()>& pred, int limit = 2000) {
    // The predicate runs before each frame, so a condition that already holds costs no frame. At
    // the default limit that is up to 2000 frames, with one more look after the last of them.
    for (int i = 0; i < limit; ++i) {
        if (pred()) return true;
        // The wait is skipped when no job is pending, and its time limit lets the loop go on if a
        // job hangs. The frame still follows, because routines advance in Step.
        if (AssetWorkers::pending() > 0) AssetWorkers::WaitForAny(std::chrono::seconds(5));
        e.Step(1 / 60.f);
    }
    return pred();
}

// The bundle holds n sprites cut from one 64 x 64 image, plus one template and one scene, so a
// test can tell the asset kinds apart by count.
std::vector<uint8_t> ManySprites(int n) {
    AssetBundleWriter w("many");
    w.AddEntry("atlas/p.png", MakePng(64, 64));
    // The column wraps every eight sprites to stay inside the image: s7 starts at x = 56 and ends
    // at 64, and s8 is back at x = 0. Rects may therefore repeat, but names do not.
    for (int i = 0; i < n; ++i)
        w.AddSprite("s" + std::to_string(i), "atlas/p.png", {float(i % 8) * 8, 0, 8, 8});
    w.AddFile("T", "GameObject", "t.prefab.json", std::string_view(R"({"name": "T"})"));
    w.AddFile("S", "Scene", "s.scene.json", std::string_view(R"({"name": "S", "roots": []})"));
    std::string error;
    return w.Build(error);
}

}  // namespace

TEST(AsyncRequestTest, LoadAllAssetsAsyncLoadsEveryAssetButScenesAndEndsAtOne) {
    Engine engine;
    auto bundle = AssetBundle::LoadFromMemory(ManySprites(20), &engine);
    ASSERT_TRUE(bundle);
    auto req = bundle->LoadAllAssetsAsync();
    std::vector<float> seen;
    ASSERT_TRUE(Pump(engine, [&] {
        seen.push_back(req->progress());
        return req->isDone();
    }));
    // Progress may stand still between frames but must not fall. The predicate records the value
    // before it tests isDone, so the last sample belongs to the finished request.
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
    EXPECT_EQ(seen.back(), 1.f);
    auto all = req->allAssets();
    ASSERT_EQ(all.size(), 21u);  // 20 sprites and the template, no scene
    EXPECT_EQ(std::count_if(all.begin(), all.end(),
                            [](auto& a) { return a->TypeName() == std::string("GameObject"); }),
              1);

    auto sprites = bundle->LoadAllAssetsAsync("Sprite");
    sprites->WaitForCompletion();
    EXPECT_EQ(sprites->allAssets().size(), 20u);
    EXPECT_EQ(sprites->asset()->name(), sprites->allAssets().front()->name());
}

TEST(AsyncRequestTest, RequestsAreObjectsARoutineWaitsOn) {
    Engine engine;
    std::shared_ptr<Object> got;
    float progressAtEnd = 0;
    auto bytes = ManySprites(3);
    // The routine reaches its captures through this lambda object, not through copies in its own
    // frame. The lambda therefore has to stay a named local that outlives the frames run below.
    auto run = [&]() -> Routine {
        auto open = AssetBundle::LoadFromMemoryAsync(bytes);
        co_await open;
        auto b = open->assetBundle();
        if (!b) co_return;
        auto load = b->LoadAssetAsync("s2", "Sprite");
        co_await load;
        progressAtEnd = load->progress();
        // This is set last, so once Pump sees it progressAtEnd has been written too.
        got = load->asset();
    };
    engine.StartCoroutine(run());
    ASSERT_TRUE(Pump(engine, [&] { return got != nullptr; }));
    EXPECT_EQ(got->name(), "s2");
    EXPECT_EQ(progressAtEnd, 1.f);
    EXPECT_STREQ(AssetBundle::LoadFromMemoryAsync(bytes)->TypeName(), "AssetBundleCreateRequest");
}

TEST(AsyncRequestTest, MissingAssetOrUnloadedBundleFinishesEmpty) {
    Engine engine;
    auto bundle = AssetBundle::LoadFromMemory(ManySprites(1));
    auto missing = bundle->LoadAssetAsync("nothing");
    missing->WaitForCompletion();
    EXPECT_TRUE(missing->isDone());
    EXPECT_EQ(missing->asset(), nullptr);
    bundle->Unload(true);
    // There is no wait here: a request made on an unloaded bundle has to be done as soon as it is
    // returned.
    auto all = bundle->LoadAllAssetsAsync();
    EXPECT_TRUE(all->isDone());
    EXPECT_TRUE(all->allAssets().empty());
}

TEST(AsyncRequestTest, SceneActivationWaitsAtNineTenthsUntilAllowed) {
    Engine engine;
    auto bundle = AssetBundle::LoadFromMemory(ManySprites(1));
    auto op = engine.scenes().LoadSceneAsync("S");
    ASSERT_TRUE(op);
    EXPECT_STREQ(op->TypeName(), "AsyncOperation");
    // Activation is held back before the first frame runs; otherwise the ten frames below could
    // finish the load and switch scenes.
    op->allowSceneActivation = false;
    engine.RunFrames(10);
    EXPECT_FALSE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_NE(engine.activeScene().name(), "S");
    op->allowSceneActivation = true;
    // Loading is complete by now, so a single frame must be enough to activate the scene.
    engine.RunFrames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->progress(), 1.f);
    EXPECT_EQ(engine.activeScene().name(), "S");
}

TEST(AsyncRequestTest, SpriteBordersAndTrimComeFromTheManifest) {
    Engine engine;
    AssetBundleWriter w("b");
    w.AddEntry("p.png", MakePng(16, 16));
    AssetRecord r;
    r.name = "btn";
    r.entry = "p.png";
    r.rect = {2, 2, 8, 8};
    r.border = {1, 2, 3, 4};
    // The 8 x 8 rect placed at offset (1, 1) ends at 9, inside the untrimmed size of 12 x 12.
    r.trim = {1, 1, 12, 12};
    w.AddSprite(r);
    // The record is reused with its entry, rect and border unchanged, so the trim alone makes it
    // bad: 6 + 8 = 14 exceeds 12.
    r.name = "bad";
    r.trim = {6, 0, 12, 12};  // the rect would not fit the untrimmed image
    w.AddSprite(r);
    std::string error;
    // The recorder has to exist before the bundle opens, because the bad record is reported then
    // and not at a later load.
    ConsoleRecorder rec;
    auto bundle = AssetBundle::LoadFromMemory(w.Build(error));
    ASSERT_TRUE(bundle);
    auto s = bundle->LoadAsset<Sprite>("btn");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->border(), Vector4(1, 2, 3, 4));
    EXPECT_EQ(s->trim(), (std::array<float, 4>{1, 1, 12, 12}));
    EXPECT_FALSE(bundle->Contains("bad"));
    EXPECT_NE(rec.Take().find("'bad' has a bad rect, pivot, pixelsPerUnit, border or trim"),
              std::string::npos);
}

}  // namespace lumora::engine::test
