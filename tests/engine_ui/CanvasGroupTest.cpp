/*
 * Exercises how canvas groups affect the controls beneath them: whether pointers are blocked,
 * whether controls respond and how alpha combines. The fixture builds a canvas with overlapping
 * boxes and sends mouse input through real frames, so a click takes the normal route from Input
 * through the event system to the button. Tests change a group between clicks and compare running
 * click totals, which are not reset. The last test leaves the fixture aside and checks that each
 * engine tracks its own event system.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/events/EventSystem.h"

using namespace lumora::engine;

namespace {

// A screen-space canvas and an event system; clicks are injected through the engine's Input
// and delivered by real frames.
struct CanvasGroupTest : ::testing::Test {
    Engine engine;
    std::shared_ptr<GameObject> canvas;

    void SetUp() override {
        canvas = GameObject::CreateUI("Canvas", engine);
        canvas->AddComponent<Canvas>();
        GameObject::Create("EventSystem", engine)->AddComponent<EventSystem>();
        // Runs one frame so that the canvas and the event system are in place before a test
        // injects input.
        engine.Step(1.f / 60);
    }
    // A 100 x 50 raycast target centred on (x, y) in screen pixels.
    std::shared_ptr<GameObject> Box(const char* name, float x, float y, GameObject* parent) {
        auto go = GameObject::CreateUI(name, engine);
        // Passing false keeps the local values when the parent changes. The position is set after
        // this, so x and y mean screen pixels under whatever parent was given.
        go->transform()->SetParent(parent->transform(), false);
        go->rectTransform()->setSizeDelta({100, 50});
        go->rectTransform()->setPosition({x, y, 0});
        // The image is what a pointer can hit; without it the button on this box would get no
        // clicks.
        go->AddComponent<Image>();
        return go;
    }
    std::shared_ptr<GameObject> Holder(const char* name, GameObject* parent) {
        // A holder has no graphic, so it cannot take a hit itself and only carries a group for the
        // boxes under it.
        auto go = GameObject::CreateUI(name, engine);
        go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    void Click(float x, float y) {
        engine.input().InjectMousePosition({x, y});
        engine.input().InjectMouseButton(0, true);
        // Press and release each need a frame of their own. Set back to back before a single Step,
        // the press would be overwritten before the event system saw it.
        engine.Step(1.f / 60);
        engine.input().InjectMouseButton(0, false);
        engine.Step(1.f / 60);
    }
    std::shared_ptr<Button> CountingButton(GameObject* go, int& clicks) {
        auto b = go->AddComponent<Button>();
        // The counter is captured by reference and must live as long as the button can be clicked.
        b->onClick().AddListener([&clicks] { ++clicks; });
        return b;
    }
};

}  // namespace

// Both boxes cover the same pixels, so each click reaches exactly one button. The front and back
// totals go 1 and 0, then 1 and 1, 2 and 1, and finally 2 and 2.
TEST_F(CanvasGroupTest, PointersPassThroughAGroupThatDoesNotBlockThemUnlessAGroupBelowIgnoresIt) {
    int backClicks = 0, frontClicks = 0;
    CountingButton(Box("Back", 200, 100, canvas.get()).get(), backClicks);
    auto overlay = Holder("Overlay", canvas.get());  // later sibling: drawn and hit on top
    auto overlayGroup = overlay->AddComponent<CanvasGroup>();
    auto front = Box("Front", 200, 100, overlay.get());
    CountingButton(front.get(), frontClicks);

    Click(200, 100);
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 0);

    overlayGroup->setBlocksRaycasts(false);
    Click(200, 100);
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 1);

    // A group on the front box that ignores its parents blocks again...
    auto own = front->AddComponent<CanvasGroup>();
    own->setIgnoreParentGroups(true);
    Click(200, 100);
    EXPECT_EQ(frontClicks, 2);
    // ...but a disabled group counts as absent.
    own->setEnabled(false);
    Click(200, 100);
    EXPECT_EQ(frontClicks, 2);
    EXPECT_EQ(backClicks, 2);
}

TEST_F(CanvasGroupTest, ANonInteractableGroupStopsTheControlsBelowButStillCatchesThePointer) {
    int backClicks = 0, frontClicks = 0, innerClicks = 0;
    CountingButton(Box("Back", 200, 100, canvas.get()).get(), backClicks);
    auto panel = Holder("Panel", canvas.get());
    auto group = panel->AddComponent<CanvasGroup>();
    auto front = CountingButton(Box("Front", 200, 100, panel.get()).get(), frontClicks);
    auto innerGo = Box("Inner", 400, 100, panel.get());
    auto inner = CountingButton(innerGo.get(), innerClicks);

    // The disabled tint is applied to the target graphic, so the button is pointed at its own
    // image before the group changes.
    front->targetGraphic = front->GetComponent<Image>();
    auto tintOf = [](const std::shared_ptr<Button>& b) { return b->GetComponent<Image>()->tint(); };
    group->setInteractable(false);
    EXPECT_FALSE(front->IsInteractable());
    EXPECT_TRUE(front->interactable());  // its own setting is untouched
    // The disabled look shows at once, without a pointer event.
    EXPECT_EQ(tintOf(front), front->colors.disabledColor);
    Click(200, 100);
    EXPECT_EQ(frontClicks, 0);
    EXPECT_EQ(backClicks, 0);  // the front box still takes the hit
    // A click on a control that is not interactable must not select it either.
    EXPECT_EQ(engine.eventSystem()->currentSelectedGameObject(), nullptr);

    // A group below that ignores its parents lets its own controls work.
    innerGo->AddComponent<CanvasGroup>()->setIgnoreParentGroups(true);
    Click(400, 100);
    EXPECT_EQ(innerClicks, 1);

    group->setInteractable(true);
    // The colour returns as soon as the group allows interaction. The pointer was last at x 400,
    // away from the front box, so the normal colour is the one to expect.
    EXPECT_EQ(tintOf(front), front->colors.normalColor);
    Click(200, 100);
    EXPECT_EQ(frontClicks, 1);
}

TEST_F(CanvasGroupTest, AlphaMultipliesDownTheTreeAndIsClampedToTheUnitRange) {
    auto outer = Holder("Outer", canvas.get());
    auto inner = Holder("Inner", outer.get());
    auto leaf = Box("Leaf", 200, 100, inner.get());
    auto a = outer->AddComponent<CanvasGroup>();
    auto b = inner->AddComponent<CanvasGroup>();
    struct Case {
        float outer, inner;
        bool ignore;
        float expected;
    } cases[] = {
        {0.5f, 0.5f, false, 0.25f},
        {0.5f, 0.8f, true, 0.8f},
        {2.0f, 0.5f, false, 0.5f},                                     // clamped to 1
        {-1.0f, 0.6f, false, 0.0f},                                    // clamped to 0
        {0.5f, std::numeric_limits<float>::quiet_NaN(), false, 0.3f},  // NaN keeps 0.6
    };
    for (const Case& c : cases) {
        a->setAlpha(c.outer);
        b->setAlpha(c.inner);
        b->setIgnoreParentGroups(c.ignore);
        EXPECT_NEAR(CanvasGroup::GroupAlpha(leaf.get()), c.expected, 1e-6f)
            << c.outer << " x " << c.inner;
    }
}

TEST(EventSystemOfAnEngine, EachEngineKeepsItsOwn) {
    Engine older;
    auto first = GameObject::Create("EventSystem", older)->AddComponent<EventSystem>();
    {
        // The newer engine lives only in this scope. Neither creating its event system nor tearing
        // it down may change which one the older engine reports.
        Engine newer;
        EXPECT_EQ(newer.eventSystem(), nullptr);
        auto second = GameObject::Create("EventSystem", newer)->AddComponent<EventSystem>();
        EXPECT_EQ(newer.eventSystem(), second.get());
        EXPECT_EQ(older.eventSystem(), first.get());
    }
    EXPECT_EQ(older.eventSystem(), first.get());
    auto replacement = GameObject::Create("Other", older)->AddComponent<EventSystem>();
    EXPECT_EQ(older.eventSystem(), replacement.get());  // the last enabled wins
}
