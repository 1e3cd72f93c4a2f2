/*
 * Checks how Input turns injected key, mouse, touch and text events into the state of a frame. The
 * tests inject events, call BeginFrame to make them visible and then read the getters. Edges,
 * scroll and typed text last for one frame, while held keys, the mouse position and composition
 * text carry over. The last tests cover the touch that Input makes from the held left mouse button
 * and how it lives beside real fingers.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/input/Input.h"

using namespace lumora::engine;

TEST(Input, KeyEdgesHoldForExactlyOneFrame) {
    Input in;
    in.InjectKey(KeyCode::Escape, true);
    EXPECT_FALSE(in.GetKey(KeyCode::Escape));  // not before the frame starts
    in.BeginFrame();
    EXPECT_TRUE(in.GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(in.GetKey(KeyCode::Escape));
    EXPECT_FALSE(in.GetKeyUp(KeyCode::Escape));
    EXPECT_TRUE(in.anyKeyDown());
    // A frame without new events ends the down edge but not the hold.
    in.BeginFrame();
    EXPECT_FALSE(in.GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(in.GetKey(KeyCode::Escape));
    EXPECT_TRUE(in.anyKey());
    in.InjectKey(KeyCode::Escape, false);
    in.BeginFrame();
    // In the frame of the release GetKey is already false, so only GetKeyUp tells that the key was
    // held until now.
    EXPECT_TRUE(in.GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(in.GetKey(KeyCode::Escape));
    in.BeginFrame();
    EXPECT_FALSE(in.GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(in.anyKey());
}

// Both events arrive before one BeginFrame. The edges record that they happened, while GetKey
// gives the state after the last event, so code that polls GetKey alone would miss such a short
// press.
TEST(Input, PressWithinOneFrameShowsBothEdges) {
    Input in;
    in.InjectKeyPress(KeyCode::Home);
    in.BeginFrame();
    EXPECT_TRUE(in.GetKeyDown(KeyCode::Home));
    EXPECT_TRUE(in.GetKeyUp(KeyCode::Home));
    EXPECT_FALSE(in.GetKey(KeyCode::Home));
    EXPECT_FALSE(in.GetKeyDown(KeyCode::Escape));
}

// A down edge needs a change from up to down; the second event finds the key already down and adds
// nothing.
TEST(Input, RepeatedDownIsNotASecondEdge) {
    Input in;
    in.InjectKey(KeyCode::A, true);
    in.BeginFrame();
    in.InjectKey(KeyCode::A, true);  // key repeat from a window
    in.BeginFrame();
    EXPECT_FALSE(in.GetKeyDown(KeyCode::A));
    EXPECT_TRUE(in.GetKey(KeyCode::A));
}

// Pins the numbers behind the enum, since code that casts integers to KeyCode depends on them. A
// number beyond the known keys must leave no key held.
TEST(Input, KeyCodesKeepTheEngineValues) {
    EXPECT_EQ(static_cast<int>(KeyCode::Escape), 27);
    EXPECT_EQ(static_cast<int>(KeyCode::Home), 278);
    EXPECT_EQ(static_cast<int>(KeyCode::Mouse0), 323);
    Input in;
    in.InjectKey(static_cast<KeyCode>(99999), true);  // out of range: ignored
    in.BeginFrame();
    EXPECT_FALSE(in.anyKey());
}

TEST(Input, MouseButtonsAndPosition) {
    Input in;
    in.InjectMousePosition({100, 200});
    in.InjectMouseButton(0, true);
    in.BeginFrame();
    EXPECT_EQ(in.mousePosition().x, 100);
    EXPECT_EQ(in.mousePosition().y, 200);
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButton(0));
    // The left button is also a key: one injected press shows through both GetMouseButton(0) and
    // KeyCode::Mouse0.
    EXPECT_TRUE(in.GetKey(KeyCode::Mouse0));
    EXPECT_FALSE(in.GetMouseButton(1));
    // Button numbers outside the valid range read as not pressed, on the negative side as well.
    EXPECT_FALSE(in.GetMouseButton(-1));
    EXPECT_FALSE(in.GetMouseButton(99));
    in.InjectMouseButton(0, false);
    in.InjectMouseScroll({0, 2});
    in.BeginFrame();
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    EXPECT_EQ(in.mouseScrollDelta().y, 2);
    // Scroll is an amount for one frame and returns to 0, whereas the position is a state that
    // stays until the next move.
    in.BeginFrame();
    EXPECT_EQ(in.mouseScrollDelta().y, 0);
    EXPECT_EQ(in.mousePosition().x, 100);  // position stays
}

// Each step is one frame for finger 3; with injectIt false no event arrives and the first two
// columns go unused. The delta is taken from the position of the frame before: (10,10) to (15,12)
// gives (5,2), and the quiet frame keeps (15,12), so ending at (16,12) gives (1,0). An ended touch
// is still reported for one frame and is gone in the next, hence the count of 0.
TEST(Input, TouchPhasesAcrossFrames) {
    Input in;
    struct Step {
        TouchPhase inject;
        Vector2 pos;
        bool injectIt;
        TouchPhase want;
        Vector2 wantDelta;
        int count;
    } steps[] = {
        {TouchPhase::Began, {10, 10}, true, TouchPhase::Began, {0, 0}, 1},
        {TouchPhase::Moved, {15, 12}, true, TouchPhase::Moved, {5, 2}, 1},
        {TouchPhase::Moved, {0, 0}, false, TouchPhase::Stationary, {0, 0}, 1},
        {TouchPhase::Ended, {16, 12}, true, TouchPhase::Ended, {1, 0}, 1},
        {TouchPhase::Moved, {0, 0}, false, TouchPhase::Ended, {0, 0}, 0},
    };
    int frame = 0;
    for (auto& s : steps) {
        if (s.injectIt) in.InjectTouch(3, s.inject, s.pos);
        in.BeginFrame(1 / 60.f);
        ASSERT_EQ(in.touchCount(), s.count) << "frame " << frame;
        if (s.count) {
            Touch t = in.GetTouch(0);
            EXPECT_EQ(t.fingerId, 3);
            EXPECT_EQ(t.phase, s.want) << "frame " << frame;
            EXPECT_EQ(t.deltaPosition.x, s.wantDelta.x) << "frame " << frame;
            EXPECT_EQ(t.deltaPosition.y, s.wantDelta.y) << "frame " << frame;
        }
        ++frame;
    }
}

// Began wins over a Moved of the same frame, so a reader does not miss the start of a touch, but
// the position is already the latest one: x is 4, not 1.
TEST(Input, TwoFingersAndATapWithinOneFrame) {
    Input in;
    in.InjectTouch(0, TouchPhase::Began, {1, 1});
    in.InjectTouch(1, TouchPhase::Began, {50, 50});
    in.InjectTouch(0, TouchPhase::Moved, {4, 1});  // landed and moved: still Began this frame
    in.BeginFrame();
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(in.GetTouch(0).position.x, 4);
    EXPECT_EQ(in.GetTouch(1).fingerId, 1);
    in.InjectTouch(1, TouchPhase::Ended, {50, 50});
    // Finger 1 still counts in the frame that reports its end and drops out with the next
    // BeginFrame. Finger 0 had no event and turns Stationary.
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Ended);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
    in.BeginFrame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).fingerId, 0);
    EXPECT_EQ(in.GetTouch(5).fingerId, 0);         // out of range: a default touch, no crash
    in.InjectTouch(7, TouchPhase::Ended, {0, 0});  // never began: ignored
    in.BeginFrame();
    EXPECT_EQ(in.touchCount(), 1);
    // The reset clears the touches at once, without waiting for a BeginFrame.
    in.ResetInputAxes();
    EXPECT_EQ(in.touchCount(), 0);
}

// Three newlines are expected: one for Return going down, one for its repeat and one for the
// keypad Enter. Backspace adds \b in its place between the texts, while the release of Return and
// the Tab add nothing. Here a repeat counts, unlike for GetKeyDown.
TEST(Input, TypedTextKeepsItsOrderWithBackspaceAndReturn) {
    Input in;
    in.InjectText("ab");
    in.InjectKeyPress(KeyCode::Backspace);
    in.InjectText("好");
    in.InjectKey(KeyCode::Return, true);
    in.InjectKey(KeyCode::Return, true);  // held: the key repeats
    in.InjectKey(KeyCode::Return, false);
    in.InjectKeyPress(KeyCode::KeypadEnter);
    in.InjectKeyPress(KeyCode::Tab);  // no character of its own
    in.InjectText("");
    EXPECT_EQ(in.inputString(), "");  // not before the frame starts
    in.BeginFrame();
    EXPECT_EQ(in.inputString(), "ab\b好\n\n\n");
    EXPECT_TRUE(in.GetKeyDown(KeyCode::Return));
    in.BeginFrame();
    EXPECT_EQ(in.inputString(), "");  // this frame's characters only
    // Text injected but not yet taken up by a frame is dropped by the reset too, so it cannot
    // surface later.
    in.InjectText("x");
    in.ResetInputAxes();
    in.BeginFrame();
    EXPECT_EQ(in.inputString(), "");
}

// Composition text is a state, not an event: it stays over frames without input and leaves
// inputString empty. Committing takes two injections, an empty composition to clear it and the
// final characters as plain text, and both show in the same frame.
TEST(Input, CompositionStaysUntilCommittedOrCleared) {
    Input in;
    in.InjectComposition("ni");
    in.BeginFrame();
    EXPECT_EQ(in.compositionString(), "ni");
    EXPECT_EQ(in.inputString(), "");
    in.BeginFrame();
    EXPECT_EQ(in.compositionString(), "ni");
    in.InjectComposition("");
    in.InjectText("你");
    in.BeginFrame();
    EXPECT_EQ(in.compositionString(), "");
    EXPECT_EQ(in.inputString(), "你");
}

// Each step is one frame, and its events are merged before the touch is compared. In "drag" two
// moves take the pointer from (10,20) to (15,26), which gives one Moved with a delta of (5,6). In
// "release" the move and the button going up share a frame, so the touch ends at (16,26) with a
// delta of (1,0). Hovering makes no touch, and the right button does not disturb the one that
// exists.
TEST(Input, TheHeldLeftButtonIsOneTouch) {
    Input in;
    struct Step {
        const char* what;
        std::vector<std::pair<int, Vector2>> events;  // button (-1: a move), position
        int count;
        TouchPhase phase;
        Vector2 pos, delta;
    } steps[] = {
        {"hover", {{-1, {5, 5}}}, 0, {}, {}, {}},
        {"press", {{-1, {10, 20}}, {0, {}}}, 1, TouchPhase::Began, {10, 20}, {0, 0}},
        {"hold", {}, 1, TouchPhase::Stationary, {10, 20}, {0, 0}},
        {"drag", {{-1, {12, 23}}, {-1, {15, 26}}}, 1, TouchPhase::Moved, {15, 26}, {5, 6}},
        {"right button", {{1, {}}}, 1, TouchPhase::Stationary, {15, 26}, {0, 0}},
        {"release", {{-1, {16, 26}}, {0, {}}}, 1, TouchPhase::Ended, {16, 26}, {1, 0}},
        {"lifted", {{-1, {30, 30}}}, 0, {}, {}, {}},
    };
    bool down = false;
    for (const auto& s : steps) {
        for (const auto& [button, pos] : s.events) {
            if (button < 0) {
                in.InjectMousePosition(pos);
            } else {
                // An event for button 0 flips its state, so "press" and "release" can share the
                // same entry {0, {}}. Other buttons are injected as pressed. The position in a
                // button entry is not used.
                down = button == 0 ? !down : down;
                in.InjectMouseButton(button, button == 0 ? down : true);
            }
        }
        in.BeginFrame(1 / 60.f);
        ASSERT_EQ(in.touchCount(), s.count) << s.what;
        ASSERT_EQ(in.touches().size(), static_cast<size_t>(s.count)) << s.what;
        // Without a touch there is nothing to compare, so the empty columns of "hover" and
        // "lifted" are not read.
        if (!s.count) continue;
        Touch t = in.GetTouch(0);
        EXPECT_EQ(t.fingerId, 0) << s.what;
        EXPECT_TRUE(t.fromMouse) << s.what;
        EXPECT_EQ(t.phase, s.phase) << s.what;
        EXPECT_EQ(t.position.x, s.pos.x) << s.what;
        EXPECT_EQ(t.position.y, s.pos.y) << s.what;
        EXPECT_EQ(t.deltaPosition.x, s.delta.x) << s.what;
        EXPECT_EQ(t.deltaPosition.y, s.delta.y) << s.what;
    }
}

// Switching the option off while the button is held ends the touch as Canceled for one frame, even
// though a move arrives in that frame. Mouse state goes on as before.
TEST(Input, MouseTouchSwitchedOffIsCanceledAndNotMadeAgain) {
    Input in;
    in.InjectMouseButton(0, true);
    in.BeginFrame();
    ASSERT_EQ(in.touchCount(), 1);
    in.simulateTouchWithMouse = false;
    in.InjectMousePosition({40, 40});
    in.BeginFrame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Canceled);
    in.BeginFrame();
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_TRUE(in.GetMouseButton(0));  // the mouse itself is untouched
    // A release and a new press while the option is off: even a fresh press must not begin a touch
    // then.
    in.InjectMouseButton(0, false);
    in.InjectMouseButton(0, true);
    in.BeginFrame();
    EXPECT_EQ(in.touchCount(), 0);
    // Switched on again while held: a drag alone does not begin a touch.
    in.simulateTouchWithMouse = true;
    in.InjectMousePosition({50, 50});
    in.BeginFrame();
    EXPECT_EQ(in.touchCount(), 0);
}

// The real finger comes first in the list, the touch made from the mouse after it.
TEST(Input, RealFingersStayBesideTheMouseTouch) {
    Input in;
    in.InjectTouch(7, TouchPhase::Began, {1, 1});
    in.InjectMouseButton(0, true);
    in.BeginFrame();
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_FALSE(in.GetTouch(0).fromMouse);
    EXPECT_TRUE(in.GetTouch(1).fromMouse);
    // A finger numbered 0 is a touch of its own, not the mouse's.
    in.InjectMouseButton(0, false);
    in.InjectTouch(0, TouchPhase::Began, {9, 9});
    // The first frame still holds the mouse touch as it ends; the second drops it and leaves the
    // real fingers 7 and 0. With one BeginFrame the count would be 3.
    in.BeginFrame();
    in.BeginFrame();
    ASSERT_EQ(in.touchCount(), 2);
    // The mouse stands back while a real finger 0 is down: ids stay unique.
    in.InjectMouseButton(0, true);
    in.BeginFrame();
    EXPECT_EQ(in.touchCount(), 2);
    for (const Touch& t : in.touches()) EXPECT_FALSE(t.fromMouse);
}
