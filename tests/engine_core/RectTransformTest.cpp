/*
 * Tests the layout of UI rectangles and the swap of a plain Transform for a RectTransform. The
 * fixture places an 800x600 canvas so that world units equal pixels, and its tests hang children
 * below it and compare rectangles, corners and converted points with worked values. The later
 * tests replace transforms at different moments of a frame and during destruction, using recorder
 * callbacks to act at the right time.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

namespace lumora::engine::test {
namespace {

struct Canvas : ::testing::Test {
    Engine e;
    // A screen-space overlay canvas of 800x600: world space is screen pixels.
    std::shared_ptr<GameObject> canvas = GameObject::CreateUI("Canvas", e);
    RectTransform* root = canvas->rectTransform();
    Canvas() {
        // Centred at (400, 300), an 800x600 canvas covers 0..800 by 0..600, which makes world
        // positions equal to screen pixels.
        root->setSizeDelta({800, 600});
        root->setPosition({400, 300, 0});
    }
    // The returned pointer owns nothing: the local shared_ptr ends here, and the child must be
    // kept alive by the scene.
    RectTransform* Child(const std::string& name, RectTransform* parent) {
        auto g = GameObject::CreateUI(name, e);
        g->transform()->SetParent(parent, false);
        return g->rectTransform();
    }
};

TEST_F(Canvas, AnchorsPivotAndSizeGiveTheRectangle) {
    // The size is the parent's size times the anchor span, plus sizeDelta; rect starts at minus
    // pivot times size. The second row has width 800 - 20 = 780 and x = -390. localPosition is
    // measured from the parent's pivot: in the third row the anchor lies at (-400, -300), and
    // adding (10, 20) gives (-390, -280).
    struct Row {
        Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        Rect rect;
        Vector3 localPosition;
    } rows[] = {
        {{0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {-50, -25, 100, 50},
         {0, 0, 0}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {-390, -290, 780, 580}, {0, 0, 0}},
        {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 100}, {0, 0, 100, 100}, {-390, -280, 0}},
        {{1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 50}, {-50, -50, 50, 50}, {395, 295, 0}},
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {-400, -80, 800, 80}, {0, 300, 0}},
    };
    for (auto& r : rows) {
        // A new child for each row, so no setting carries over from the row before.
        RectTransform* t = Child("c", root);
        t->setAnchorMin(r.anchorMin);
        t->setAnchorMax(r.anchorMax);
        t->setPivot(r.pivot);
        t->setSizeDelta(r.sizeDelta);
        t->setAnchoredPosition(r.anchored);
        EXPECT_EQ(t->rect(), r.rect) << r.rect.x << "," << r.rect.y;
        EXPECT_EQ(t->localPosition(), r.localPosition) << r.rect.x << "," << r.rect.y;
    }
}

TEST_F(Canvas, OffsetsAndParentResizeFollowTheAnchors) {
    RectTransform* t = Child("stretch", root);
    t->setAnchorMin({0, 0});
    t->setAnchorMax({1, 1});
    t->setOffsetMin({10, 20});
    t->setOffsetMax({-30, -40});
    // The offsets move the corners away from their anchors: 800 - 10 - 30 = 760 and 600 - 20 - 40
    // = 540.
    EXPECT_EQ(t->rect().size(), Vector2(760, 540));
    EXPECT_EQ(t->offsetMin(), Vector2(10, 20));
    EXPECT_EQ(t->offsetMax(), Vector2(-30, -40));
    root->setSizeDelta({1000, 600});
    // The anchors stretch with the parent while the offsets stay fixed, so the width is 1000 - 40
    // = 960 and the height does not change.
    EXPECT_EQ(t->rect().size(), Vector2(960, 540));
    Vector3 c[4];
    t->GetWorldCorners(c);
    // Index 0 is the lower left corner and index 2 the upper right one.
    EXPECT_EQ(c[0], Vector3(-100 + 10, 20, 0));  // the canvas now spans -100..900
    EXPECT_EQ(c[2], Vector3(900 - 30, 600 - 40, 0));
    // The anchors still span the full 1000, so the call has to make up the difference to reach a
    // width of 500.
    t->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
    EXPECT_FLOAT_EQ(t->rect().width, 500);
}

TEST_F(Canvas, ScreenPointToLocalPointInRectangle) {
    RectTransform* t = Child("button", root);
    t->setSizeDelta({200, 100});
    t->setAnchoredPosition({100, 0});  // centred at screen (500, 300)
    struct Row {
        Vector2 screen, local;
        bool inside;
    } rows[] = {
        {{500, 300}, {0, 0}, true}, {{410, 260}, {-90, -40}, true}, {{650, 300}, {150, 0}, false}};
    for (auto& r : rows) {
        Vector2 local;
        // The conversion also succeeds for a point outside the rectangle, as in the third row,
        // where 150 lies beyond the half width of 100. Containment is a separate question.
        ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(t, r.screen, local));
        EXPECT_EQ(local, r.local);
        EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(t, r.screen), r.inside);
    }
    // Scaled and turned about Z, the local point follows.
    t->setLocalScale({2, 2, 1});
    t->setLocalEulerAngles({0, 0, 90});
    Vector2 local;
    // The point lies (0, 20) from the centre. Undoing the quarter turn gives (20, 0), and undoing
    // the scale of 2 gives (10, 0).
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(t, {500, 320}, local));
    EXPECT_NEAR(local.x, 10, 1e-3);
    EXPECT_NEAR(local.y, 0, 1e-3);
    // Seen edge on, there is no answer.
    t->setLocalEulerAngles({0, 90, 0});
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(t, {500, 300}, local));
}

TEST_F(Canvas, PlainObjectBecomesAUIObject) {
    auto g = GameObject::Create("plain", e);
    g->transform()->SetParent(root, false);
    EXPECT_EQ(g->rectTransform(), nullptr);
    auto rt = g->AddComponent<RectTransform>();
    ASSERT_TRUE(rt);
    EXPECT_EQ(g->rectTransform(), rt.get());
    // The new transform takes over the old one's parent and its place among the children.
    EXPECT_EQ(rt->parent(), root);
    EXPECT_EQ(root->GetChild(0), rt.get());
    // Adding a second one returns the existing transform instead of replacing it again.
    EXPECT_EQ(g->AddComponent<RectTransform>(), rt);
}

// The replaced Transform may still be queued for Start or listed for Update; it must leave those
// lists before it goes, wherever in the frame the replacement happens.
TEST(ReplaceTransform, SafeAtAnyPointOfTheFrame) {
    enum class When { BetweenFrames, InStart, InUpdate, InLateUpdate };
    for (When when : {When::BetweenFrames, When::InStart, When::InUpdate, When::InLateUpdate}) {
        SCOPED_TRACE(static_cast<int>(when));
        Engine e;
        auto host = GameObject::Create("host", e)->AddComponent<Recorder>();
        // Skipped for InStart, whose callback must still be waiting when the frames run.
        if (when != When::InStart) e.Step(0.1f);  // the host is past its Start
        // Made before the frame: its Transform is queued for Start, then listed for Update.
        auto queued = GameObject::Create("queued", e);
        // A weak pointer, so the test can see the old transform being freed without keeping it
        // alive itself. The cast is needed because shared_from_this yields a base type.
        std::weak_ptr<Transform> old =
            std::static_pointer_cast<Transform>(queued->transform()->shared_from_this());
        std::shared_ptr<GameObject> fresh;
        auto replace = [&](Recorder&) {
            // Update and LateUpdate call this in each of the three frames; once the old transform
            // is gone, later calls do nothing.
            if (!IsAlive(old.lock())) return;
            queued->AddComponent<RectTransform>();
            // Also covers an object created and converted at the same moment, before its first
            // transform could reach a Start pass.
            fresh = GameObject::Create("fresh", e);
            fresh->AddComponent<RectTransform>();
        };
        if (when == When::BetweenFrames) replace(*host);
        if (when == When::InStart) host->onStart = replace;
        if (when == When::InUpdate) host->onUpdate = replace;
        if (when == When::InLateUpdate) host->onLateUpdate = replace;
        e.RunFrames(3, 0.1f);
        EXPECT_TRUE(old.expired());
        ASSERT_NE(queued->rectTransform(), nullptr);
        ASSERT_TRUE(fresh);
        ASSERT_NE(fresh->rectTransform(), nullptr);
        // The rectangle replaces the old transform; it does not sit beside it.
        EXPECT_EQ(queued->components().size(), 1u);
    }
}

// An object being destroyed takes no new Transform or component: it would outlive the teardown
// while queued for Start.
TEST(ReplaceTransform, RefusedWhileTheObjectIsBeingDestroyed) {
    for (bool inOnDestroy : {false, true}) {
        SCOPED_TRACE(inOnDestroy);
        Engine e;
        auto g = GameObject::Create("g", e);
        auto host = g->AddComponent<Recorder>();
        // Both begin as true, so a false result also proves that the callback ran.
        bool addedRect = true, addedOther = true;
        auto add = [&](Recorder& r) {
            addedRect = r.gameObject()->AddComponent<RectTransform>() != nullptr;
            addedOther = r.gameObject()->AddComponent<Recorder>() != nullptr;
        };
        (inOnDestroy ? host->onDestroy : host->onDisable) = add;
        e.Step(0.1f);
        e.Destroy(g.get());
        // The test gives up its own references so that they cannot keep the destroyed object
        // alive. The two frames that follow would reach anything left in the engine's lists.
        g.reset();
        host.reset();
        e.RunFrames(2, 0.1f);
        EXPECT_FALSE(addedRect);
        EXPECT_FALSE(addedOther);
    }
}

}  // namespace
}  // namespace lumora::engine::test
