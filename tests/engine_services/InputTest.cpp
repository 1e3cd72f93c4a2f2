#include <gtest/gtest.h>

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
    in.BeginFrame();
    EXPECT_FALSE(in.GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(in.GetKey(KeyCode::Escape));
    EXPECT_TRUE(in.anyKey());
    in.InjectKey(KeyCode::Escape, false);
    in.BeginFrame();
    EXPECT_TRUE(in.GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(in.GetKey(KeyCode::Escape));
    in.BeginFrame();
    EXPECT_FALSE(in.GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(in.anyKey());
}

TEST(Input, PressWithinOneFrameShowsBothEdges) {
    Input in;
    in.InjectKeyPress(KeyCode::Home);
    in.BeginFrame();
    EXPECT_TRUE(in.GetKeyDown(KeyCode::Home));
    EXPECT_TRUE(in.GetKeyUp(KeyCode::Home));
    EXPECT_FALSE(in.GetKey(KeyCode::Home));
    EXPECT_FALSE(in.GetKeyDown(KeyCode::Escape));
}

TEST(Input, RepeatedDownIsNotASecondEdge) {
    Input in;
    in.InjectKey(KeyCode::A, true);
    in.BeginFrame();
    in.InjectKey(KeyCode::A, true);  // key repeat from a window
    in.BeginFrame();
    EXPECT_FALSE(in.GetKeyDown(KeyCode::A));
    EXPECT_TRUE(in.GetKey(KeyCode::A));
}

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
    EXPECT_TRUE(in.GetKey(KeyCode::Mouse0));
    EXPECT_FALSE(in.GetMouseButton(1));
    EXPECT_FALSE(in.GetMouseButton(-1));
    EXPECT_FALSE(in.GetMouseButton(99));
    in.InjectMouseButton(0, false);
    in.InjectMouseScroll({0, 2});
    in.BeginFrame();
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    EXPECT_EQ(in.mouseScrollDelta().y, 2);
    in.BeginFrame();
    EXPECT_EQ(in.mouseScrollDelta().y, 0);
    EXPECT_EQ(in.mousePosition().x, 100);  // position stays
}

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
    in.ResetInputAxes();
    EXPECT_EQ(in.touchCount(), 0);
}
