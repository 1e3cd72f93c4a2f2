/*
 * Feeds mouse, touch and key input into the engine's event system and checks which object gets
 * which event, and in what order. Controls are boxes centred on given points, so a coordinate in a
 * test picks the object under the pointer. Click counters, value lists or a shared log record what
 * arrives. Injected input is followed by Frame, because the event system handles it when a frame
 * runs. Where boxes overlap, canvas order and then sibling order decide which one is hit.
 */
#include "PointerFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "scripting/EventTriggerListener.h"

using namespace lumora;
using namespace lumora::engine;
using lumora::testing::PointerFixture;

namespace {
struct EventSystemTest : PointerFixture {
    std::vector<std::string> log;
    std::shared_ptr<EventTriggerListener> Listen(GameObject* go, const std::string& tag) {
        auto l = EventTriggerListener::Get(go);
        // Builds one handler per event kind. The tag is captured by value because the handlers
        // outlive this call; the char pointer can be kept as it is since the callers below pass
        // literals.
        auto rec = [this, tag](const char* what) {
            return [this, tag, what](GameObject*, PointerEventData&) {
                log.push_back(tag + ":" + what);
            };
        };
        l->onPointerEnter = rec("enter");
        l->onPointerExit = rec("exit");
        l->onPointerDown = rec("down");
        l->onPointerUp = rec("up");
        l->onPointerClick = rec("click");
        l->onBeginDrag = rec("begin");
        l->onDrag = rec("drag");
        l->onEndDrag = rec("end");
        l->onDrop = rec("drop");
        return l;
    }
};
}  // namespace

TEST_F(EventSystemTest, ButtonClicksFromPointerAndPressReleasedElsewhereDoesNot) {
    auto btn = Box("Btn", 200, 100)->AddComponent<Button>();
    int clicks = 0;
    btn->onClick().AddListener([&] { ++clicks; });
    Click(200, 100);
    EXPECT_EQ(clicks, 1);
    Click(500, 500);  // nothing there
    Press(200, 100);
    // A click needs press and release on the same handler; the press was on the button but the
    // release finds nothing.
    Release(500, 500);  // released off the button
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, EventsBubbleToTheFirstHandlerAndTopmostGraphicWins) {
    auto parent = Box("Parent", 200, 100, 200, 100);
    auto btn = parent->AddComponent<Button>();
    // The child's graphic is hit first, and with no handler on it the click climbs to the parent's
    // button.
    Box("Child", 200, 100, 50, 20, parent.get());  // no handler of its own
    int parentClicks = 0;
    btn->onClick().AddListener([&] { ++parentClicks; });
    Click(200, 100);
    EXPECT_EQ(parentClicks, 1);

    auto front = Box("Front", 200, 100)->AddComponent<Button>();  // later sibling: on top
    int frontClicks = 0;
    front->onClick().AddListener([&] { ++frontClicks; });
    Click(200, 100);
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(parentClicks, 1);
    // The front box stays in place but is no longer a target, so the click falls through to the
    // child and climbs to the parent again.
    front->gameObject()->GetComponent<Image>()->raycastTarget = false;
    Click(200, 100);
    EXPECT_EQ(parentClicks, 2);
}

TEST_F(EventSystemTest, EnterExitPressClickAndDragPhasesInOrder) {
    auto a = Box("A", 200, 100);
    auto b = Box("B", 400, 100);
    Listen(a.get(), "a");
    Listen(b.get(), "b");
    MoveTo(200, 100);
    Press(200, 100);
    Release(200, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "a:down", "a:up", "a:click"}));
    log.clear();
    Press(200, 100);
    MoveTo(205, 100);  // inside the drag threshold: no drag yet
    EXPECT_EQ(log, std::vector<std::string>{"a:down"});
    MoveTo(400, 100);  // past it, and over b
    // This release gives a:up but no a:click, because the press had turned into a drag. Hover
    // changes are handled before the drag starts, so a:exit and b:enter come ahead of a:begin. The
    // leading a:down is left from the press above, as the log was not cleared in between.
    Release(400, 100);
    // The press stays with a (it drags itself), so its release comes before the drop on b.
    EXPECT_EQ(log, (std::vector<std::string>{"a:down", "a:exit", "b:enter", "a:begin", "a:drag",
                                             "a:up", "b:drop", "a:end"}));
}

