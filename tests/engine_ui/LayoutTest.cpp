/*
 * Runs the layout groups, the size fitter and the layout rebuilder on small UI trees and compares
 * where the children end up. A test builds a panel under the fixture's canvas, adds a group, and
 * steps the engine once so that the pending layout is carried out. Placed then turns each child's
 * rectangle into distances from the parent's top-left corner, which is how the expected boxes are
 * written. Other tests count rebuilds, to show that layout work happens when something changed and
 * not otherwise.
 */
#include <gtest/gtest.h>

#include "engine/assets/TemplateLoader.h"
#include "engine/core/Engine.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutRebuilder.h"

using namespace lumora::engine;

namespace {

// A child's rectangle as (left, top, width, height) from its parent's top-left corner.
struct Box {
    float left, top, width, height;
};

// Local positions are measured from the parent's pivot with y upwards, so the parent's own xMin
// and yMax are used to move the origin to its top-left corner and flip y. In a 200 by 300 parent
// with a centred pivot, a centred 50 by 40 child at (-65, 100) gives left -65 - 25 + 100 = 10 and
// top 150 - (100 + 20) = 30. The parent must be a RectTransform, and the child's scale and
// rotation are not considered.
Box Placed(RectTransform* child) {
    auto* parent = static_cast<RectTransform*>(child->parent());
    Rect p = parent->rect(), c = child->rect();
    Vector3 lp = child->localPosition();
    return {lp.x + c.xMin() - p.xMin(), p.yMax() - (lp.y + c.yMax()), c.width, c.height};
}

struct LayoutFixture : ::testing::Test {
    Engine engine;
    std::shared_ptr<GameObject> canvas;
    void SetUp() override {
        canvas = GameObject::CreateUI("Canvas", engine);
        canvas->AddComponent<Canvas>();
        engine.Step(1.f / 60);
    }
    // Builds a plain panel under the canvas with children C0, C1 and so on, in sibling order. It
    // has no layout group yet: the caller adds one and steps the engine, and until then the
    // children keep childSize.
    std::shared_ptr<GameObject> Panel(Vector2 size, int children, Vector2 childSize = {50, 40}) {
        auto go = GameObject::CreateUI("Panel", engine);
        go->transform()->SetParent(canvas->transform(), false);
        go->rectTransform()->setSizeDelta(size);
        for (int i = 0; i < children; ++i) {
            auto c = GameObject::CreateUI("C" + std::to_string(i), engine);
            c->transform()->SetParent(go->transform(), false);
            c->rectTransform()->setSizeDelta(childSize);
        }
        return go;
    }
    // The cast is unchecked, so the child must have been made with CreateUI and the index must
    // exist.
    RectTransform* Child(const std::shared_ptr<GameObject>& go, int i) {
        return static_cast<RectTransform*>(go->transform()->GetChild(i));
    }
    // Compares the first want.size() children in sibling order; further children are not looked
    // at. The label tells which table row failed.
    void ExpectBoxes(const std::shared_ptr<GameObject>& go, const std::vector<Box>& want,
                     const std::string& label) {
        for (size_t i = 0; i < want.size(); ++i) {
            Box b = Placed(Child(go, static_cast<int>(i)));
            EXPECT_NEAR(b.left, want[i].left, 0.01f) << label << " child " << i;
            EXPECT_NEAR(b.top, want[i].top, 0.01f) << label << " child " << i;
            EXPECT_NEAR(b.width, want[i].width, 0.01f) << label << " child " << i;
            EXPECT_NEAR(b.height, want[i].height, 0.01f) << label << " child " << i;
        }
    }
    // The count runs over the engine's whole life, so tests compare differences and not absolute
    // values.
    long rebuilds() { return engine.layout().rebuildCount(); }
};

// One row of the list table. The align, control and expand values are applied alike to width and
// height, and want follows sibling order, even when the arrangement is reversed.
struct ListCase {
    const char* label;
    bool vertical;
    TextAnchor align;
    bool control, expand, reverse;
    std::vector<float> preferredMain;  // LayoutElement preferred sizes along the list, if any
    std::vector<Box> want;
};

TEST_F(LayoutFixture, ListGroupsPlaceChildrenByPaddingSpacingAlignmentAndSizeControl) {
    // A third of the free height: 300 less the padding of 30 + 40 and two gaps of 5 leaves 220 for
    // three children.
    const float t = 73.3333f;
    // Padding is left 10, right 20, top 30, bottom 40, with gaps of 5. Middle centre: three rows
    // take 130 of the inner 230, so the first starts at 30 + 50 = 80. In the horizontal case the
    // 40 high children exceed the inner height of 30, and centring them gives 30 - 5 = 25.
    // Preferred heights without expansion leave the width at 0, since no preferred width was
    // given.
    ListCase cases[] = {
        {"upper left",
         true,
         TextAnchor::UpperLeft,
         false,
         false,
         false,
         {},
         {{10, 30, 50, 40}, {10, 75, 50, 40}, {10, 120, 50, 40}}},
        {"middle centre",
         true,
         TextAnchor::MiddleCenter,
         false,
         false,
         false,
         {},
         {{70, 80, 50, 40}, {70, 125, 50, 40}, {70, 170, 50, 40}}},
        {"lower right reversed",
         true,
         TextAnchor::LowerRight,
         false,
         false,
         true,
         {},
         {{130, 220, 50, 40}, {130, 175, 50, 40}, {130, 130, 50, 40}}},
        {"controlled and expanded",
         true,
         TextAnchor::UpperLeft,
         true,
         true,
         false,
         {},
         {{10, 30, 170, t}, {10, 30 + t + 5, 170, t}, {10, 30 + 2 * (t + 5), 170, t}}},
        {"controlled preferred heights",
         true,
         TextAnchor::UpperLeft,
         true,
         false,
         false,
         {40, 60, 20},
         {{10, 30, 0, 40}, {10, 75, 0, 60}, {10, 140, 0, 20}}},
        {"horizontal middle right",
         false,
         TextAnchor::MiddleRight,
         false,
         false,
         false,
         {},
         {{120, 25, 50, 40}, {175, 25, 50, 40}, {230, 25, 50, 40}}},
    };
    for (const auto& c : cases) {
        // The long side follows the list's direction, so the three children and their gaps fit
        // along it.
        auto go = Panel(c.vertical ? Vector2{200, 300} : Vector2{300, 100}, 3);
        std::shared_ptr<HorizontalOrVerticalLayoutGroup> g;
        if (c.vertical)
            g = go->AddComponent<VerticalLayoutGroup>();
        else
            g = go->AddComponent<HorizontalLayoutGroup>();
        g->SetPadding(10, 20, 30, 40);
        g->setSpacing(5);
        g->setChildAlignment(c.align);
        g->setChildControlWidth(c.control);
        g->setChildControlHeight(c.control);
        g->setChildForceExpandWidth(c.expand);
        g->setChildForceExpandHeight(c.expand);
        g->setReverseArrangement(c.reverse);
        // Only heights are set here, so a row that fills preferredMain has to be a vertical one.
        for (size_t i = 0; i < c.preferredMain.size(); ++i)
            Child(go, static_cast<int>(i))
                ->gameObject()
                ->AddComponent<LayoutElement>()
                ->setPreferredHeight(c.preferredMain[i]);
        engine.Step(1.f / 60);
        ExpectBoxes(go, c.want, c.label);
        // Removes this case's panel at once, so the next case starts with an empty canvas.
        DestroyImmediate(go.get());
    }
}

// With two fixed columns, five children need three rows and leave one cell empty. The start corner
// decides which cell the first child takes and so where the gap falls; the start axis decides
// whether rows or columns fill first. The alignment moves the grid as a block.
TEST_F(LayoutFixture, GridFillsFromEachStartCornerAlongEachStartAxis) {
    using G = GridLayoutGroup;
    struct Case {
        const char* label;
        G::Corner corner;
        G::Axis axis;
        TextAnchor align;
        std::vector<std::pair<int, int>> cells;  // (column, row) of each child
        float startLeft, startTop;
    } cases[] = {
        {"upper left",
         G::Corner::UpperLeft,
         G::Axis::Horizontal,
         TextAnchor::UpperLeft,
         {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}},
         10,
         30},
        {"upper right",
         G::Corner::UpperRight,
         G::Axis::Horizontal,
         TextAnchor::UpperLeft,
         {{1, 0}, {0, 0}, {1, 1}, {0, 1}, {1, 2}},
         10,
         30},
        {"lower left",
         G::Corner::LowerLeft,
         G::Axis::Horizontal,
         TextAnchor::UpperLeft,
         {{0, 2}, {1, 2}, {0, 1}, {1, 1}, {0, 0}},
         10,
         30},
        {"lower right",
         G::Corner::LowerRight,
         G::Axis::Horizontal,
         TextAnchor::UpperLeft,
         {{1, 2}, {0, 2}, {1, 1}, {0, 1}, {1, 0}},
         10,
         30},
        {"vertical axis",
         G::Corner::UpperLeft,
         G::Axis::Vertical,
         TextAnchor::UpperLeft,
         {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}},
         10,
         30},
        {"centred",
         G::Corner::UpperLeft,
         G::Axis::Horizontal,
         TextAnchor::MiddleCenter,
         {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}},
         90,
         80},
    };
    // The grid measures 110 by 130 inside an inner area of 270 by 230. Centred, it therefore
    // starts at 10 + 80 = 90 and 30 + 50 = 80.
    for (const auto& c : cases) {
        // Children start at 10 by 10, so boxes of 50 by 40 can only come from the cell size.
        auto go = Panel({300, 300}, 5, {10, 10});
        auto g = go->AddComponent<GridLayoutGroup>();
        g->SetPadding(10, 20, 30, 40);
        g->setCellSize({50, 40});
        g->setSpacing({10, 5});
        g->setConstraint(G::Constraint::FixedColumnCount);
        g->setConstraintCount(2);
        g->setStartCorner(c.corner);
        g->setStartAxis(c.axis);
        g->setChildAlignment(c.align);
        engine.Step(1.f / 60);
        std::vector<Box> want;
        // One cell to the next is size plus gap: 50 + 10 = 60 across and 40 + 5 = 45 down. Cell
        // (1, 2) in the upper left case lies at 70, 120.
        for (auto [col, row] : c.cells)
            want.push_back({c.startLeft + 60.f * static_cast<float>(col),
                            c.startTop + 45.f * static_cast<float>(row), 50, 40});
        ExpectBoxes(go, want, c.label);
        // Preferred size is the padding plus the cells and their gaps: 2 * 50 + 10 across, 3 * 40
        // + 2 * 5 down.
        EXPECT_NEAR(g->preferredWidth(), 30 + 110, 0.01f) << c.label;
        EXPECT_NEAR(g->preferredHeight(), 70 + 130, 0.01f) << c.label;
        DestroyImmediate(go.get());
    }
}

