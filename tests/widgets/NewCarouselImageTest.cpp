/*
 * Runs a looping banner carousel through scripted setup, mouse and touch input and counted frames,
 * and checks where the banners come to rest. A test builds its carousel with Make, drives it with
 * Drag, through the Lua global C or with a hand-made event, and usually waits in Settle before it
 * reads the current index and the offset of the front cell. Index changes are also collected in
 * the Lua table changes. Make has to come first, because it sets car, C and changes.
 */
#include <cmath>

#include "WidgetsFixture.h"
#include "widgets/NewCarouselImage.h"

using namespace lumora;
using namespace lumora::engine;

namespace {

struct CarouselTest : lumora::testing::WidgetsFixture {
    std::shared_ptr<NewCarouselImage> car;
    // Cell width 300 plus spacing 0, so one pitch is one banner and a fraction of -0.3 is 90 px to
    // the left.
    static constexpr float kPitch = 300;

    // `cells` banners of 300 x 150 in a 300 x 150 view at (x, y), set up from a script.
    void Make(int cells, bool autoLoop = false, GameObject* parent = nullptr, float x = 640,
              float y = 360) {
        auto view = Box("Carousel", x, y, 300, 150, parent);
        for (int i = 0; i < cells; ++i) {
            auto c = GameObject::CreateUI("Banner" + std::to_string(i), engine);
            c->transform()->SetParent(view->transform(), false);
            c->AddComponent<Image>();
        }
        // The banners are already children when the component arrives, and the script sets cell
        // size and spacing before resizeChildren uses them. The Frame at the end of Make is the
        // carousel's first, which the auto-play count relies on.
        car = view->AddComponent<NewCarouselImage>();
        lua.DoString(R"(
            changes = {}
            function Setup(c, autoLoop)
                C = c
                c.mCellSize = Vector2.New(300, 150)
                c.mSpacing = Vector2.New(0, 0)
                c.mAutoLoop = autoLoop
                c.mLoopSpaceTime = 1.0
                c.CalcDeltaPos = true
                c.mDrag = true
                c.mOnIndexChange = function(i) changes[#changes + 1] = i end
                c:resizeChildren()
            end
        )",
                     "carousel");
        lua.CallFunction("Setup", {Value(car), Value(autoLoop)});
        Frame();
    }
    float Front() {  // the position of the cell nearest the origin
        // Near 0 means that a banner sits squarely in the view.
        return car->CalcCorrectDeltaPos().x;
    }
    // Returns at once when no move is running. The limit of 400 leaves ample room for a move of
    // 150 frames. A failed ASSERT leaves only this helper, not the test that called it.
    void Settle() {
        ASSERT_TRUE(engine.RunUntil([&] { return !car->m_IsNormalizing; }, 400));
    }
    // A drag from x0 by dx; it starts 10 px in, past the drag threshold.
    void Drag(float x0, float dx, float y0 = 360, float dy = 0) {
        Press(x0, y0);
        // The 10 px that pass the threshold come on top of dx, so Drag(640, -90) visits 640, 630
        // and 540. A zero component stays zero, which keeps a vertical drag strictly vertical.
        float sx = dx == 0 ? 0 : (dx > 0 ? 10.f : -10.f),
              sy = dy == 0 ? 0 : (dy > 0 ? 10.f : -10.f);
        MoveTo(x0 + sx, y0 + sy);
        MoveTo(x0 + sx + dx, y0 + sy + dy);
        Release(x0 + sx + dx, y0 + sy + dy);
    }
};

TEST_F(CarouselTest, AutoPlayStartsWhenTheIntervalIsExceededAndTakes150Frames) {
    Make(4, true);
    // Adding up the step in float repeats the rounding of a frame timer, so the expected start is
    // computed instead of assumed to be frame 60. The comparison is strict: a sum of exactly 1
    // waits one more frame.
    float acc = 0;
    int expectStart = 0;
    while (!(acc > 1.0f)) acc += 1.f / 60, ++expectStart;
    int frame = 1;  // Make ran the first frame
    while (!car->m_IsNormalizing && frame < 200) Frame(), ++frame;
    EXPECT_EQ(frame, expectStart);
    int running = 0;
    while (car->m_IsNormalizing && running < 400) {
        car->MoveToIndex(3);  // ignored while a move runs
        Frame(), ++running;
    }
    EXPECT_EQ(running, 151);  // 150 frames of steps, ended in the next
    EXPECT_EQ(car->CurrentIndex(), 1);
    EXPECT_NEAR(Front(), 0, 1e-3f);
    // The ignored MoveToIndex(3) calls must leave no trace: one change is reported, and it is to
    // index 1.
    EXPECT_EQ(Num("#changes"), 1);
    EXPECT_EQ(Num("changes[1]"), 1);
}

TEST_F(CarouselTest, ReleaseSnapsOrPagesByTheDragDistance) {
    // At -0.3 (90 px) the carousel pages on to 1, at -0.1 (30 px) it snaps back to 0, and 0.3 to
    // the right wraps from 0 to 3, the last of four. A drag of 0.7 still pages by one banner.
    struct Case {
        float fraction;  // of the pitch, negative to the left
        int index;
    } cases[] = {{-0.3f, 1}, {-0.1f, 0}, {-0.7f, 1}, {0.3f, 3}, {0.1f, 0}};
    for (const auto& c : cases) {
        Make(4);
        Drag(640, c.fraction * kPitch);
        Settle();
        EXPECT_EQ(car->CurrentIndex(), c.index) << c.fraction;
        EXPECT_NEAR(Front(), 0, 1e-2f) << c.fraction;
        EXPECT_TRUE(car->mAutoLoop) << "auto-play is on after every accepted drag";
        // The next case builds its carousel in the same place while this one has auto-play on, so
        // it is switched off first.
        car->gameObject()->SetActive(false);
    }
}

// On a phone the release distance is read from the touch, not the mouse.
TEST_F(CarouselTest, OnAPhoneTheDragDistanceComesFromTheTouch) {
    engine.profile().platform = RuntimePlatform::Android;
    Make(4);
    input().InjectMousePosition({900, 100});  // a stray mouse position is not looked at
    input().InjectTouch(0, TouchPhase::Began, {640, 360});
    Frame();
    input().InjectTouch(0, TouchPhase::Moved, {630, 360});
    Frame();
    // From 630 to 540 is 90 px, 0.3 of the pitch, the same distance that pages in the mouse test.
    input().InjectTouch(0, TouchPhase::Moved, {540, 360});
    Frame();
    input().InjectTouch(0, TouchPhase::Ended, {540, 360});
    Frame();
    Settle();
    EXPECT_EQ(car->CurrentIndex(), 1);
    EXPECT_NEAR(Front(), 0, 1e-2f);
}

// A phone profile in a desktop window: the mouse's touch carries the drag; without it a phone
// sees no finger and the release stays on the first banner.
TEST_F(CarouselTest, OnAPhoneProfileTheMouseDragsThroughItsTouch) {
    engine.profile().platform = RuntimePlatform::Android;
    for (bool simulate : {true, false}) {
        SCOPED_TRACE(simulate);
        input().simulateTouchWithMouse = simulate;
        Make(4);
        Drag(640, -0.3f * kPitch);
        Settle();
        EXPECT_EQ(car->CurrentIndex(), simulate ? 1 : 0);
        car->gameObject()->SetActive(false);
    }
}

TEST_F(CarouselTest, WrapsEndlesslyBothWays) {
    Make(4);
    std::vector<int> seen;
    for (int i = 0; i < 9; ++i) {
        // At index 3 this passes 4, and the second loop passes -1 at index 0; both have to wrap
        // into 0..3.
        lua.DoString("C:MoveToIndex(C.CurrentIndex + 1)", "next");
        Settle();
        Frame();
        seen.push_back(car->CurrentIndex());
        EXPECT_EQ(car->GetBoundaryState(), 0);
        EXPECT_NEAR(Front(), 0, 1e-2f);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0, 1, 2, 3, 0, 1}));
    seen.clear();
    for (int i = 0; i < 6; ++i) {
        lua.DoString("C:MoveToIndex(C.CurrentIndex - 1)", "previous");
        Settle();
        Frame();
        seen.push_back(car->CurrentIndex());
        EXPECT_NEAR(Front(), 0, 1e-2f);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 3, 2, 1, 0, 3}));
    EXPECT_EQ(car->CellCount(), 4);
    // Wrapping reuses the four children; no copies are added to the view.
    EXPECT_EQ(car->viewRectTran->childCount(), 4);
}

