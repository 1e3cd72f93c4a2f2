// RandomAnimation and GridEntryAnimation against the engine's own Animator and GridLayoutGroup.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "widgets/GridEntryAnimation.h"
#include "widgets/RandomAnimation.h"

using namespace lumora;
using namespace lumora::engine;

namespace {

struct EntryAnimations : ::testing::Test {
    Engine engine;
    void SetUp() override { engine.console().SetPrintEnabled(false); }

    // Slides the object's x from 0 to 10 over ten seconds.
    std::shared_ptr<AnimatorController> Slide() {
        std::string error;
        auto clip = AnimationClip::FromJson(
            R"({"length": 10, "curves": [{"property": "localPosition.x", "mode": "linear",
                "keys": [[0, 0], [10, 10]]}]})",
            "slide", error);
        EXPECT_TRUE(clip) << error;
        auto controller = AnimatorController::FromJson(
            R"({"defaultState": "Go", "states": [{"name": "Go", "clip": "slide"}]})", "go", error,
            [clip](const std::string&) { return clip; });
        EXPECT_TRUE(controller) << error;
        return controller;
    }

    // A 300 x 300 grid of 100 x 100 cells under a canvas, with `n` children.
    std::shared_ptr<GameObject> Grid(int n, std::vector<std::shared_ptr<GameObject>>& kids) {
        auto canvas = GameObject::CreateUI("Canvas", engine);
        canvas->AddComponent<Canvas>();
        auto grid = GameObject::CreateUI("Grid", engine);
        grid->transform()->SetParent(canvas->transform(), false);
        grid->rectTransform()->setSizeDelta({300, 300});
        grid->AddComponent<GridLayoutGroup>()->setCellSize({100, 100});
        for (int i = 0; i < n; ++i) {
            kids.push_back(GameObject::CreateUI("Item", engine));
            kids.back()->transform()->SetParent(grid->transform(), false);
        }
        return grid;
    }
};

TEST_F(EntryAnimations, RandomAnimationHoldsTheAnimatorForItsWholeWait) {
    auto go = GameObject::Create("Fish", engine);
    auto animator = go->AddComponent<Animator>();
    animator->setRuntimeAnimatorController(Slide());
    auto random = go->AddComponent<RandomAnimation>();
    random->fMin = 2;
    random->fMax = 3;                 // exactly two seconds
    engine.RunFrames(114, 1.f / 60);  // 1.9 s
    EXPECT_EQ(random->ani.get(), animator.get());
    EXPECT_EQ(random->waitSeconds, 2);
    EXPECT_FALSE(animator->enabled());
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 0);
    engine.RunFrames(66, 1.f / 60);  // 3 s: a second of playing
    EXPECT_TRUE(animator->enabled());
    EXPECT_NEAR(go->transform()->localPosition().x, 0.9f, 0.1f);
}

TEST_F(EntryAnimations, RandomAnimationWithoutAnAnimatorWarnsOnce) {
    int warnings = 0;
    engine.console().Subscribe([&](const std::string&, const std::string&, LogType t) {
        warnings += t == LogType::Warning;
    });
    auto go = GameObject::Create("Still", engine);
    go->AddComponent<RandomAnimation>();
    engine.RunFrames(400, 1.f / 60);
    EXPECT_EQ(warnings, 1);
}

// The children land on their cells, and the grid does not pull them in while they slide.
TEST_F(EntryAnimations, GridEntrySlidesEachChildBackToItsCell) {
    std::vector<std::shared_ptr<GameObject>> kids;
    auto grid = Grid(3, kids);
    engine.Step(1.f / 60);  // laid out
    std::vector<Vector3> cells;
    for (auto& k : kids) cells.push_back(k->transform()->localPosition());
    ASSERT_NE(cells[0], cells[1]);

    auto anim = grid->AddComponent<GridEntryAnimation>();
    auto layout = grid->GetComponent<GridLayoutGroup>();
    EXPECT_EQ(anim->glg.get(), layout.get());
    EXPECT_FALSE(layout->enabled());
    engine.RunFrames(30, 1.f / 60);
    EXPECT_FLOAT_EQ(kids[2]->transform()->localPosition().x, cells[2].x + 10000);
    engine.RunFrames(90, 1.f / 60);
    for (size_t i = 0; i < kids.size(); ++i)
        EXPECT_EQ(kids[i]->transform()->localPosition(), cells[i]) << i;
    EXPECT_TRUE(layout->enabled());
    EXPECT_FALSE(anim->enabled());
}

// Made in one go, as a template's grid is: the children slide to the cells the grid gives
// them, not to where they stood before the first layout.
TEST_F(EntryAnimations, GridEntryOnAFreshGridSlidesToTheCellsNotToTheOrigin) {
    std::vector<std::shared_ptr<GameObject>> kids;
    auto grid = Grid(3, kids);
    grid->AddComponent<GridEntryAnimation>();
    // Child 0 lands at 1.5 s; child 2 is still on its way until 1.62 s, the grid held off.
    engine.RunFrames(92, 1.f / 60);
    const Vector3 landed = kids[0]->transform()->localPosition();
    EXPECT_FALSE(grid->GetComponent<GridLayoutGroup>()->enabled());
    engine.RunFrames(30, 1.f / 60);
    EXPECT_EQ(kids[0]->transform()->localPosition(), landed);
    EXPECT_NE(landed, kids[1]->transform()->localPosition());
    EXPECT_EQ(kids[1]->transform()->localPosition().y, landed.y);  // one row
    EXPECT_TRUE(grid->GetComponent<GridLayoutGroup>()->enabled());
}

}  // namespace
