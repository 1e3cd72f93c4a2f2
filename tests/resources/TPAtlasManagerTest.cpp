/*
 * Packs small sprite atlases into bundles and checks how the atlas manager finds, caches and
 * unloads them. GetSprite loads an atlas when it is first asked for and records it in mAtlasMap
 * and mTexMap under its lower-case name, while the bundle is held by the resource manager.
 * Unloading has to clear all three, and a sprite handed out earlier dies with them. The log lines
 * are part of the expected behaviour, so several tests clear logs just before the call they
 * measure.
 */
#include "BundlesFixture.h"
#include "engine/assets/Texture2D.h"

namespace panels {
namespace {

std::vector<uint8_t> Png(int w, int h) {
    engine::Texture2D t(w, h);
    // Each pixel stores its own x and y, which fit a byte at the 64 by 32 size used here.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t.SetPixel32(x, y, {uint8_t(x), uint8_t(y), 1, 255});
    return t.EncodeToPNG();
}

engine::AssetBundleWriter Atlas(const std::string& name) {
    engine::AssetBundleWriter w(name);
    w.AddEntry("atlas/page0.png", Png(64, 32));
    w.AddSprite("coin.png", "atlas/page0.png", {0, 0, 16, 16});
    w.AddSprite("a.png", "atlas/page0.png", {16, 0, 16, 16});
    w.AddSprite("a.jpg", "atlas/page0.png", {32, 0, 16, 16});  // the same name cut: "a"
    w.AddSprite(".hidden", "atlas/page0.png", {48, 0, 16, 16});
    w.AddSprite("off", "atlas/page0.png", {60, 0, 16, 16});  // leaves the 64-wide page
    return w;
}

}  // namespace

TEST_F(BundlesTest, SpritesByNameFromAMixedCaseBundleName) {
    Write("icons.vxb", Atlas("icons"));
    auto coin = atlas->GetSprite("Icons", "coin");
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->rect().x, 0.f);
    EXPECT_EQ(atlas->GetSprite("icons", ".hidden")->rect().x, 48.f);  // a leading dot stays
    logs.clear();
    // A sprite missing from a loaded atlas is a quiet null, unlike a missing atlas, which logs an
    // error.
    EXPECT_EQ(atlas->GetSprite("icons", "missing"), nullptr);
    EXPECT_TRUE(logs.empty());
    ASSERT_EQ(atlas->mAtlasMap.size(), 1u);
    EXPECT_EQ(atlas->mAtlasMap[0].first, "icons");
    EXPECT_TRUE(atlas->mTexMap.count("icons"));
}

TEST_F(BundlesTest, TheFirstOfTwoSameNamedSpritesWinsAndARectOffThePageIsLeftOut) {
    Write("icons.vxb", Atlas("icons"));
    // The bundle's order is by name, so a.jpg loads first and wins.
    auto a = atlas->GetSprite("icons", "a");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->rect().x, 32.f);
    EXPECT_EQ(LoggedCount("同名圖片 : a"), 1u);
    EXPECT_EQ(atlas->GetSprite("icons", "off"), nullptr);
    // The rect starts at 60 and is 16 wide, so it ends at 76, past the page's 64; creation is
    // refused with this line.
    EXPECT_TRUE(LoggedStart("Sprite.Create: rect (60.000000"));
}

TEST_F(BundlesTest, AMissingAtlasIsAnErrorAndRetriedNextTime) {
    EXPECT_EQ(atlas->GetSprite("Nowhere", "x"), nullptr);
    EXPECT_EQ(LoggedCount("can't load find atlas nowhere"), 1u);
    engine::AssetBundleWriter empty("plain");
    empty.AddFile("t", "TextAsset", "t.txt", std::string_view("x"));
    Write("plain.vxb", empty);
    EXPECT_EQ(atlas->LoadAtlas("plain"), nullptr);  // no sprites: nothing recorded
    EXPECT_TRUE(atlas->mAtlasMap.empty());
}

TEST_F(BundlesTest, UnloadAtlasUnloadsItsBundleOnceWithOneNestedWarning) {
    Write("icons.vxb", Atlas("icons"));
    auto coin = atlas->GetSprite("icons", "coin");
    logs.clear();
    atlas->UnloadAtlas("Icons");  // not lower-cased: not found, stays
    EXPECT_EQ(LoggedCount("can not find Icons to be unload"), 1u);
    EXPECT_EQ(atlas->mAtlasMap.size(), 1u);
    atlas->UnloadAtlas("icons");
    EXPECT_TRUE(atlas->mAtlasMap.empty());
    EXPECT_TRUE(atlas->mTexMap.empty());
    EXPECT_FALSE(resources->bundles.count("icons"));
    EXPECT_FALSE(engine::IsAlive(coin));
    // The call that succeeded also logs this line once, so the message alone does not mean that
    // the atlas stayed loaded.
    EXPECT_EQ(LoggedCount("can not find icons to be unload"), 1u);
}

TEST_F(BundlesTest, UnloadAllAtlasUnloadsEveryAtlasLastFirst) {
    Write("one.vxb", Atlas("one"));
    Write("two.vxb", Atlas("two"));
    atlas->GetSprite("one", "coin");
    atlas->GetSprite("two", "coin");
    logs.clear();
    atlas->UnloadAllAtlas();
    EXPECT_TRUE(atlas->mAtlasMap.empty());
    EXPECT_TRUE(resources->bundles.empty());
    ASSERT_EQ(logs.size(), 2u);
    // The atlas loaded last goes first, and each unload logs one line.
    EXPECT_EQ(logs[0], "can not find two to be unload");
    EXPECT_EQ(logs[1], "can not find one to be unload");
}

}  // namespace panels
