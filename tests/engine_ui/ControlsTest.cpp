/*
 * Tests buttons, toggles and sliders by calling their handlers directly, with no canvas, event
 * system or frame step involved. Each test attaches listeners that record or count what is raised,
 * changes the control through a setter or a pointer event, and compares the record. Listeners come
 * in two kinds, persistent ones that belong to the template and runtime ones added by code, and
 * several tests depend on that difference.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/events/EventData.h"

using namespace lumora::engine;

namespace {
struct ControlsTest : ::testing::Test {
    Engine engine;
    std::shared_ptr<GameObject> Make(const char* name) {
        return GameObject::CreateUI(name, engine);
    }
};
}  // namespace

TEST_F(ControlsTest, ButtonKeepsTemplateListenersWhenRunTimeOnesAreRemoved) {
    auto go = Make("Btn");
    auto b = go->AddComponent<Button>();
    std::vector<std::string> calls;
    b->onClick().AddPersistentListener([&] { calls.push_back("template"); });
    b->onClick().AddListener([&] { calls.push_back("runtime"); });
    b->Press();
    EXPECT_EQ(calls, (std::vector<std::string>{"template", "runtime"}));
    // Despite its name this clears runtime listeners only. The persistent one stays and still
    // answers the second press.
    b->onClick().RemoveAllListeners();
    calls.clear();
    b->Press();
    EXPECT_EQ(calls, std::vector<std::string>{"template"});
    EXPECT_EQ(b->onClick().GetPersistentEventCount(), 1);
    EXPECT_EQ(b->onClick().GetRuntimeListenerCount(), 0);
}

TEST_F(ControlsTest, ButtonRaisesNothingWhenNotInteractableOrInactive) {
    auto go = Make("Btn");
    auto b = go->AddComponent<Button>();
    int clicks = 0;
    b->onClick().AddListener([&] { ++clicks; });
    // The event is left as built here and gives the one click that counts. Every later attempt has
    // a single reason to be ignored, as interactable and active are restored in between: disabled
    // control, inactive object, right button.
    PointerEventData e;
    b->OnPointerClick(e);
    b->setInteractable(false);
    b->Press();
    b->setInteractable(true);
    go->SetActive(false);
    b->Press();
    go->SetActive(true);
    e.button = PointerEventData::InputButton::Right;
    b->OnPointerClick(e);
    EXPECT_EQ(clicks, 1);
}

// Raising works on a copy of the listener list, so clearing the list in the middle of a raise is
// allowed. The second press finds it empty, and the count stays at 1.
TEST_F(ControlsTest, ListenerMayRemoveListenersWhileTheEventIsRaised) {
    auto b = Make("Btn")->AddComponent<Button>();
    int second = 0;
    b->onClick().AddListener([&] { b->onClick().RemoveAllListeners(); });
    b->onClick().AddListener([&] { ++second; });
    b->Press();
    b->Press();
    EXPECT_EQ(second, 1);  // the snapshot of the first raise still ran it
}

TEST_F(ControlsTest, ToggleRaisesOnChangeOnlyAndGroupKeepsOneOn) {
    auto groupGo = Make("Group");
    auto group = groupGo->AddComponent<ToggleGroup>();
    auto a = Make("A")->AddComponent<Toggle>();
    auto b = Make("B")->AddComponent<Toggle>();
    a->setGroup(group);
    b->setGroup(group);
    std::vector<std::pair<char, bool>> events;
    a->onValueChanged().AddListener([&](bool on) { events.push_back({'a', on}); });
    b->onValueChanged().AddListener([&](bool on) { events.push_back({'b', on}); });

    a->setIsOn(true);
    a->setIsOn(true);  // no change, no event
    b->setIsOn(true);  // switches a off
    // When b goes on, the group first switches a off, so the event from a comes before the one
    // from b.
    EXPECT_EQ(events, (std::vector<std::pair<char, bool>>{{'a', true}, {'a', false}, {'b', true}}));
    // The group refuses to let its only active toggle go off until allowSwitchOff is set.
    b->setIsOn(false);  // last one on stays on without allowSwitchOff
    EXPECT_TRUE(b->isOn());
    group->allowSwitchOff = true;
    b->setIsOn(false);
    EXPECT_FALSE(group->AnyTogglesOn());

    PointerEventData click;
    a->OnPointerClick(click);
    EXPECT_TRUE(a->isOn());
    a->SetIsOnWithoutNotify(false);
    // The silent change adds no event, so the last entry is still the one from the click.
    EXPECT_EQ(events.back(), (std::pair<char, bool>{'a', true}));
}

TEST_F(ControlsTest, SliderClampsRoundsAndFollowsThePointer) {
    auto go = Make("Slider");
    auto rt = go->rectTransform();
    rt->setSizeDelta({200, 20});
    rt->setPosition({100, 10, 0});  // spans x 0..200 in screen pixels
    auto s = go->AddComponent<Slider>();
    std::vector<float> values;
    s->onValueChanged().AddListener([&](float v) { values.push_back(v); });

    struct Case {
        float set;
        float expect;
    } cases[] = {{0.25f, 0.25f}, {2.f, 1.f}, {-1.f, 0.f}};
    for (const auto& c : cases) {
        s->setValue(c.set);
        EXPECT_FLOAT_EQ(s->value(), c.expect);
    }
    PointerEventData e;
    e.position = {150, 10};
    // The pointer's place along the width sets the value: 150 of 200 pixels is 0.75, and the drag
    // to 50 gives 0.25.
    s->OnPointerDown(e);
    EXPECT_NEAR(s->value(), 0.75f, 1e-4f);
    e.position = {50, 10};
    s->OnDrag(e);
    EXPECT_NEAR(s->value(), 0.25f, 1e-4f);

    s->setMaxValue(10);
    // Rounding applies at once, so the current 0.25 becomes 0 and raises an event. Raising the
    // maximum left the value alone and raised none.
    s->setWholeNumbers(true);
    s->setValue(3.4f);
    EXPECT_FLOAT_EQ(s->value(), 3.f);
    // The recorded values are 0.25, 1, 0, 0.75, 0.25, 0 and 3.
    EXPECT_EQ(values.size(), 7u);
}

TEST_F(ControlsTest, InstantiatedControlsKeepOnlyTemplateListeners) {
    auto go = Make("Btn");
    auto b = go->AddComponent<Button>();
    int persistent = 0, runtime = 0;
    b->onClick().AddPersistentListener([&] { ++persistent; });
    b->onClick().AddListener([&] { ++runtime; });
    // The copy takes the persistent listener along, with its reference to the same counter, so
    // pressing the copy counts here. The runtime listener stays with the original.
    auto copy = Instantiate(*go);
    auto cb = copy->GetComponent<Button>();
    ASSERT_TRUE(cb);
    cb->Press();
    EXPECT_EQ(persistent, 1);
    EXPECT_EQ(runtime, 0);
}
