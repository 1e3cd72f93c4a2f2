/*
 * Drives the panel manager from a panel name to an object in the scene: the name gives a bundle
 * and an asset, the resource manager opens the bundle, and the new panel is hung on a numbered
 * layer and handed to the callback. Tests write their bundles first, then check the parent, the
 * callback's record, the open bundles and the log. The built-in panels, which can come from the
 * package instead, and the screen settings are covered at the end.
 */
#include <memory>

#include "PanelsFixture.h"
#include "engine/reflect/ScriptFunction.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasScaler.h"
#include "scripting/LuaBehaviour.h"

namespace panels {
namespace {

// A script callback that records the objects it was called with.
struct RecordingFunction : engine::ScriptFunction {
    engine::ValueList Call(const engine::ValueList& args) override {
        // Stores one entry per argument, not per call, so a size of 1 means one argument in total
        // and a call without arguments leaves no trace. An object of another type is stored as
        // null.
        for (auto& a : args)
            calls.push_back(std::dynamic_pointer_cast<engine::GameObject>(a.AsObject()));
        return {};
    }
    bool IsValid() const override { return true; }
    void Dispose() override {}
    std::vector<std::shared_ptr<engine::GameObject>> calls;
};

std::string ParentName(engine::GameObject& go) {
    // A root object has no parent and gives an empty string, so a panel that was never attached
    // fails the name check rather than crashing.
    auto* p = go.transform()->parent();
    return p ? p->gameObject()->name() : "";
}

TEST_F(PanelsTest, ShopLoadsShopPanelFromBundleShopOntoLayer2AndCallsTheFunction) {
    WriteBundle("shop.vxb", {"ShopPanel"});
    auto f = std::make_shared<RecordingFunction>();
    // No layer is given here, and the checks below expect the panel on Layer2.
    panels->CreatePanel("Shop", f);
    ASSERT_EQ(f->calls.size(), 1u);
    auto panel = f->calls[0];
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->name(), "ShopPanel");
    EXPECT_EQ(ParentName(*panel), "Layer2");
    EXPECT_EQ(panel->transform()->parent(), panels->m_Layer2);
    EXPECT_TRUE(panel->GetComponent<LuaBehaviour>());
    EXPECT_EQ(resources->bundles.count("shop"), 1u);
    // The root: the template named by Global_UI, its layers under "Canvas".
    ASSERT_TRUE(panels->m_Layer1 && panels->m_Layer4 && panels->m_CanvasScaler);
    EXPECT_EQ(panels->m_Layer1->root()->gameObject()->name(), "Global_UI");
}

TEST_F(PanelsTest, LanguageTypeChoosesTheAssetEnding) {
    WriteBundle("shop.vxb", {"ShopPanel", "ShopEnPanel"});
    struct Case {
        const char* language;
        const char* expected;  // "" : no panel, no call
    } cases[] = {{"En", "ShopEnPanel"}, {"Tc", "ShopPanel"}, {"Sc", ""}};
    // The bundle holds both assets, so the language alone decides. En puts its code before the
    // ending, Shop + En + Panel; Tc uses the plain ShopPanel; Sc makes no panel and the callback
    // is not run.
    for (auto& c : cases) {
        auto f = std::make_shared<RecordingFunction>();
        panels->CreatePanel("Shop", c.language, f, 3);
        if (*c.expected == 0) {
            EXPECT_TRUE(f->calls.empty()) << c.language;
            continue;
        }
        ASSERT_EQ(f->calls.size(), 1u) << c.language;
        EXPECT_EQ(f->calls[0]->name(), c.expected);
        EXPECT_EQ(ParentName(*f->calls[0]), "Layer3");
    }
}

TEST_F(PanelsTest, LayerNumbersOutsideTwoToFourSelectLayer1) {
    WriteBundle("shop.vxb", {"ShopPanel"});
    // Other numbers are not clamped to the nearest layer: 7 gives Layer1, not Layer4.
    for (int layer : {0, 1, 7, -3}) {
        auto f = std::make_shared<RecordingFunction>();
        panels->CreatePanel("Shop", f, layer);
        ASSERT_EQ(f->calls.size(), 1u) << layer;
        EXPECT_EQ(ParentName(*f->calls[0]), "Layer1") << layer;
    }
    for (int layer : {2, 3, 4})
        EXPECT_EQ(panels->GetLayer(layer)->gameObject()->name(), "Layer" + std::to_string(layer));
}

// The system's line for a missing bundle stays as it is; beside it, what was asked for and
// where the shell looked. A bundle without the asset names what it holds.
TEST_F(PanelsTest, MissingBundleOrTemplateMakesNoPanelAndSaysWhatWasAskedForAndWhere) {
    auto f = std::make_shared<RecordingFunction>();
    panels->CreatePanel("Nothing", f);
    EXPECT_TRUE(f->calls.empty());
    EXPECT_TRUE(Logged("加載失敗 : nothing  NothingPanel"));
    EXPECT_TRUE(Logged("  asked for asset \"NothingPanel\" of bundle nothing.vxb; looked in " +
                       Util::DataPath(*engine) + " and the folders of " +
                       Util::AppContentPath(*engine) +
                       " (a bundle that is there but would not open is logged above)"));
    // Now the bundle opens but lacks ShopPanel, which takes the other failure path: the line for a
    // bundle that did not load must be absent, and the one listing the bundle's assets must
    // appear.
    WriteBundle("shop.vxb", {"OtherPanel", "ShopEnPanel"});
    // Drops the lines of the first half, so the checks below see only this call.
    logs.clear();
    panels->CreatePanel("Shop", f);
    EXPECT_TRUE(f->calls.empty());
    EXPECT_FALSE(Logged("加載失敗 : shop  ShopPanel"));
    EXPECT_TRUE(
        Logged("LoadAsset: nothing for asset \"ShopPanel\" of type GameObject in bundle "
               "shop.vxb; its assets: OtherPanel, ShopEnPanel"));
}

TEST_F(PanelsTest, BundleNamesAreLowerCasedAndOpenedOnce) {
    WriteBundle("shop.vxb", {"ShopPanel"});
    auto a = resources->LoadAssetBundle("SHOP");
    auto b = resources->LoadAssetBundle("shop");
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    EXPECT_EQ(resources->bundles.size(), 1u);
    EXPECT_EQ(resources->LoadAssetBundle("shop.vxb"),
              nullptr);  // another key, and the file is open already
    EXPECT_FALSE(resources->LoadAssetBundle("absent"));
    // A file that is not there leaves no entry behind.
    EXPECT_EQ(resources->bundles.count("absent"), 0u);
}

TEST_F(PanelsTest, UpdatePanelComesFromThePackageUntilLoadprefabsArrives) {
    panels->OpenUpdatePanel();
    ASSERT_TRUE(panels->m_UpdatePanel);
    EXPECT_EQ(ParentName(*panels->m_UpdatePanel), "Layer2");
    EXPECT_TRUE(panels->m_UpdatePanel->transform()->Find("UpdateMessageBox/TipsText"));
    // Markerbundle exists only in a bundle written with the marker "bundle", so its absence shows
    // that this copy came from the package.
    EXPECT_FALSE(panels->m_UpdatePanel->transform()->Find("Markerbundle"));
    panels->CloseUpdatePanel();
    EXPECT_FALSE(panels->m_UpdatePanel);

    WriteBundle("loadprefabs.vxb", {"UpdatePanel"}, "bundle");
    // The panel was closed first, so this open builds a new one and can pick up the bundle written
    // in between.
    panels->OpenUpdatePanel();
    ASSERT_TRUE(panels->m_UpdatePanel);
    EXPECT_TRUE(panels->m_UpdatePanel->transform()->Find("Markerbundle"));
    // The panel comes from this bundle, yet the resource manager's map has no entry for it.
    EXPECT_EQ(resources->bundles.count("loadprefabs"), 0u);
    // Templates the bundle lacks still come from the package.
    panels->OpenGameLogoPanel();
    ASSERT_TRUE(panels->m_GameLogPanel);
    EXPECT_EQ(ParentName(*panels->m_GameLogPanel), "Layer1");
    EXPECT_TRUE(panels->m_GameLogPanel->transform()->Find("Logo"));
}

TEST_F(PanelsTest, SetScreenTypeChangesResolutionAndOrientation) {
    panels->SetScreenType({720, 1280}, 1);  // before the root: orientation only
    EXPECT_EQ(engine->screen().orientation(), engine::ScreenOrientation::Portrait);
    // Asking for a layer builds the root, which sets m_CanvasScaler; without it there would be no
    // scaler to check below.
    panels->GetLayer(1);
    panels->SetScreenType({1920, 1080}, 3);
    EXPECT_EQ(panels->m_CanvasScaler->referenceResolution, engine::Vector2(1920, 1080));
    EXPECT_EQ(engine->screen().orientation(), engine::ScreenOrientation::LandscapeLeft);
}

}  // namespace
}  // namespace panels