// Without a constraint the width sets the columns: 2 * 50 + 10 = 110 fits into 130, while a third
// would need 170. With a fixed single row the width no longer limits them, and the fifth child
// lies at 4 * 60 = 240, outside the panel.
TEST_F(LayoutFixture, FixedRowCountAndFlexibleGridsCountTheirColumns) {
    auto go = Panel({130, 300}, 5, {10, 10});
    auto g = go->AddComponent<GridLayoutGroup>();
    g->setCellSize({50, 40});
    g->setSpacing({10, 5});
    engine.Step(1.f / 60);  // flexible: two columns fit in 130
    EXPECT_NEAR(Placed(Child(go, 1)).left, 60, 0.01f);
    EXPECT_NEAR(Placed(Child(go, 2)).top, 45, 0.01f);
    g->setConstraint(GridLayoutGroup::Constraint::FixedRowCount);
    g->setConstraintCount(1);
    engine.Step(1.f / 60);  // one row of five
    EXPECT_NEAR(Placed(Child(go, 4)).left, 240, 0.01f);
    EXPECT_NEAR(Placed(Child(go, 4)).top, 0, 0.01f);
}

// The fitter takes its height from the group on the same object, so both must agree within one
// step. The panel starts only 10 high, which shows that the final height comes from the content.
TEST_F(LayoutFixture, ContentSizeFitterGrowsTheContentWithItsRowsAndText) {
    auto go = Panel({200, 10}, 3);
    // With the pivot on the top edge, a change of height moves the bottom edge and leaves the top
    // where it is.
    go->rectTransform()->setPivot({0.5f, 1});
    auto g = go->AddComponent<VerticalLayoutGroup>();
    g->SetPadding(10, 20, 30, 40);
    g->setSpacing(5);
    g->setChildControlHeight(false);
    g->setChildForceExpandHeight(false);
    go->AddComponent<ContentSizeFitter>()->setVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    engine.Step(1.f / 60);
    EXPECT_NEAR(go->rectTransform()->rect().height, 70 + 3 * 40 + 2 * 5, 0.01f);

    Child(go, 1)->gameObject()->SetActive(false);  // a hidden row leaves the content
    engine.Step(1.f / 60);
    EXPECT_NEAR(go->rectTransform()->rect().height, 70 + 2 * 40 + 5, 0.01f);
    // The third child moves up into the hidden one's place: 30 + 40 + 5 = 75.
    EXPECT_NEAR(Placed(Child(go, 2)).top, 75, 0.01f);

    // A label sized to its text: longer text, wider rectangle.
    auto label = GameObject::CreateUI("Label", engine);
    label->transform()->SetParent(canvas->transform(), false);
    auto text = label->AddComponent<Text>();
    text->setText("ab");
    label->AddComponent<ContentSizeFitter>()->setHorizontalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    engine.Step(1.f / 60);
    float narrow = label->rectTransform()->rect().width;
    EXPECT_GT(narrow, 0);
    EXPECT_NEAR(narrow, text->preferredWidth(), 0.01f);
    text->setText("abcdefgh");
    engine.Step(1.f / 60);
    // Four times as many letters must at least double the width, whatever the font's exact
    // advances are.
    EXPECT_GT(label->rectTransform()->rect().width, narrow * 2);
}

