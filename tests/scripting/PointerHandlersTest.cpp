#include "PointerFixture.h"
#include "engine/log/Console.h"
#include "scripting/ButtonDragHandle.h"
#include "scripting/ButtonLongPress.h"
#include "scripting/EventTriggerListener.h"
#include "scripting/UIClickHandler.h"

using namespace lumora;
using namespace lumora::engine;
using lumora::testing::PointerFixture;

namespace {
struct PointerHandlersTest : PointerFixture {
    std::shared_ptr<ButtonLongPress> lp;
    std::vector<float> raisedAt;
    float pressedAt = 0;
    // Replaces lp with a fresh component. The listener reads pressedAt when the event fires, so
    // PressHold may set it later, and raisedAt holds seconds since the press. Old entries are not
    // cleared here.
    void MakeLongPress(bool repeat) {
        lp = Box("Hold", 200, 100)->AddComponent<ButtonLongPress>();
        lp->isRepeat = repeat;
        lp->onLongPress.AddListener(
            [this] { raisedAt.push_back(engine.time().time() - pressedAt); });
    }
    void PressHold() {
        input().InjectMousePosition({200, 100});
        input().InjectMouseButton(0, true);
        Frame(0.01f);
        // Read after the frame that delivered the press, so that frame counts as time zero.
        pressedAt = engine.time().time();
    }
};
}  // namespace

TEST_F(PointerHandlersTest, LongPressRaisesAfterHoldTimeOnceOrRepeating) {
    struct Case {
        bool repeat;
        float hold;
        std::vector<float> expect;
    } cases[] = {
        {false, 0.49f, {}},
        {false, 1.0f, {0.5f}},
        {false, 3.0f, {0.5f}},
        {true, 1.0f, {0.5f, 0.7f, 0.9f}},
    };
    // The first event comes after 0.5 s and repeats follow every 0.2 s. A hold of 1.0 s therefore
    // gives 0.5, 0.7 and 0.9, since 1.1 lies past the release.
    for (const auto& c : cases) {
        raisedAt.clear();
        MakeLongPress(c.repeat);
        PressHold();
        Hold(c.hold);
        Release(200, 100);
        Hold(1.0f);  // nothing after the release
        ASSERT_EQ(raisedAt.size(), c.expect.size()) << "repeat " << c.repeat << " hold " << c.hold;
        // Events can fire only on a frame, so the tolerance is one 0.01 s frame and a little for
        // rounding.
        for (size_t i = 0; i < c.expect.size(); ++i) EXPECT_NEAR(raisedAt[i], c.expect[i], 0.011f);
        lp->gameObject()->SetActive(false);
    }
}

TEST_F(PointerHandlersTest, LongPressCancelsWhenThePointerSlidesOffOrTheObjectIsDisabled) {
    MakeLongPress(true);
    PressHold();
    Hold(0.6f);
    ASSERT_EQ(raisedAt.size(), 1u);
    // About 0.6 s have passed, so the event at 0.5 is done and the repeat at 0.7 is still to come
    // when the pointer leaves.
    MoveTo(600, 600);  // off the button, still pressed
    Hold(1.0f);
    EXPECT_EQ(raisedAt.size(), 1u);
    Release(600, 600);

    raisedAt.clear();
    PressHold();
    Hold(0.3f);
    // The button has been held for 0.3 s and stays down throughout. If the hold survived the
    // switch, the further 1.0 s would carry it past 0.5 s and raise the event.
    lp->gameObject()->SetActive(false);
    lp->gameObject()->SetActive(true);
    Hold(1.0f);
    EXPECT_TRUE(raisedAt.empty());  // re-enabling does not restart it
}

TEST_F(PointerHandlersTest, PressDownRaisesOnPressAndPressUpOnReleaseAnywhere) {
    auto down = Box("Down", 200, 100)->AddComponent<ButtonPressDown>();
    auto up = Box("Up", 400, 100)->AddComponent<ButtonPressUp>();
    int downs = 0, ups = 0;
    down->onLongPress.AddListener([&] { ++downs; });
    up->onLongPress.AddListener([&] { ++ups; });
    Press(200, 100);
    EXPECT_EQ(downs, 1);
    Release(200, 100);
    Press(400, 100);
    EXPECT_EQ(ups, 0);
    Release(800, 600);  // outside the object
    EXPECT_EQ(ups, 1);
}

