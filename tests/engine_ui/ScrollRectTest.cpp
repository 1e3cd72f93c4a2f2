/*
 * Drives a vertical ScrollRect by calling its drag and wheel handlers directly, without an event
 * system. The content is 200 taller than the view, so its anchored y runs from 0 with the top
 * shown to 200 with the bottom shown. Handlers move the content at once, while inertia and
 * spring-back need engine steps, so the tests step the engine between or after the pointer calls.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/events/EventData.h"

using namespace lumora::engine;

namespace {
// A 100x100 view at the screen's (50, 50) with a 100x300 content pinned to its top.
struct ScrollRectTest : ::testing::Test {
    Engine engine;
    std::shared_ptr<GameObject> view, content;
    std::shared_ptr<ScrollRect> scroll;
    std::vector<Vector2> changes;

    void SetUp() override {
        view = GameObject::CreateUI("View", engine);
        view->rectTransform()->setSizeDelta({100, 100});
        view->rectTransform()->setPosition({50, 50, 0});
        content = GameObject::CreateUI("Content", engine);
        content->transform()->SetParent(view->transform(), false);
        auto* c = content->rectTransform();
        c->setAnchorMin({0, 1});
        c->setAnchorMax({1, 1});
        c->setPivot({0.5f, 1});
        c->setSizeDelta({0, 300});
        c->setAnchoredPosition({0, 0});
        scroll = view->AddComponent<ScrollRect>();
        // The cast of shared_from_this shares ownership with the existing owner; a new shared_ptr
        // made from the raw pointer would delete the transform a second time.
        scroll->content = std::static_pointer_cast<RectTransform>(c->shared_from_this());
        scroll->horizontal = false;
        // Keeps each reported position, so that a test can look at the latest one.
        scroll->onValueChanged().AddListener([this](Vector2 p) { changes.push_back(p); });
        engine.Step(1.f / 60);
    }
    PointerEventData Pointer(float y) {
        PointerEventData e;
        e.position = {50, y};
        return e;
    }
    float ContentY() { return content->rectTransform()->anchoredPosition().y; }
};
}  // namespace

TEST_F(ScrollRectTest, NormalizedPositionMapsTheEndsOfTheContent) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.f, 1e-4f);  // top shown
    scroll->setVerticalNormalizedPosition(0);
    EXPECT_NEAR(ContentY(), 200.f, 1e-3f);  // moved up by the hidden 200
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.f, 1e-4f);
    // The normalised value counts from the bottom, so 0.25 leaves three quarters of the 200
    // scrolled: 150.
    scroll->setNormalizedPosition({0, 0.25f});
    EXPECT_NEAR(ContentY(), 150.f, 1e-3f);
    ASSERT_FALSE(changes.empty());
    EXPECT_NEAR(changes.back().y, 0.25f, 1e-4f);
}

TEST_F(ScrollRectTest, DragPastTheEndStretchesThenSpringsBack) {
    auto down = Pointer(50);
    scroll->OnInitializePotentialDrag(down);
    scroll->OnBeginDrag(down);
    auto pull = Pointer(10);  // dragging down at the top: past the end
    scroll->OnDrag(pull);
    float stretched = ContentY();
    EXPECT_LT(stretched, 0.f);
    EXPECT_GT(stretched, -40.f);  // elastic: less than the pointer moved
    scroll->OnEndDrag(pull);
    // Two seconds of frames give the spring time to bring the content back to its end.
    for (int i = 0; i < 120; ++i) engine.Step(1.f / 60);
    EXPECT_NEAR(ContentY(), 0.f, 0.5f);
}

TEST_F(ScrollRectTest, InertiaKeepsMovingAfterReleaseAndSlowsDown) {
    auto down = Pointer(50);
    scroll->OnBeginDrag(down);
    // Moves 8 units a frame, 40 in all, well within the travel of 200. The step after each drag
    // lets time pass, without which no speed could be measured.
    for (int i = 1; i <= 5; ++i) {
        auto move = Pointer(50 + 8.f * i);  // upwards, inside the content's travel
        scroll->OnDrag(move);
        engine.Step(1.f / 60);
    }
    // Released where the last move ended, so the movement that follows comes from the velocity
    // alone.
    auto up = Pointer(90);
    scroll->OnEndDrag(up);
    float atRelease = ContentY();
    EXPECT_GT(scroll->velocity().y, 0.f);
    engine.Step(1.f / 60);
    float v1 = scroll->velocity().y;
    EXPECT_GT(ContentY(), atRelease);
    for (int i = 0; i < 30; ++i) engine.Step(1.f / 60);
    EXPECT_LT(scroll->velocity().y, v1);
    EXPECT_LE(ContentY(), 200.f + 0.5f + 60.f);  // never far past the end
}

TEST_F(ScrollRectTest, ScrollWheelMovesByItsSensitivity) {
    // Clamping keeps the second, far too large turn from going past the end: 100 * 10 asks for
    // 1000 and only 200 is reached.
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll->scrollSensitivity = 10;
    PointerEventData e;
    e.scrollDelta = {0, -3};  // wheel up-turn moves the content up by 30
    scroll->OnScroll(e);
    EXPECT_NEAR(ContentY(), 30.f, 1e-3f);
    e.scrollDelta = {0, -100};
    scroll->OnScroll(e);
    EXPECT_NEAR(ContentY(), 200.f, 1e-3f);  // clamped at the end
}