TEST_F(CarouselTest, DraggingStopsAutoPlayAndReleasingRestartsIt) {
    Make(4, true);
    Press(640, 360);
    MoveTo(630, 360);
    // The 1 px jitter keeps the pointer moving for three auto-play intervals without adding up to
    // a distance, so the release has nothing to page by.
    for (int i = 0; i < 180; ++i) MoveTo(630.f - static_cast<float>(i % 2), 360);  // 3 s held
    EXPECT_FALSE(car->m_IsNormalizing);
    EXPECT_FALSE(car->mAutoLoop);
    EXPECT_EQ(car->CurrentIndex(), 0);
    Release(630, 360);
    Settle();
    EXPECT_EQ(car->CurrentIndex(), 0);
    // 62 steps of 1/60 s just exceed the 1 s interval, and a move lasts 150 frames, so it is still
    // under way at the check.
    engine.RunFrames(62);
    EXPECT_TRUE(car->m_IsNormalizing);  // auto-play again
}

TEST_F(CarouselTest, MoveToTheCurrentIndexOrDuringAMoveDoesNothing) {
    Make(4);
    lua.DoString("C:MoveToIndex(C.CurrentIndex)", "same");
    EXPECT_FALSE(car->m_IsNormalizing);
    lua.DoString("C:MoveToIndex(2)", "two");
    // No frame runs between the two calls, so a changed target could only come from the second
    // MoveToIndex.
    Vector2 target = car->m_CurrentPos;
    lua.DoString("C:MoveToIndex(3)", "ignored");
    EXPECT_EQ(car->m_CurrentPos.x, target.x);
    Settle();
    Frame();
    EXPECT_EQ(car->CurrentIndex(), 2);
}

