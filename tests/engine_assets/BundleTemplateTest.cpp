/*
 * Checks templates stored in bundles: how their references resolve, which engine they are built
 * in, and what unloading does to them. PanelBundle supplies the same small set of assets to every
 * test, and TemplateProbe components expose the fields that loading filled in. The tests load by
 * hand, with and without an engine, and then from a routine. In the routine test the loop blocks
 * on the request the routine published last before it steps a frame, so the frame count does not
 * depend on the speed of the workers.
 */
#include <gtest/gtest.h>

#include "AssetFixtures.h"
#include "ConsoleRecorder.h"
#include "TemplateProbe.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleCreateRequest.h"
#include "engine/assets/AssetBundleRequest.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Engine.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"

namespace lumora::engine::test {

namespace {
// ShopPanel covers three kinds of link at once: an asset by name (star), a nested template (Row)
// and a path to an object inside the panel itself (List/Row). The path can resolve only once the
// nested Row is in place under List.
std::vector<uint8_t> PanelBundle(const std::string& name) {
    AssetBundleWriter w(name);
    w.AddEntry("atlas.png", MakePng(16, 16));
    w.AddSprite("star", "atlas.png", {0, 0, 8, 8});
    w.AddFile(
        "Row", "GameObject", "prefabs/Row.prefab.json",
        std::string_view(
            R"({"name": "Row", "components": [{"type": "TemplateProbe", "fields": {"label": "row"}}]})"));
    w.AddFile("ShopPanel", "GameObject", "prefabs/ShopPanel.prefab.json", std::string_view(R"({
        "name": "ShopPanel",
        "components": [{"type": "TemplateProbe", "fields": {"icon": {"asset": "star", "type": "Sprite"},
                                                            "target": {"ref": "List/Row"}}}],
        "children": [{"name": "List", "children": [{"template": "Row"}]}]})"));
    // This template names itself as an asset, so loading it would need its own finished result.
    // The loader has to detect the loop and report it.
    w.AddFile("Self", "GameObject", "prefabs/Self.prefab.json", std::string_view(R"({
        "name": "Self", "components": [{"type": "TemplateProbe", "fields": {"target": {"asset": "Self", "type": "GameObject"}}}]})"));
    w.AddFile("Note", "TextAsset", "note.txt", std::string_view("n"));
    std::string error;
    return w.Build(error);
}

// Holds the routines of a test.
class Runner : public MonoBehaviour {};
}  // namespace

TEST(BundleTemplate, LoadInstantiateAndUnloadTrue) {
    Engine engine;
    auto b = AssetBundle::LoadFromMemory(PanelBundle("shop"), &engine);
    ASSERT_TRUE(b);
    auto panel = b->LoadAsset<GameObject>("ShopPanel");
    ASSERT_TRUE(panel);
    // The lookup ignores case, and a repeated load returns the same object instead of building a
    // second one.
    EXPECT_EQ(b->LoadAsset<GameObject>("shoppanel"), panel);
    auto probe = panel->GetComponent<TemplateProbe>();
    ASSERT_TRUE(probe);
    // The template shares the bundle's sprite rather than holding its own copy.
    EXPECT_EQ(probe->icon, b->LoadAsset<Sprite>("star"));
    ASSERT_TRUE(probe->target);
    EXPECT_EQ(probe->target->GetComponent<TemplateProbe>()->label, "row");

    // A reference to an object inside the template has to point at its counterpart in the copy.
    // Otherwise a change made through the copy would reach the template.
    auto copy = Instantiate(*panel);
    ASSERT_TRUE(copy);
    auto copied = copy->GetComponent<TemplateProbe>();
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->target.get(),
              copy->transform()->Find("List/Row")->gameObject());  // remapped into the copy

    ConsoleRecorder log;
    EXPECT_FALSE(b->LoadAsset<GameObject>("Self"));
    EXPECT_NE(log.Take().find("'Self' refers to itself"), std::string::npos);

    b->Unload(true);
    EXPECT_FALSE(IsAlive(panel));
    // The local pointer keeps the probe's memory valid after the unload, so its icon field can
    // still be read. IsAlive asks whether the object was destroyed, not whether the pointer is
    // null.
    EXPECT_FALSE(IsAlive(probe->icon));
    EXPECT_TRUE(IsAlive(copy));  // instances live on
}