TEST_F(PointerHandlersTest, ClickHandlerIgnoresTwoFingersAndLogsWhenEmpty) {
    auto go = Box("Item", 200, 100);
    // Get adds the handler on the first call and returns the same one afterwards, also when it is
    // reached through the transform.
    auto h = UIClickHandler::Get(go.get());
    EXPECT_EQ(UIClickHandler::Get(go->transform(), true), h);
    int clicks = 0;
    h->AddClick([&](GameObject* target, PointerEventData&) {
        EXPECT_EQ(target, go.get());
        ++clicks;
    });
    std::vector<std::string> errors;
    auto sub =
        Debug::console().Subscribe([&](const std::string& msg, const std::string&, LogType type) {
            if (type == LogType::Error) errors.push_back(msg);
        });
    // The first finger taps the box while the second is down elsewhere and lifts only later. The
    // tap must neither count as a click nor log the message for an empty handler.
    input().InjectTouch(1, TouchPhase::Began, {200, 100});
    input().InjectTouch(2, TouchPhase::Began, {600, 600});
    Frame();
    input().InjectTouch(1, TouchPhase::Ended, {200, 100});
    Frame();
    input().InjectTouch(2, TouchPhase::Ended, {600, 600});
    Frame();
    Frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(errors.empty());
    Click(200, 100);
    EXPECT_EQ(clicks, 1);
    // With false the component stays but has no handlers, so the next click logs one error. With
    // true, further down, the component goes as well.
    h->RemoveAllHandler(false);
    EXPECT_EQ(go->GetComponent<UIClickHandler>(), h);
    Click(200, 100);
    EXPECT_EQ(errors, std::vector<std::string>{"系統暫未開放"});
    h->RemoveAllHandler(true);
    EXPECT_EQ(go->GetComponent<UIClickHandler>(), nullptr);
    Debug::console().Unsubscribe(sub);
}

TEST_F(PointerHandlersTest, EmptyTriggerFieldIsANoOpAndEntryPointsDispatch) {
    auto go = Box("T", 200, 100);
    auto l = EventTriggerListener::Get(go.get());
    EXPECT_EQ(EventTriggerListener::Get(go.get()), l);
    Click(200, 100);  // every field empty: nothing happens, nothing breaks
    int clicks = 0;
    l->onPointerClick = [&](GameObject* target, PointerEventData&) {
        EXPECT_EQ(target, go.get());
        ++clicks;
    };
    // Calling the entry point directly reaches the field without any pointer input and makes the
    // first of the two clicks; the real click makes the second.
    PointerEventData e;
    l->OnPointerClick(e);
    Click(200, 100);
    EXPECT_EQ(clicks, 2);
}

TEST_F(PointerHandlersTest, DragHandleReportsPhasesWithTheInstanceId) {
    auto go = Box("Handle", 200, 100);
    go->AddComponent<ButtonDragHandle>();
    auto target = Box("Target", 500, 100);
    // The target needs a handle of its own, because the drop is reported by the object under the
    // pointer and carries that object's id.
    target->AddComponent<ButtonDragHandle>();
    Press(200, 100);
    // The first move starts the drag and also reports it, and the second reports it again, which
    // gives two OnDrag calls. On release the drop on the target comes before the end of the drag
    // on the source.
    MoveTo(300, 100);
    MoveTo(500, 100);
    Release(500, 100);
    std::vector<std::pair<std::string, int64_t>> got;
    for (const auto& c : lua->calls) got.push_back({c.func, c.args.at(0).AsInteger()});
    int64_t id = go->GetInstanceID(), tid = target->GetInstanceID();
    EXPECT_EQ(got,
              (std::vector<std::pair<std::string, int64_t>>{{"GlobalListener.OnBeginDrag", id},
                                                            {"GlobalListener.OnDrag", id},
                                                            {"GlobalListener.OnDrag", id},
                                                            {"GlobalListener.OnDrop", tid},
                                                            {"GlobalListener.OnEndDrag", id}}));
}
