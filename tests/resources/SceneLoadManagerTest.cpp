/*
 * Loads scenes by name through the scene load manager and checks the order of what follows: panel
 * fade-in, load start, callback, fade-out. The third argument decides whether a panel is asked
 * for; when it is left out, one is. Each test polls with Pump until a condition holds or the frame
 * limit runs out, and then reads the call recorder, the active scene and the manager's own fields.
 * The panel's bundle must be written before a load that asks for a panel, or the load is refused.
 */
#include "BundlesFixture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "resources/SceneLoadingPanel.h"

namespace panels {
namespace {

// The demo's loading panel, packed as the hall packs it.
std::vector<uint8_t> DemoSceneLoading() {
    // Packed at run time from the demo's folder, so the source tree must be present under
    // LUMORA_SOURCE_DIR.
    return tools::BundlePacker::Build(
        fs::path(LUMORA_SOURCE_DIR) / "demo/hall/bundles/SceneLoading", "sceneloading");
}

}  // namespace

class SceneLoadTest : public BundlesTest {
protected:
    void SetUp() override {
        BundlesTest::SetUp();
        engine->scenes().AddBuiltInScene("Fish", R"({"name": "Fish", "roots": [{"name": "Sea"}]})");
    }
    void WithPanel() { WriteScrambled("sceneloading.vxb", DemoSceneLoading()); }
    std::shared_ptr<engine::GameObject> Panel() {
        return engine->FindGameObject("SceneLoadingPanel");
    }
};

TEST_F(SceneLoadTest, WithoutThePanelTheLoadStartsAtOnceAndCallsBackWithOne) {
    auto f = std::make_shared<CallRecorder>();
    ASSERT_TRUE(scenes->LoadSceneAsync("Fish", f, false));
    EXPECT_TRUE(scenes->m_LoadAsync);  // same frame
    ASSERT_TRUE(Pump([&] { return !f->calls.empty(); }, 100));
    EXPECT_EQ(f->calls.size(), 1u);
    // The callback's first argument is a list, and the 1 is that list's first item.
    EXPECT_EQ(f->calls[0].at(0).AsList().at(0).AsInteger(), 1);
    EXPECT_EQ(engine->activeScene().name(), "Fish");
    EXPECT_FALSE(Panel());
    EXPECT_FALSE(scenes->m_IsShowFinished);
    EXPECT_FALSE(scenes->m_LoadAsync);
}

TEST_F(SceneLoadTest, ThePanelFadesInBeforeTheLoadAndOutAfterIt) {
    WithPanel();
    auto f = std::make_shared<CallRecorder>();
    ASSERT_TRUE(scenes->LoadSceneAsync("Fish", f));
    auto panelGo = Panel();
    ASSERT_TRUE(panelGo);
    auto panel = panelGo->GetComponent<SceneLoadingPanel>();
    ASSERT_TRUE(panel && panel->Img && panel->loadingBg);
    EXPECT_EQ(panelGo->transform()->parent()->gameObject()->name(), "Layer4");
    // -1 marks a value not yet sampled; each is taken once, on the first poll where its condition
    // holds. With steps of 0.1 the background is first seen at an alpha of 0.9 or a little more,
    // still below 1, while the load waits for full alpha.
    float alphaAtStart = -1, alphaAtBg = -1;
    // 0.05 s frames at 2 alpha/s: 0.1 per frame.
    ASSERT_TRUE(Pump(
        [&] {
            const float a = panel->Img->color().a;
            if (panel->loadingBg->activeSelf() && alphaAtBg < 0) alphaAtBg = a;
            if (scenes->m_LoadAsync && alphaAtStart < 0) alphaAtStart = a;
            return !f->calls.empty();
        },
        200, 0.05f));
    EXPECT_FLOAT_EQ(alphaAtStart, 1.f);
    EXPECT_GE(alphaAtBg, 0.9f);
    EXPECT_LT(alphaAtBg, 1.f);
    EXPECT_EQ(engine->activeScene().name(), "Fish");
    EXPECT_TRUE(IsAlive(panelGo));  // kept across the load, now fading out
    EXPECT_FALSE(panel->loadingBg->activeSelf());
    ASSERT_TRUE(Pump([&] { return !IsAlive(panelGo); }, 100, 0.05f));
    EXPECT_FALSE(scenes->m_LoadingPanel);
    EXPECT_FALSE(scenes->m_IsShowFinished);  // the next two-argument load shows the panel again
}

TEST_F(SceneLoadTest, ASecondCallDuringALoadIsIgnoredAndTheFirstCallsBackOnce) {
    auto f = std::make_shared<CallRecorder>();
    auto g = std::make_shared<CallRecorder>();
    ASSERT_TRUE(scenes->LoadSceneAsync("Fish", f, false));
    EXPECT_FALSE(scenes->LoadSceneAsync("Fish", g, false));
    ASSERT_TRUE(Pump([&] { return !f->calls.empty(); }, 100));
    engine->RunFrames(10);
    EXPECT_EQ(f->calls.size(), 1u);
    EXPECT_TRUE(g->calls.empty());
    // Without a function it completes and leaves the manager ready.
    ASSERT_TRUE(scenes->LoadSceneAsync("Fish", nullptr, false));
    ASSERT_TRUE(Pump([&] { return !scenes->loading(); }, 100));
    EXPECT_TRUE(scenes->LoadSceneAsync("Fish", f, false));
}

TEST_F(SceneLoadTest, NoPanelTemplateOrAnUnknownSceneFailsWithoutACallback) {
    auto f = std::make_shared<CallRecorder>();
    EXPECT_FALSE(scenes->LoadSceneAsync("Fish", f));
    EXPECT_TRUE(LoggedStart("LoadSceneAsync(Fish): no loading panel"));
    EXPECT_NE(engine->activeScene().name(), "Fish");
    WithPanel();
    // Accepted although the name is unknown: the panel comes up first, and the bad name shows when
    // the load is tried after the fade-in.
    ASSERT_TRUE(scenes->LoadSceneAsync("Nowhere", f));
    auto panelGo = Panel();
    ASSERT_TRUE(panelGo);
    // The panel fades in, the engine refuses the name, the panel fades out again.
    ASSERT_TRUE(Pump([&] { return !IsAlive(panelGo); }, 200, 0.05f));
    EXPECT_TRUE(f->calls.empty());
    EXPECT_FALSE(scenes->loading());
    EXPECT_TRUE(scenes->LoadSceneAsync("Fish", f, false));
}

}  // namespace panels