TEST(BundleTemplate, TemplatesAreBuiltInTheEngineTheBundleWasOpenedFor) {
    // The engine is held by pointer so that the test can end it while the bundle stays open.
    auto owner = std::make_unique<Engine>();
    auto b = AssetBundle::LoadFromMemory(PanelBundle("owned"), owner.get());
    auto plain = AssetBundle::LoadFromMemory(PanelBundle("plain"));
    ASSERT_TRUE(b && plain);
    // This engine is created after both bundles were opened, so a loader that fell back on the
    // latest engine would be caught by the checks below.
    Engine newer;
    auto row = b->LoadAsset<GameObject>("Row");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->enginePtr(), owner.get());
    EXPECT_TRUE(plain->LoadAsset<Sprite>("star"));  // only templates need an engine

    ConsoleRecorder log;
    EXPECT_FALSE(plain->LoadAsset<GameObject>("Row"));
    EXPECT_NE(log.Take().find("no engine to build the template in"), std::string::npos);
    // ShopPanel has not been loaded yet, so the next load has to build it and cannot hand out an
    // earlier result.
    owner.reset();
    EXPECT_FALSE(b->LoadAsset<GameObject>("ShopPanel"));  // never the newer engine
    EXPECT_NE(log.Take().find("no engine to build the template in"), std::string::npos);
    EXPECT_TRUE(b->LoadAsset<TextAsset>("Note"));
}

TEST(BundleTemplate, RequestsAreAwaitableFromRoutines) {
    Engine engine;
    auto host = GameObject::Create("host", engine);
    auto runner = host->AddComponent<Runner>();
    std::vector<float> progress;
    std::shared_ptr<GameObject> panel;
    std::shared_ptr<TextAsset> note;
    bool finished = false;
    // The worker's pace is not the frame's: the loop below waits for it before each frame.
    std::shared_ptr<AsyncOperation> pending;
    // The routine uses the locals above by reference, so they and this lambda must live until the
    // loop below has ended.
    auto routine = [&]() -> Routine {
        auto open = AssetBundle::LoadFromMemoryAsync(PanelBundle("async-shop"), &engine);
        // The request is published before the await suspends the routine; the loop needs it to
        // know what to block on.
        pending = open;
        progress.push_back(open->progress());
        co_await open;
        progress.push_back(open->progress());
        auto bundle = open->assetBundle();
        if (!bundle) co_return;
        auto load = bundle->LoadAssetAsync("ShopPanel", "GameObject");
        pending = load;
        co_await load;
        panel = std::dynamic_pointer_cast<GameObject>(load->asset());
        auto text = bundle->LoadAssetAsync("Note", "TextAsset");
        pending = text;
        co_await text;
        note = std::dynamic_pointer_cast<TextAsset>(text->asset());
        // The unload comes before the finished flag, so the checks after the loop see the panel
        // and note as they are once the bundle is gone.
        bundle->Unload(false);
        finished = true;
    };
    runner->StartCoroutine(routine());
    // The cap of 20 frames turns a routine that never finishes into a failed check instead of a
    // hang.
    for (int frame = 0; frame < 20 && !finished; ++frame) {
        // The two request types are tried in turn. A cast of a null pointer gives null, so nothing
        // is waited on if no request has been published.
        if (auto* r = dynamic_cast<AssetBundleCreateRequest*>(pending.get()))
            r->WaitForCompletion();
        if (auto* r = dynamic_cast<AssetBundleRequest*>(pending.get())) r->WaitForCompletion();
        engine.Step(1 / 60.f);
    }
    EXPECT_TRUE(finished);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->name(), "ShopPanel");
    ASSERT_TRUE(note);
    EXPECT_EQ(note->text(), "n");
    EXPECT_TRUE(IsAlive(panel));  // Unload(false) leaves loaded objects alone
    // The archive opens on a worker: how far it got when the routine first looked depends on
    // the machine; once awaited it is done.
    ASSERT_EQ(progress.size(), 2u);
    EXPECT_GE(progress[0], 0.f);
    EXPECT_LE(progress[0], 1.f);
    EXPECT_EQ(progress[1], 1.f);
}

}  // namespace lumora::engine::test