// Settles the layout first, then applies one change at a time and runs three frames. Exactly one
// more rebuild shows both that the change was noticed and that the rebuild did not trigger another
// by moving the children itself.
TEST_F(LayoutFixture, AStillLayoutIsNotRebuiltAndEachChangeRebuildsOnce) {
    auto go = Panel({200, 300}, 3);
    auto g = go->AddComponent<VerticalLayoutGroup>();
    engine.Step(1.f / 60);
    long settled = rebuilds();
    engine.RunFrames(30);
    EXPECT_EQ(rebuilds(), settled);

    // The changes run in order on the same panel and add up: the hidden child, for example, is
    // whichever is second after the reordering. The lambdas hold references to locals of this
    // test, so they must not outlive it.
    struct Change {
        const char* label;
        std::function<void()> apply;
    } changes[] = {
        {"spacing", [&] { g->setSpacing(7); }},
        {"padding", [&] { g->SetPadding(1, 2, 3, 4); }},
        {"new child",
         [&] {
             auto c = GameObject::CreateUI("New", engine);
             c->transform()->SetParent(go->transform(), false);
         }},
        {"sibling order", [&] { Child(go, 0)->SetAsLastSibling(); }},
        {"child hidden", [&] { Child(go, 1)->gameObject()->SetActive(false); }},
        {"group resized",
         [&] {
             go->rectTransform()->setSizeDelta({220, 300});
         }},
    };
    for (const auto& c : changes) {
        long before = rebuilds();
        c.apply();
        engine.RunFrames(3);
        EXPECT_EQ(rebuilds(), before + 1) << c.label;
    }
    g->setSpacing(7);  // unchanged value: nothing to do
    long before = rebuilds();
    engine.RunFrames(3);
    EXPECT_EQ(rebuilds(), before);
}