TEST_F(EventSystemTest, ToggleAndSliderFollowRealPointerInput) {
    auto toggle = Box("Toggle", 200, 100)->AddComponent<Toggle>();
    std::vector<bool> values;
    toggle->onValueChanged().AddListener([&](bool on) { values.push_back(on); });
    Click(200, 100);
    Click(200, 100);
    EXPECT_EQ(values, (std::vector<bool>{true, false}));

    auto slider = Box("Slider", 600, 300, 200, 20)->AddComponent<Slider>();  // x 500..700
    Press(550, 300);
    // The value is the pointer's place along the slider's 200 units: (550 - 500) / 200 = 0.25,
    // then (650 - 500) / 200 = 0.75. At 900 the ratio would be 2 and is clamped to 1.
    EXPECT_NEAR(slider->value(), 0.25f, 1e-3f);
    MoveTo(650, 300);
    EXPECT_NEAR(slider->value(), 0.75f, 1e-3f);
    MoveTo(900, 300);
    EXPECT_FLOAT_EQ(slider->value(), 1.f);
    Release(900, 300);
}

TEST_F(EventSystemTest, SelectedObjectGetsSubmitFromKeys) {
    auto btn = Box("Btn", 200, 100)->AddComponent<Button>();
    int clicks = 0;
    btn->onClick().AddListener([&] { ++clicks; });
    Click(200, 100);
    ASSERT_EQ(engine.eventSystem()->currentSelectedGameObject(), btn->gameObject());
    // The click made the button the selected object, so Return is sent to it as a submit, which
    // counts as a second click.
    input().InjectKeyPress(KeyCode::Return);
    Frame();
    EXPECT_EQ(clicks, 2);
    Click(900, 600);  // a press on nothing clears the selection
    EXPECT_EQ(engine.eventSystem()->currentSelectedGameObject(), nullptr);
}

TEST_F(EventSystemTest, TouchesPressAndReleaseLikeTheMouse) {
    auto btn = Box("Btn", 200, 100)->AddComponent<Button>();
    int clicks = 0;
    btn->onClick().AddListener([&] { ++clicks; });
    input().InjectTouch(3, TouchPhase::Began, {200, 100});
    Frame();
    input().InjectTouch(3, TouchPhase::Ended, {200, 100});
    Frame();
    // One more frame, so that a click delivered late or twice would show in the count.
    Frame();
    EXPECT_EQ(clicks, 1);
}

// The panel manager's root: a plain holder object with the canvas below it, controls on layers.
TEST_F(EventSystemTest, CanvasBelowAPlainRootGetsThePointer) {
    auto holder = GameObject::Create("Global_UI", engine);
    auto ui = GameObject::CreateUI("Canvas", engine);
    ui->transform()->SetParent(holder->transform(), false);
    ui->AddComponent<Canvas>();
    auto layer = GameObject::CreateUI("Layer1", engine);
    layer->transform()->SetParent(ui->transform(), false);
    auto btn = Box("Btn", 200, 100, 100, 50, layer.get())->AddComponent<Button>();
    auto toggle = Box("Toggle", 400, 100, 100, 50, layer.get())->AddComponent<Toggle>();
    int clicks = 0;
    btn->onClick().AddListener([&] { ++clicks; });

    MoveTo(200, 100);
    EXPECT_TRUE(engine.eventSystem()->IsPointerOverGameObject());
    Click(200, 100);
    Click(400, 100);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(toggle->isOn());
    MoveTo(900, 600);
    EXPECT_FALSE(engine.eventSystem()->IsPointerOverGameObject());
}

TEST_F(EventSystemTest, NestedCanvasSortsByItsOwnOrderWhenItOverridesAndWorldSpaceIsNotHit) {
    auto popup = GameObject::CreateUI("Popup", engine);
    popup->transform()->SetParent(canvas->transform(), false);
    auto popupCanvas = popup->AddComponent<Canvas>();
    popupCanvas->overrideSorting = true;
    // Order 5 beats the outer canvas's order, so the popup's button is hit although Front comes
    // later in the tree.
    popupCanvas->sortingOrder = 5;
    auto inPopup = Box("InPopup", 200, 100, 100, 50, popup.get())->AddComponent<Button>();
    auto front = Box("Front", 200, 100)->AddComponent<Button>();  // later in the tree
    int popupClicks = 0, frontClicks = 0;
    inPopup->onClick().AddListener([&] { ++popupClicks; });
    front->onClick().AddListener([&] { ++frontClicks; });
    Click(200, 100);
    EXPECT_EQ(popupClicks, 1);
    popupCanvas->overrideSorting = false;  // inherits order 0: the later graphic is on top
    Click(200, 100);
    EXPECT_EQ(frontClicks, 1);

    auto holder = GameObject::Create("World", engine);
    auto world = GameObject::CreateUI("WorldCanvas", engine);
    world->transform()->SetParent(holder->transform(), false);
    world->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    Box("InWorld", 600, 300, 100, 50, world.get());
    MoveTo(600, 300);
    // The box lies right under the pointer, but its world-space canvas takes no part in the hit
    // test.
    EXPECT_FALSE(engine.eventSystem()->IsPointerOverGameObject());
}
