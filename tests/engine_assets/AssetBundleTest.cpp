/*
 * Opens the sample bundle from the fixtures and checks what comes out: typed loading, identity of
 * shared objects, unloading, name conflicts and the async requests. A bundle's name stays taken
 * while it is loaded, and the set of loaded bundles is global to the process. The tests therefore
 * unload their bundles or drop the last handle, so that later tests can reuse names and count what
 * is loaded.
 */
#include <gtest/gtest.h>

#include "AssetFixtures.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleCreateRequest.h"
#include "engine/assets/AssetBundleRequest.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Material.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture2D.h"

namespace lumora::engine::test {

TEST(AssetBundle, LoadsEveryDataType) {
    auto b = AssetBundle::LoadFromMemory(SampleBundle());
    ASSERT_TRUE(b);
    EXPECT_EQ(b->bundleName(), "sample");
    // Sorted by byte value, which puts the upper-case "Game" before the lower-case names.
    EXPECT_EQ(b->GetAllAssetNames(),
              (std::vector<std::string>{"Game", "bg", "click", "coin.png", "gem", "glow"}));

    auto tex = b->LoadAsset<Texture2D>("bg");
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 8);
    EXPECT_EQ(tex->height(), 4);
    EXPECT_EQ(tex->GetPixel32(5, 3),
              (std::array<uint8_t, 4>{5, 3, 7, 255}));  // (0, 0) is the lower left

    auto coin = b->LoadAsset<Sprite>("coin.png");
    auto gem = b->LoadAsset<Sprite>("GEM");  // names are case-insensitive
    ASSERT_TRUE(coin && gem);
    EXPECT_EQ(coin->texture(), gem->texture());  // one atlas texture
    // Rect is x, y, width, height in atlas pixels, while uv below holds two corners. 32 -> 0.5 and
    // 32 + 32 -> 1 fit an atlas 64 wide; 0 + 16 -> 0.5 fits a height of 32.
    EXPECT_EQ(gem->rectValues(), (std::array<float, 4>{32, 0, 32, 16}));
    EXPECT_EQ(gem->pivotPixels(), (std::array<float, 2>{0, 16}));
    EXPECT_EQ(gem->pivot(), Vector2(0, 16));
    EXPECT_EQ(gem->rect().width, 32);
    EXPECT_EQ(tex->GetPixel(5, 3), Color(5 / 255.f, 3 / 255.f, 7 / 255.f, 1));
    // Rows run from the bottom up, 8 pixels each, so (5, 3) is at index 3 * 8 + 5 = 29.
    EXPECT_EQ(tex->GetPixels32()[3 * 8 + 5].r, 5);
    EXPECT_EQ(gem->uv(), (std::array<float, 4>{0.5f, 0, 1, 0.5f}));

    auto clip = b->LoadAsset<AudioClip>("click");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 44100);
    // Counted per channel: 4410 / 44100 = 0.1 s, whatever the number of channels.
    EXPECT_EQ(clip->samples(), 4410);
    EXPECT_FLOAT_EQ(clip->length(), 0.1f);
    // Channels are interleaved, so index 20 is the first channel of frame 10.
    EXPECT_NEAR(clip->data()[2 * 10], Tone(11, 2, 44100)[20], 1e-3);

    auto text = b->LoadAsset<TextAsset>("Game");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "Game = {}\n");

    auto mat = b->LoadAsset<Material>("glow");
    ASSERT_TRUE(mat);
    EXPECT_EQ(mat->shader(), "UI/Glow");
    EXPECT_FLOAT_EQ(mat->GetFloat("_Power"), 2.5f);
    EXPECT_EQ(mat->GetVector("_Offset"), Vector4(1, 2, 3, 4));
    EXPECT_EQ(mat->color(), Color(1, 0, 0, 1));
    EXPECT_EQ(mat->mainTexture(), tex);  // the same object the bundle hands out

    EXPECT_EQ(b->LoadAsset("bg"), tex);  // loaded once
    // A name that exists under another type gives null, just like an unknown name.
    EXPECT_FALSE(b->LoadAsset("bg", "AudioClip"));
    EXPECT_FALSE(b->LoadAsset("nothing"));
    EXPECT_EQ(b->LoadAllAssets<Sprite>().size(), 2u);
    EXPECT_EQ(b->LoadAllAssets().size(), 6u);
    b->Unload(false);
}

TEST(AssetBundle, UnloadTrueDestroysLoadedObjectsAndFalseKeepsThem) {
    for (bool all : {false, true}) {
        auto b = AssetBundle::LoadFromMemory(SampleBundle());
        ASSERT_TRUE(b);
        auto tex = b->LoadAsset<Texture2D>("bg");
        auto coin = b->LoadAsset<Sprite>("coin.png");
        b->Unload(all);
        EXPECT_EQ(IsAlive(tex), !all);
        EXPECT_EQ(IsAlive(coin), !all);
        // The atlas is not in the bundle's name list and was only reached through the sprite, yet
        // it shares the fate of the objects loaded by name.
        EXPECT_EQ(IsAlive(coin->texture()), !all);
        EXPECT_FALSE(b->LoadAsset("bg"));  // an unloaded bundle serves nothing
    }
}

TEST(AssetBundle, SecondBundleWithTheSameNameFailsUntilTheFirstIsUnloaded) {
    auto first = AssetBundle::LoadFromMemory(SampleBundle("twin"));
    ASSERT_TRUE(first);
    EXPECT_FALSE(AssetBundle::LoadFromMemory(SampleBundle("twin")));
    auto other = AssetBundle::LoadFromMemory(SampleBundle("other"));
    EXPECT_TRUE(other);
    // This count covers the whole process, so a bundle left open by an earlier test would break
    // it.
    EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), 2u);
    first->Unload(false);
    // The first handle still exists here; Unload alone is enough to free the name.
    auto again = AssetBundle::LoadFromMemory(SampleBundle("twin"));
    EXPECT_TRUE(again);
    again.reset();  // dropping the last handle frees the name too
    EXPECT_TRUE(AssetBundle::LoadFromMemory(SampleBundle("twin")));
    other->Unload(true);
}

TEST(AssetBundle, AsyncOpenAndLoad) {
    auto req = AssetBundle::LoadFromMemoryAsync(SampleBundle("async"));
    req->WaitForCompletion();
    EXPECT_TRUE(req->isDone());
    EXPECT_EQ(req->progress(), 1.f);
    auto b = req->assetBundle();
    ASSERT_TRUE(b);
    auto load = b->LoadAssetAsync("gem", "Sprite");
    load->WaitForCompletion();
    // The async and the direct load hand out the same object, not two copies.
    EXPECT_EQ(load->asset(), b->LoadAsset("gem", "Sprite"));
    auto missing = b->LoadAssetAsync("none");
    // Done at once, without waiting, because there is nothing to load.
    EXPECT_TRUE(missing->isDone());
    EXPECT_FALSE(missing->asset());

    auto dup = AssetBundle::LoadFromMemoryAsync(SampleBundle("async"));
    dup->WaitForCompletion();
    // A refused open still completes its request; the failure shows only as a null bundle.
    EXPECT_FALSE(dup->assetBundle());
    b->Unload(true);
}

}  // namespace lumora::engine::test