TEST_F(CarouselTest, CellsThatFitTheViewNeverMoveAndRefuseDrags) {
    // One 300-wide cell in a 300-wide view leaves nothing to scroll. The 200 frames below span
    // three auto-play intervals, so a timer that overlooked this would have fired.
    Make(1, true);
    Drag(640, -120);
    engine.RunFrames(200);
    EXPECT_NEAR(car->viewRectTran->GetChild(0)->localPosition().x, 0, 1e-3f);
    EXPECT_FALSE(car->m_IsNormalizing);
    EXPECT_FALSE(car->m_Dragging);
    EXPECT_EQ(Num("#changes"), 0);
    EXPECT_EQ(Str("C:ContentIsLongerThanRect()"), "false");
}

TEST_F(CarouselTest, APerpendicularDragScrollsTheEnclosingScrollView) {
    auto sv = ScrollView(640, 360, 400, 300, true);
    sv->inertia = false;
    // Content 1000 high in a 300-high view has room for the 80 px scroll, and without inertia it
    // stops where the pointer stops.
    sv->content->setSizeDelta({0, 1000});
    Make(4, false, sv->content->gameObject(), 640, 360);
    car->parentScrollView = sv;
    Vector3 start = car->viewRectTran->GetChild(1)->localPosition();
    float before = sv->content->anchoredPosition().y;
    Drag(640, 0, 360, 80);
    // The 10 px spent on the threshold are not scrolled: 80 is expected, not 90.
    EXPECT_NEAR(sv->content->anchoredPosition().y - before, 80, 0.5f);
    Settle();
    EXPECT_NEAR(car->viewRectTran->GetChild(1)->localPosition().x, start.x, 1e-3f);
    EXPECT_EQ(car->CurrentIndex(), 0);
}

TEST_F(CarouselTest, ScriptsCanDriveTheDragEntryPoints) {
    Make(4);
    lua.DoString(R"(
        function Swipe(c, e, x0, x1)
            e.position = Vector2.New(x0, 360); c:OnBeginDrag(e)
            e.position = Vector2.New(x1, 360); c:OnDrag(e)
        end)",
                 "swipe");
    auto e = std::make_shared<PointerEventData>();
    lua.CallFunction("Swipe", {Value(car), Value(std::static_pointer_cast<Object>(e)), Value(640.0),
                               Value(540.0)});
    // The shift is the full 540 - 640 = -100, since direct calls pass no threshold. OnEndDrag is
    // not called, so the drag is still open afterwards.
    EXPECT_NEAR(car->viewRectTran->GetChild(1)->localPosition().x, -100, 1e-3f);
    EXPECT_TRUE(car->m_Dragging);
}

}  // namespace