// A list inside a cell of another list, with a plain rectangle between them: resizing the outer
// list's cells re-lays the inner list in the same frame.
TEST_F(LayoutFixture, ANestedRootResizedByItsParentIsLaidOutInTheSameFrame) {
    auto outer = Panel({300, 200}, 1);
    auto v = outer->AddComponent<VerticalLayoutGroup>();
    v->setChildForceExpandHeight(false);
    auto* cell = Child(outer, 0);
    cell->gameObject()->AddComponent<LayoutElement>()->setPreferredHeight(50);
    auto inner = GameObject::CreateUI("Inner", engine);
    inner->transform()->SetParent(cell, false);
    // Anchors on opposite corners with a zero size delta make the inner list exactly as large as
    // the cell, so it resizes whenever the outer group resizes the cell.
    inner->rectTransform()->setAnchorMin({0, 0});
    inner->rectTransform()->setAnchorMax({1, 1});
    inner->rectTransform()->setSizeDelta({0, 0});
    for (int i = 0; i < 2; ++i) {
        auto c = GameObject::CreateUI("I" + std::to_string(i), engine);
        c->transform()->SetParent(inner->transform(), false);
    }
    // Its two children have no preferred size and share the width equally: 150 each while the cell
    // is 300 wide.
    inner->AddComponent<HorizontalLayoutGroup>();
    engine.Step(1.f / 60);
    EXPECT_NEAR(Placed(Child(inner, 1)).left, 150, 0.01f);
    v->SetPadding(0, 100, 0, 0);  // the cell narrows to 200
    engine.Step(1.f / 60);
    EXPECT_NEAR(cell->rect().width, 200, 0.01f);
    // The second child can only start at 100 if the inner list was laid out after the cell shrank,
    // within that single step.
    EXPECT_NEAR(Placed(Child(inner, 1)).left, 100, 0.01f);
    EXPECT_NEAR(Placed(Child(inner, 1)).width, 100, 0.01f);
}

