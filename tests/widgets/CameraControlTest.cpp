/*
 * Feeds touches and mouse positions to a camera control on a 400 by 300 screen and reads back the
 * resulting transforms. The rig is a chain of three objects: the base carries the control, its
 * child Pan shifts sideways, and the camera below that moves along its local z axis to zoom. A
 * gesture is a series of Touches calls, each of which injects one event per finger and steps one
 * frame, beginning with a Began event. The last test builds a rig without the Pan node and expects
 * a single error.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reflect/ScriptFunction.h"
#include "engine/reflect/Value.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "widgets/CameraControl.h"

using namespace lumora;
using namespace lumora::engine;

namespace {

// A script callback standing in for a Lua function: records what it was handed.
struct Recorder : ScriptFunction {
    // One entry per call, holding its arguments, so calls[0][0] is the first argument of the first
    // call.
    std::vector<ValueList> calls;
    ValueList Call(const ValueList& args) override {
        calls.push_back(args);
        return {};
    }
    void Dispose() override {}
    bool IsValid() const override { return true; }
};

struct Rig : ::testing::Test {
    // The screen size goes in through the profile at construction. The engine is declared before
    // the object pointers, so it is destroyed after they are released.
    Engine engine{[] {
        PlatformProfile p;
        p.screenWidth = 400;
        p.screenHeight = 300;
        return p;
    }()};
    std::shared_ptr<GameObject> base, pan, cam;
    std::shared_ptr<CameraControl> ctl;
    void SetUp() override {
        engine.console().SetPrintEnabled(false);
        // Left at the origin, so the base at z = -20 is 20 units away from it.
        GameObject::Create("Center", engine);
        base = GameObject::Create("Rig", engine);
        base->transform()->setPosition({0, 0, -20});
        pan = GameObject::Create("Pan", engine);
        pan->transform()->SetParent(base->transform(), false);
        cam = GameObject::Create("Cam", engine);
        cam->transform()->SetParent(pan->transform(), false);
        cam->transform()->setLocalPosition({0, 0, -15});
        auto c = cam->AddComponent<Camera>();
        base->SetActive(false);  // fields first, then Awake
        ctl = base->AddComponent<CameraControl>();
        ctl->camera = c;
        base->SetActive(true);
        // One frame lets the control start, so the tests find it ready.
        engine.Step(1.f / 60);
    }
    // Finger ids follow the order in the list, so a finger must keep its place from one call to
    // the next.
    void Touches(std::initializer_list<std::pair<Vector2, TouchPhase>> t) {
        int id = 0;
        for (auto& [pos, phase] : t) engine.input().InjectTouch(id++, phase, pos);
        engine.Step(1.f / 60);
    }
    float camZ() { return cam->transform()->localPosition().z; }
};

TEST_F(Rig, StartFindsTheOrbitFromTheCenter) {
    EXPECT_TRUE(ctl->ready());
    EXPECT_FLOAT_EQ(ctl->Radius, 20);
    // Seen from the center, the base lies at x = 0, z = -20, and atan2(-20, 0) is -90 degrees.
    EXPECT_FLOAT_EQ(ctl->Angle, -90);
    EXPECT_FLOAT_EQ(ctl->currentZoom, -15);
}

TEST_F(Rig, PinchZoomClampsToTheRadiusRange) {
    Touches({{{150, 150}, TouchPhase::Began}, {{250, 150}, TouchPhase::Began}});
    float l = 150, r = 250;
    // The spread grows by 40 pixels a frame, from 100 to 4900, far beyond the screen; the zoom has
    // to stop at its limit regardless.
    for (int i = 0; i < 120; ++i) {
        l -= 20, r += 20;
        Touches({{{l, 150}, TouchPhase::Moved}, {{r, 150}, TouchPhase::Moved}});
        // The camera sits at negative z, so zooming in raises z and the smallest radius is the
        // upper bound.
        EXPECT_LE(camZ(), -ctl->minRadius + 1e-4f);
    }
    EXPECT_FLOAT_EQ(camZ(), -ctl->minRadius);
    // Closing by 40 pixels 110 times leaves a spread of 500, so the fingers do not cross and start
    // spreading again.
    for (int i = 0; i < 110; ++i) {
        l += 20, r -= 20;
        Touches({{{l, 150}, TouchPhase::Moved}, {{r, 150}, TouchPhase::Moved}});
        EXPECT_GE(camZ(), -ctl->maxRadius - 1e-4f);
    }
    EXPECT_FLOAT_EQ(camZ(), -ctl->maxRadius);
}

TEST_F(Rig, APinchOfThreePixelsOrLessOnlyEasesTowardsTheTarget) {
    Touches({{{150, 150}, TouchPhase::Began}, {{250, 150}, TouchPhase::Began}});
    Touches({{{149, 150}, TouchPhase::Moved}, {{251, 150}, TouchPhase::Moved}});  // 2 pixels
    // The target still equals the current zoom of -15, so the easing has nowhere to go.
    EXPECT_FLOAT_EQ(camZ(), -15);
    EXPECT_FLOAT_EQ(ctl->currentZoom, -15);
}

TEST_F(Rig, FingersTurningAroundEachOtherNeitherZoomNorRotate) {
    Touches({{{150, 150}, TouchPhase::Began}, {{250, 150}, TouchPhase::Began}});
    float angle = ctl->Angle;
    // The fingers go from side by side to one above the other. Their distance stays 100 and their
    // midpoint (200, 150), so there is nothing to zoom by.
    Touches({{{200, 100}, TouchPhase::Moved}, {{200, 200}, TouchPhase::Moved}});
    EXPECT_FLOAT_EQ(ctl->Angle, angle);
    EXPECT_FLOAT_EQ(camZ(), -15);
}

TEST_F(Rig, WithoutOneTouchRotationEveryTwoFingerGestureTwists) {
    ctl->rotateOneTouch = false;
    Touches({{{150, 150}, TouchPhase::Began}, {{250, 150}, TouchPhase::Began}});
    // Spreading apart (a pinch shape) with the right finger rising: treated as a twist.
    Touches({{{140, 150}, TouchPhase::Moved}, {{260, 160}, TouchPhase::Moved}});
    EXPECT_FLOAT_EQ(camZ(), -15);
    // The right finger rose 10 pixels; 0.5 is taken off and the rest scaled by 0.1, a turn of 0.95
    // degrees to -90.95. The wider spread has no effect on the zoom.
    EXPECT_NEAR(ctl->Angle, -90 - (10 - 0.5f) * 0.1f, 1e-4);
}

TEST_F(Rig, PanningNeedsFifteenPixelsAndStaysInsideTheRectangle) {
    // With one-touch rotation off, a single finger pans.
    ctl->rotateOneTouch = false;
    Touches({{{200, 150}, TouchPhase::Began}});
    Touches({{{210, 150}, TouchPhase::Moved}});  // 10 pixels: no pan
    EXPECT_FLOAT_EQ(pan->transform()->localPosition().x, 0);
    float x = 210;
    float lastInside = 0;
    for (int i = 0; i < 40; ++i) {
        x += 40;
        Touches({{{x, 150}, TouchPhase::Moved}});
        float px = pan->transform()->localPosition().x;
        // Dragging to the right moves the pan node towards negative x, so the minimum is the edge
        // it meets.
        EXPECT_GE(px, ctl->minPosX);
        EXPECT_FLOAT_EQ(pan->transform()->localPosition().y, 0);
        // An unchanged x means the edge is reached. The first pass is left out because lastInside
        // starts at 0, which is not yet a measured position.
        if (i > 0 && px == lastInside) break;
        lastInside = px;
    }
    EXPECT_LT(pan->transform()->localPosition().x, -9);  // moved to the edge, then held
}

TEST_F(Rig, PickingHandsTheHitObjectToTheCallback) {
    auto box = GameObject::Create("Target", engine);
    box->AddComponent<BoxCollider>();
    engine.RunFrames(3);
    auto rec = std::make_shared<Recorder>();
    ctl->AddRaycastFunc(rec);
    // The middle of the 400 by 300 screen. The camera looks along z at x = y = 0, straight at the
    // box at the origin.
    engine.input().InjectMousePosition({200, 150});
    engine.Step(1.f / 60);
    ctl->ShootRaycast();
    ASSERT_EQ(rec->calls.size(), 1u);
    EXPECT_EQ(rec->calls[0][0].AsObject().get(), box.get());
    engine.input().InjectMousePosition({2, 2});  // nothing there
    engine.Step(1.f / 60);
    ctl->ShootRaycast();
    ctl->RemoveRaycastFunc();
    engine.input().InjectMousePosition({200, 150});
    engine.Step(1.f / 60);
    ctl->ShootRaycast();
    // The count is still 1, which covers both later shots: the one that hit nothing, and the one
    // at the box after the callback was removed.
    EXPECT_EQ(rec->calls.size(), 1u);
}

TEST(RigSetup, ARigWithoutItsPanNodeSaysSoAndStaysStill) {
    Engine engine;
    std::vector<std::string> errors;
    engine.console().SetPrintEnabled(false);
    engine.console().Subscribe([&](const std::string& m, const std::string&, LogType t) {
        if (t == LogType::Error) errors.push_back(m);
    });
    auto camGo = GameObject::Create("Cam", engine);
    auto base = GameObject::Create("Rig", engine);
    // Kept inactive until the camera is assigned, as in the fixture. This camera object has no
    // parent, which is the fault being tested.
    base->SetActive(false);
    auto ctl = base->AddComponent<CameraControl>();
    ctl->camera = camGo->AddComponent<Camera>();
    base->SetActive(true);
    engine.RunFrames(3);
    // Three frames have run, so the error must not be repeated on each of them.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no parent"), std::string::npos);
    EXPECT_FALSE(ctl->ready());
}

}  // namespace
