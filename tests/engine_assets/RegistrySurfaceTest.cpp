/*
 * Drives an asset bundle purely by class and member names through the registry, with arguments and
 * results passed as Value objects. The steps depend on each other: the bundle opened first is the
 * target of the later calls, and the unload comes last because it destroys the sprite read before
 * it.
 */
#include <gtest/gtest.h>

#include "AssetFixtures.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Engine.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/SceneManager.h"

namespace lumora::engine::test {

// What scripts reach through the registry: open a bundle, list it, load typed assets, unload.
TEST(AssetRegistry, BundleSurfaceByName) {
    Engine engine;
    auto& reg = Registry::Instance();
    auto bytes = SampleBundle("surface");
    Value bundle = reg.InvokeStatic("AssetBundle", "LoadFromMemory",
                                    ValueList{Value(std::move(bytes))}, &engine);
    ASSERT_EQ(bundle.type(), ValueType::Object);
    // This pointer is borrowed and its type is not checked, so the assertion above must come first
    // and the bundle value must stay in scope while it is used.
    Object* b = bundle.objectUnchecked();
    Value names = reg.Invoke(b, "GetAllAssetNames", ValueList{});
    // The assets are bg, coin.png, gem, click, Game and glow. The atlas image was added as a bare
    // entry, so it is not listed.
    EXPECT_EQ(names.AsList().size(), 6u);
    Value sprite = reg.Invoke(b, "LoadAsset", ValueList{Value("gem"), Value("Sprite")});
    ASSERT_TRUE(dynamic_cast<Sprite*>(sprite.AsObject().get()));
    EXPECT_EQ(reg.ClassOf(sprite.AsObject().get())
                  ->Get(sprite.AsObject().get(), "rect")
                  .AsMath<Rect>()
                  .width,
              32);
    // The type argument is left out here, so the name alone has to find the asset.
    Value text = reg.Invoke(b, "LoadAsset", ValueList{Value("Game")});
    EXPECT_EQ(reg.Get("TextAsset").Get(text.AsObject().get(), "text").AsText(), "Game = {}\n");
    EXPECT_EQ(reg.Invoke(b, "LoadAllAssets", ValueList{Value("Sprite")}).AsList().size(), 2u);
    reg.Invoke(b, "Unload", ValueList{Value(true)});
    EXPECT_FALSE(IsAlive(sprite.AsObject()));
    EXPECT_FALSE(reg.InvokeStatic("SceneManager", "HasScene", ValueList{Value("Nowhere")}, &engine)
                     .AsBool());
}

}  // namespace lumora::engine::test