// No engine step runs between creating the panel and reading it, so the result comes from the
// forced rebuild alone. The second child sits below the first one's 40 and the gap of 10.
TEST_F(LayoutFixture, ForceRebuildLaysOutAtOnce) {
    auto go = Panel({200, 300}, 2);
    auto g = go->AddComponent<VerticalLayoutGroup>();
    g->setChildControlHeight(false);
    g->setChildForceExpandHeight(false);
    g->setSpacing(10);
    LayoutRebuilder::ForceRebuildLayoutImmediate(go->rectTransform());
    EXPECT_NEAR(Placed(Child(go, 1)).top, 50, 0.01f);
}

TEST_F(LayoutFixture, TemplatesSetEveryLayoutField) {
    // Padding reads left, right, top, bottom. Enum values are written with their type's name, and
    // a list and a grid are nested to show that both read their own fields.
    const char* json = R"({
      "name": "List", "ui": true,
      "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [200, 100], "pivot": [0.5, 1]}},
        {"type": "VerticalLayoutGroup", "fields": {"padding": [4, 6, 8, 10], "spacing": 2,
          "childAlignment": "TextAnchor.UpperCenter", "childControlHeight": false,
          "childForceExpandHeight": false, "childControlWidth": false,
          "childForceExpandWidth": false, "reverseArrangement": false}},
        {"type": "ContentSizeFitter", "fields": {"verticalFit": "ContentSizeFitter.FitMode.PreferredSize"}}
      ],
      "children": [
        {"name": "A", "ui": true, "components": [
          {"type": "RectTransform", "fields": {"sizeDelta": [40, 20]}},
          {"type": "LayoutElement", "fields": {"ignoreLayout": true}}]},
        {"name": "B", "ui": true, "components": [
          {"type": "RectTransform", "fields": {"sizeDelta": [40, 30]}}]},
        {"name": "Grid", "ui": true, "components": [
          {"type": "RectTransform", "fields": {"sizeDelta": [100, 50]}},
          {"type": "GridLayoutGroup", "fields": {"cellSize": [20, 20], "spacing": [1, 1],
            "startCorner": "GridLayoutGroup.Corner.LowerRight", "startAxis": "GridLayoutGroup.Axis.Vertical",
            "constraint": "GridLayoutGroup.Constraint.FixedRowCount", "constraintCount": 3}}]}
      ]
    })";
    std::string error;
    auto templ = TemplateLoader::Load(json, "list.json", nullptr, engine, error);
    // A failed load must stop the test here, because the template is dereferenced next.
    ASSERT_TRUE(templ) << error;
    auto list = Instantiate(*templ, canvas->transform());
    engine.Step(1.f / 60);
    auto g = list->GetComponent<VerticalLayoutGroup>();
    EXPECT_EQ(g->padding()->top, 8);
    auto grid = list->transform()->Find("Grid")->gameObject()->GetComponent<GridLayoutGroup>();
    EXPECT_EQ(grid->startCorner(), GridLayoutGroup::Corner::LowerRight);
    EXPECT_EQ(grid->constraintCount(), 3);
    // A is ignored; B then Grid, centred across the width.
    auto* b = static_cast<RectTransform*>(list->transform()->Find("B"));
    EXPECT_NEAR(Placed(b).top, 8, 0.01f);
    // B is centred in the width left by the side padding: 200 - 10 - 40 = 150, half of it 75, plus
    // 4 on the left gives 79.
    EXPECT_NEAR(Placed(b).left, 4 + (200 - 10 - 40) / 2.f, 0.01f);
    // Top and bottom padding 18, B 30, a gap of 2 and the grid's 50; A's 20 is not counted.
    EXPECT_NEAR(list->rectTransform()->rect().height, 18 + 30 + 2 + 50, 0.01f);
    // The copy has margins of its own.
    g->SetPadding(0, 0, 0, 0);
    // The padding is reached through a pointer. If copy and template shared that object, zeroing
    // it through the copy would turn this 8 into 0.
    EXPECT_EQ(templ->GetComponent<VerticalLayoutGroup>()->padding()->top, 8);
}

}  // namespace
