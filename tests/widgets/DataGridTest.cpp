/*
 * Checks a scrolling list that shows many data items with few objects by re-binding them as they
 * leave the view. Make builds a scroll view with a list or grid layout, adds the grid and lets a
 * Lua script fill the labels; tests then scroll, drag, click or call the grid from Lua. After a
 * scroll, ExpectConsistent compares the data indices, labels and positions of the item objects
 * with the scroll offset. Errors logged on the way gather in the fixture's list, so a test can
 * count them. Plain mode, with one object per item, and faulty set-ups are covered too.
 */
#include <cmath>
#include <set>

#include "WidgetsFixture.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "widgets/DataGrid.h"
#include "widgets/ItemRender.h"

using namespace lumora;
using namespace lumora::engine;

namespace {

// Setup keeps the grid in the global G, records the selected data and hooks a callback to each
// item render that exists at that moment. The callback relabels the item when its data changes and
// counts the calls. Item objects made later have no such hook, so Setup must run again for them.
// Data indices start at 0, Lua tables at 1: selected[1] is the first selection.
const char* kScript = R"(
    selected, calls = {}, 0
    function Fill(r, d)
        r.gameObj.transform:Find("Label"):GetComponent("Text").text = "Item " .. d
    end
    function Setup(grid)
        G = grid
        grid:AddOnItemSelectedFunc(function(d) selected[#selected + 1] = d end)
        for _, r in ipairs(grid:getItemRenders()) do
            Fill(r, r.m_renderData)
            r:AddItemSetDataFunc(function(d) calls = calls + 1; Fill(r, d) end)
        end
    end
)";

struct DataGridTest : lumora::testing::WidgetsFixture {
    std::shared_ptr<ScrollRect> sr;
    std::shared_ptr<DataGrid> grid;
    std::shared_ptr<GameObject> templ;
    std::shared_ptr<LayoutGroup> group;
    // Rows are 50 high and the view 250, so five rows fit exactly and a sixth shows while scrolled
    // between rows.
    static constexpr float kPitch = 50, kView = 250;

    // A vertical list (C = 1) or a grid of `columns`, 300 x 250 at the screen centre.
    void Make(int n, int columns = 1, bool loop = true, bool toggles = true) {
        sr = ScrollView(640, 360, 300, kView, true);
        // One wheel notch moves one row, so the tests can count in rows.
        sr->scrollSensitivity = kPitch;
        // Without inertia the content stops where the wheel or drag leaves it, and exact offsets
        // can be expected.
        sr->inertia = false;
        GameObject* content = sr->content->gameObject();
        if (columns == 1) {
            auto v = content->AddComponent<VerticalLayoutGroup>();
            // The group must not stretch the items, or the rows would no longer be kPitch apart.
            v->setChildControlHeight(false);
            v->setChildForceExpandHeight(false);
            v->setChildControlWidth(false);
            v->setChildForceExpandWidth(false);
            group = v;
        } else {
            auto g = content->AddComponent<GridLayoutGroup>();
            g->setCellSize({100, kPitch});
            g->setConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
            g->setConstraintCount(columns);
            group = g;
        }
        // Four different margins, so that a mix-up would show. In loop mode the first row is still
        // expected at offset 0; plain mode must leave the margins as set.
        group->SetPadding(3, 4, 5, 6);
        content->AddComponent<ContentSizeFitter>()->setVerticalFit(
            ContentSizeFitter::FitMode::PreferredSize);
        content->AddComponent<ToggleGroup>();
        templ = ItemTemplate(content->transform(), 300, kPitch, toggles);
        grid = content->AddComponent<DataGrid>();
        grid->maxLength = n;
        grid->useLoopItems = loop;
        grid->ItemCell = templ;
        // The grid makes its items in this frame. Setup walks over them, so it has to come after.
        Frame();
        lua.DoString(kScript, "grid");
        lua.CallFunction("Setup", {Value(grid)});
        Frame();
    }

    // Leaves out the template as well as inactive and destroyed children, which may still hang
    // under the content.
    int ItemObjects() {
        int n = 0;
        for (const auto& c : sr->content->children())
            if (c != templ && c->activeInHierarchy() && !c->destroyed()) ++n;
        return n;
    }
    // Grows from 0 as the list scrolls down, in the same units as kPitch.
    float ScrolledPast() { return sr->content->anchoredPosition().y; }
    std::string Label(const std::shared_ptr<ItemRender>& r) {
        return r->gameObject()
            ->transform()
            ->Find("Label")
            ->gameObject()
            ->GetComponent<Text>()
            ->text();
    }

    // Every item shows the index of its place, labelled by the script, and the view is covered.
    void ExpectConsistent(const std::string& where, int columns = 1) {
        std::set<int> shown;
        const auto& items = grid->m_items;
        for (size_t i = 0; i < items.size(); ++i) {
            int d = items[i]->m_renderData;
            EXPECT_EQ(d, grid->m_startIndex + static_cast<int>(i)) << where;
            EXPECT_EQ(Label(items[i]), "Item " + std::to_string(d)) << where;
            auto* rt = items[i]->gameObject()->rectTransform();
            // Distance from the top edge of the content down to the top edge of the item.
            float top = sr->content->rect().yMax() - (rt->localPosition().y + rt->rect().yMax());
            // Integer division gives the row: with three columns, index 7 is in row 2 and its top
            // lies at 100.
            EXPECT_NEAR(top, static_cast<float>(d / columns) * kPitch, 0.01f)
                << where << " item " << i;
            shown.insert(d);
        }
        // Rows are taken from the content's height, because a capped grid has fewer of them than
        // maxLength asks for.
        int rows = static_cast<int>(std::lround(sr->content->rect().height / kPitch));
        int count = std::min(grid->maxLength, rows * columns);  // a huge maxLength is capped
        // Normalised positions are floats: a row showing less than half a unit may be empty.
        int firstRow = static_cast<int>(std::floor((ScrolledPast() + 0.5f) / kPitch));
        // Scrolled by 125, the view covers rows floor(125.5 / 50) = 2 to floor(374.5 / 50) = 7. At
        // 0 it covers rows 0 to 4.
        int lastRow = static_cast<int>(std::floor((ScrolledPast() + kView - 0.5f) / kPitch));
        for (int row = std::max(0, firstRow); row <= lastRow; ++row)
            for (int c = 0; c < columns; ++c) {
                int d = row * columns + c;
                // The last row of a grid may be partly filled, and cells beyond the count have no
                // data to show.
                if (d < count) {
                    EXPECT_TRUE(shown.count(d)) << where << " data " << d << " not shown";
                }
            }
    }
    void Wheel(float notches) {
        // The pointer is put in the middle of the scroll view first, so that the wheel acts on it.
        input().InjectMousePosition({640, 360});
        input().InjectMouseScroll({0, notches});
        Frame();
        engine.RunFrames(150);  // elastic ends settle
    }
};

TEST_F(DataGridTest, ScrollingTenThousandItemsKeepsSixObjectsShowingTheirIndices) {
    Make(10000);
    EXPECT_EQ(ItemObjects(), 6);
    EXPECT_NEAR(sr->content->rect().height, 10000 * kPitch, 0.5f);
    ExpectConsistent("start");
    // The steps build on each other. Half a notch from row 4 gives 4.5 and keeps start 4; the next
    // half reaches 5. At the very end the view begins at row 9995, but the start stops at 9994 so
    // that six objects still have data. Two notches back from 9995 give 9993.
    struct Step {
        float notches;  // negative scrolls down the list
        int start;      // expected m_startIndex, -1: any
    } steps[] = {{-1, 1},     {-3, 4},       {-0.5f, 4}, {-0.5f, 5}, {-10, 15}, {4, 11},
                 {-500, 511}, {-1e6f, 9994}, {2, 9993},  {1e6f, 0},  {-37, 37}};
    for (const auto& s : steps) {
        Wheel(s.notches);
        std::string where = "after " + std::to_string(s.notches) + " notches";
        EXPECT_EQ(ItemObjects(), 6) << where;
        if (s.start >= 0) {
            EXPECT_EQ(grid->m_startIndex, s.start) << where;
        }
        ExpectConsistent(where);
    }
    // A drag with the pointer scrolls too; it starts once past the drag threshold.
    Press(640, 300);
    MoveTo(640, 320);
    MoveTo(640, 445);
    Release(640, 445);
    engine.RunFrames(5);
    // The first 20 pixels of the drag go to passing the threshold; the 125 from 320 to 445 scroll.
    // From row 37 that makes 1850 + 125 = 1975, and 1975 / 50 = 39.5, hence start 39.
    EXPECT_NEAR(ScrolledPast(), 37 * kPitch + 125, 1);
    EXPECT_EQ(grid->m_startIndex, 39);
    ExpectConsistent("after a drag");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(DataGridTest, GridOfThreeColumnsKeepsThreeVPlusFourObjects) {
    Make(100, 3);
    // Five rows fit and a sixth can show in part, which takes 18 cells; the grid keeps 19 objects.
    EXPECT_EQ(ItemObjects(), 3 * 5 + 4);
    ExpectConsistent("start", 3);
    // The 100 items fill 33 rows and one cell of a 34th, so the long scroll also tests an
    // incomplete last row.
    for (float n : {-2.f, -9.f, -100.f, 3.f}) {
        Wheel(n);
        EXPECT_EQ(ItemObjects(), 19);
        ExpectConsistent("after " + std::to_string(n), 3);
    }
}

TEST_F(DataGridTest, SelectionByClickSurvivesRecycling) {
    Make(200);
    // The third row from the top of the view shows data index 2.
    Vector3 p = grid->m_items[2]->gameObject()->transform()->position();
    Click(p.x, p.y);
    EXPECT_EQ(Num("#selected"), 1);
    EXPECT_EQ(Num("selected[1]"), 2);
    EXPECT_EQ(grid->SelectedData(), 2);
    // Returns how many toggles are on and the data index of the last one found, or -1 if there is
    // none.
    auto onCount = [&] {
        int on = 0, onFor = -1;
        for (const auto& it : grid->m_items)
            if (it->gameObject()->GetComponent<Toggle>()->isOn()) ++on, onFor = it->m_renderData;
        return std::pair{on, onFor};
    };
    EXPECT_EQ(onCount(), std::pair(1, 2));
    Wheel(-20);
    EXPECT_EQ(onCount().first, 0);  // the selected index is out of view
    // 20 rows down and 19 back leave the start at 1, so index 2 now belongs to the second object
    // instead of the third. The toggle must follow the data, not the object.
    Wheel(19);
    EXPECT_EQ(onCount(), std::pair(1, 2));
    // Clicking the selected item again keeps it on and reports it again.
    p = grid->m_items[1]->gameObject()->transform()->position();
    ASSERT_EQ(grid->m_items[1]->m_renderData, 2);
    Click(p.x, p.y);
    EXPECT_EQ(Num("#selected"), 2);
    EXPECT_EQ(onCount(), std::pair(1, 2));
}

TEST_F(DataGridTest, SelectAndEnableFollowTheirRules) {
    Make(50);
    lua.DoString("G:Select(4)", "select");
    EXPECT_EQ(Num("#selected"), 1);
    lua.DoString("G:Select(4)", "select again");  // same index: no call, still a refresh
    EXPECT_EQ(Num("#selected"), 1);
    // Valid indices run from 0 to 49, so 50 is ignored and the selection stays at 4.
    lua.DoString("G:Select(50)", "out of range");
    EXPECT_EQ(grid->SelectedData(), 4);
    // Enable(true) on an item that already reports clicks adds the handler a second time.
    lua.DoString("G:Enable(0, true)", "enable");
    Frame();
    Vector3 p = grid->m_items[0]->gameObject()->transform()->position();
    Click(p.x, p.y);
    // One report from Select(4) and two from this click, as the handler is attached twice.
    EXPECT_EQ(Num("#selected"), 3);
    lua.DoString("G:Enable(0, false)", "disable");
    Click(p.x, p.y);
    EXPECT_EQ(Num("#selected"), 3);
    // Item 0 was clicked while enabled, yet its toggle must be off once it is disabled.
    EXPECT_FALSE(grid->m_items[0]->gameObject()->GetComponent<Toggle>()->isOn());
}

TEST_F(DataGridTest, ScrollingBackToAShownIndexCallsNothingAndEndsClampAtTheEnd) {
    Make(100);
    Wheel(-1);
    double calls = Num("calls");
    // Moving by one row binds new data, so the script's callback must have run; the count is the
    // baseline for the next step.
    EXPECT_GT(calls, 0);
    Wheel(-0.2f);  // same first row: no re-binding
    EXPECT_EQ(Num("calls"), calls);
    // The argument takes several forms: -1 goes to the end, true to the top, and 100, one past the
    // last index, to the end again.
    lua.DoString("G:ResetScrollPosition(-1)", "end");
    Frame();
    // The last start that still gives six objects data: 100 - 6 = 94.
    EXPECT_EQ(grid->m_startIndex, 94);
    EXPECT_NEAR(grid->verticalPos(), 0, 1e-3);
    lua.DoString("G:ResetScrollPosition(true)", "top");
    Frame();
    EXPECT_EQ(grid->m_startIndex, 0);
    lua.DoString("G:ResetScrollPosition(100)", "end again");
    Frame();
    EXPECT_EQ(grid->m_startIndex, 94);
    EXPECT_NEAR(Num("G.verticalPos"), 0, 1e-3);
    ExpectConsistent("at the end");
}

TEST_F(DataGridTest, PlainModeMakesOneObjectPerItemAndLeavesTheMargins) {
    Make(20, 1, false);
    EXPECT_EQ(ItemObjects(), 20);
    EXPECT_EQ(group->padding()->top, 5);
    EXPECT_EQ(group->padding()->bottom, 6);
    Wheel(-5);
    EXPECT_EQ(ItemObjects(), 20);
    // All items exist at once, so scrolling moves the content and re-binds nothing.
    EXPECT_EQ(grid->m_startIndex, 0);
    lua.DoString("G.MaxLength = 7", "shrink");
    // The item list shrinks within the assignment itself; the objects are counted after a frame
    // has passed.
    EXPECT_EQ(grid->m_items.size(), 7u);
    Frame();
    EXPECT_EQ(ItemObjects(), 7);
}

TEST_F(DataGridTest, FewerItemsThanTheViewAndALowerMaxLength) {
    Make(3);
    // Fewer items than the five rows of the view: one object each, with no spare.
    EXPECT_EQ(ItemObjects(), 3);
    lua.DoString("G.MaxLength = 2", "lower");
    EXPECT_EQ(grid->m_items.size(), 2u);
    Frame();
    EXPECT_EQ(ItemObjects(), 2);
    lua.DoString("G.MaxLength = 1000", "raise");
    Frame();
    // Growing past the view brings the count back to the six of a looping list.
    EXPECT_EQ(ItemObjects(), 6);
}

TEST_F(DataGridTest, BadInputIsLoggedOnceAndTheGridStaysUsable) {
    Make(100);
    lua.DoString("G.MaxLength = -5", "negative");
    Frame();
    // A negative length acts as an empty list, with one error that names the value.
    EXPECT_EQ(ItemObjects(), 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("maxLength -5"), std::string::npos) << errors[0];
    lua.DoString("G.MaxLength = 2147483647", "huge");
    Frame();
    lua.CallFunction("Setup", {Value(grid)});  // new item objects: the script fills them
    EXPECT_EQ(ItemObjects(), 6);
    // One error for -5 and one for the huge value.
    EXPECT_EQ(errors.size(), 2u);
    Wheel(-1e6f);
    ExpectConsistent("huge, at the end");
    EXPECT_EQ(errors.size(), 2u);  // logged once per value

    // A callback that raises: one line, and the grid carries on.
    lua.DoString("G.MaxLength = 100; G:AddOnItemSelectedFunc(function(d) error('boom') end)",
                 "raise");
    // Back to the top, so that item 3 is in view when it is selected.
    Wheel(1e6f);
    // Drops the earlier lines, so the count below is about the callback alone.
    errors.clear();
    lua.DoString("G:Select(3)", "select");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
    // The selection holds although the callback raised an error.
    EXPECT_EQ(grid->SelectedData(), 3);
    Wheel(-2);
    ExpectConsistent("after the error");
}

TEST_F(DataGridTest, MissingTemplateOrLayoutGroupIsReportedNotFatal) {
    auto view = ScrollView(640, 360, 300, 250, true);
    view->content->gameObject()->AddComponent<VerticalLayoutGroup>();
    auto g = view->content->gameObject()->AddComponent<DataGrid>();
    Frame();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no item template"), std::string::npos);
    // An explicit update without a template must not log the same error again.
    g->UpdateView();
    EXPECT_EQ(errors.size(), 1u);

    errors.clear();
    // A plain box has no layout group, which is reported with a message of its own.
    auto bare = Box("Bare", 100, 100);
    bare->AddComponent<DataGrid>();
    Frame();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no layout group"), std::string::npos);

    // A template without the toggle, text or image the scripts might want still lists.
    errors.clear();
    auto v2 = ScrollView(200, 200, 300, 250, true);
    auto group2 = v2->content->gameObject()->AddComponent<VerticalLayoutGroup>();
    group2->setChildControlHeight(false);
    group2->setChildForceExpandHeight(false);
    auto plain = GameObject::CreateUI("Plain", engine);
    plain->transform()->SetParent(v2->content.get(), false);
    plain->rectTransform()->setSizeDelta({100, 50});
    auto g2 = v2->content->gameObject()->AddComponent<DataGrid>();
    g2->ItemCell = plain;
    Frame();
    // The row height comes from the template's 50 units: five rows fill the 250 of the view, plus
    // one. No script is attached here.
    EXPECT_EQ(g2->m_items.size(), 6u);
    EXPECT_TRUE(errors.empty());
}

}  // namespace
