/*
 * Checks a list view that binds cell objects only to the entries in view and takes them from a
 * pool as it scrolls. Make builds a 300 x 250 scroll view with a cell template and two arrows, and
 * the Lua Setup registers a callback that labels each cell. Show then sets the entry count and
 * Wheel scrolls, after which the tests compare m_CellInfos, the pool, the arrows and the indices
 * recorded in filled. Make must run before Show, because it leaves the view in the Lua global V.
 */
#include "WidgetsFixture.h"
#include "widgets/UICircularScrollView.h"

using namespace lumora;
using namespace lumora::engine;
using CircularScrollView::e_Direction;
using CircularScrollView::UICircularScrollView;

namespace {

// The callback receives a 1-based index, so entry 0 of m_CellInfos reads "Rank 1". The table
// filled records the calls in order; tests empty it before the step they want to observe.
const char* kScript = R"(
    filled = {}
    function Setup(go)
        V = go:GetComponent("CircularScrollView.UICircularScrollView")
        V:Init(function(cell, index)
            filled[#filled + 1] = index
            cell.transform:Find("Label"):GetComponent("Text").text = "Rank " .. index
        end)
    end
)";

struct CircularTest : lumora::testing::WidgetsFixture {
    std::shared_ptr<ScrollRect> sr;
    std::shared_ptr<UICircularScrollView> view;
    std::shared_ptr<GameObject> first, end;

    void Make(e_Direction dir = e_Direction::Vertical, int row = 1) {
        bool vertical = dir == e_Direction::Vertical;
        sr = ScrollView(640, 360, 300, 250, vertical);
        // One wheel notch moves 50 units, the height of one row, so notches in the vertical tests
        // can be read as rows.
        sr->scrollSensitivity = 50;
        sr->inertia = false;
        auto cell = ItemTemplate(sr->content.get(), 0, 50, false);
        auto* rt = cell->rectTransform();
        // Vertical cells stretch with the content's width and fix only their height of 50.
        // Horizontal cells have a fixed size of 60 x 50.
        if (vertical) {
            rt->setAnchorMin({0, 1});
            rt->setAnchorMax({1, 1});
            rt->setSizeDelta({0, 50});
        } else {
            rt->setAnchorMin({0, 1});
            rt->setAnchorMax({0, 1});
            rt->setSizeDelta({60, 50});
        }
        first = Box("First", 640, 500, 20, 20);
        end = Box("End", 640, 220, 20, 20);
        view = sr->gameObject()->AddComponent<UICircularScrollView>();
        // Direction, row count and arrows are in place before Setup calls Init.
        view->m_Direction = dir;
        view->m_Row = row;
        view->m_PointingFirstArrow = first;
        view->m_PointingEndArrow = end;
        Frame();
        lua.DoString(kScript, "rank");
        lua.CallFunction("Setup", {Value(sr->gameObject()->shared())});
    }
    void Show(int n) {
        lua.DoString("V:ShowList(" + std::to_string(n) + ")", "show");
        Frame();
    }
    // Entries out of view keep their place in m_CellInfos with an empty obj, so the vector's size
    // is the list's length and not the number of live objects.
    int Bound() {
        int n = 0;
        for (const auto& c : view->m_CellInfos) n += c.obj ? 1 : 0;
        return n;
    }
    int Objects() {  // every cell object ever made: bound ones plus the pool
        return Bound() + static_cast<int>(view->poolsObj.size());
    }
    // Negative notches scroll toward the end. The pointer is put over the view so that the wheel
    // reaches it, and the 150 extra frames let the position come to rest.
    void Wheel(float notches) {
        input().InjectMousePosition({640, 360});
        input().InjectMouseScroll({0, notches});
        Frame();
        engine.RunFrames(150);
    }
    // An entry without an object gives an empty string, so asking for one out of view is allowed.
    std::string LabelOf(int i) {
        auto& obj = view->m_CellInfos[static_cast<size_t>(i)].obj;
        return obj ? obj->transform()->Find("Label")->gameObject()->GetComponent<Text>()->text()
                   : "";
    }
};

TEST_F(CircularTest, ScriptsReachTheClassByItsNamespace) {
    Make();
    EXPECT_EQ(Str("V ~= nil"), "true");
    EXPECT_EQ(Str("type(CircularScrollView.UICircularScrollView)"), "table");
    EXPECT_EQ(Num("CircularScrollView.e_Direction.Vertical"), 1);
    EXPECT_EQ(Str("V.m_Direction == CircularScrollView.e_Direction.Vertical"), "true");
}

TEST_F(CircularTest, PoolKeepsOnlyTheCellsInViewBoundWhileScrolling) {
    Make();
    Show(100);
    EXPECT_EQ(Bound(), 6);  // rows 0..5 reach into a 250-unit view of 50-unit cells
    EXPECT_EQ(LabelOf(0), "Rank 1");
    EXPECT_EQ(view->m_MinIndex, 0);
    EXPECT_EQ(view->m_MaxIndex, 5);
    // The notches add up: after -1 and -2 the offset is 150, and entry 2, spanning 100 to 150,
    // still counts because it touches the edge. After -40 and -52 more it is 4750, the end of 100
    // rows, where entry 94 is the lowest; 3 back gives 4600 and entry 91.
    struct Step {
        float notches;
        int firstBound;
    } steps[] = {{-1, 0}, {-2, 2}, {-40, 42}, {-52, 94}, {3, 91}, {92, 0}};
    int made = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& s : steps) {
            Wheel(s.notches);
            int lowest = -1;
            for (size_t i = 0; i < view->m_CellInfos.size(); ++i)
                if (view->m_CellInfos[i].obj) {
                    if (lowest < 0) lowest = static_cast<int>(i);
                    EXPECT_EQ(LabelOf(static_cast<int>(i)), "Rank " + std::to_string(i + 1));
                }
            EXPECT_EQ(lowest, s.firstBound) << s.notches;
            // Seven is reached when the offset falls on a row border: at 150 the view ends at 400,
            // so entries 2 to 8 all touch it. At offset 0 there is no row before the edge, hence
            // six.
            EXPECT_LE(Bound(), 7) << s.notches;
        }
        // The second pass over the same positions makes no new object.
        if (pass == 0) made = Objects();
        // The steps end at offset 0, so both passes start from the same place and need the same
        // number of objects.
        EXPECT_EQ(Objects(), made);
    }
    // Scrolled out and back: bound again, the callback called again with the 1-based index.
    lua.DoString("filled = {}", "reset");
    // At offset 500 entry 0 has lost its object, so the way back has to bind it anew and call the
    // callback with 1.
    Wheel(-10);
    Wheel(10);
    EXPECT_EQ(
        Str("(function() for _, v in ipairs(filled) do if v == 1 then return true end end end)()"),
        "true");
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(CircularTest, ArrowsAtBothEndsAndHiddenForShortContent) {
    Make();
    Show(100);
    EXPECT_FALSE(first->activeSelf());  // at the start: only "more after"
    EXPECT_TRUE(end->activeSelf());
    Wheel(-40);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_TRUE(end->activeSelf());
    // 2000 + 2750 = 4750, which is 5000 units of content less the 250 of the view: the very end.
    Wheel(-55);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_FALSE(end->activeSelf());
    Show(5);  // 250 units in a 250-unit view
    EXPECT_FALSE(first->activeSelf());
    EXPECT_FALSE(end->activeSelf());
}

TEST_F(CircularTest, ShowingFewerCellsParksTheRestAndScrollsBack) {
    Make();
    Show(10);
    Wheel(-2);
    EXPECT_NEAR(sr->content->anchoredPosition().y, 100, 0.01f);
    // Ten entries allow an offset of up to 250. Four are 200 units high, less than the view, so
    // the offset of 100 has to return to 0.
    Show(4);
    EXPECT_NEAR(sr->content->anchoredPosition().y, 0, 0.01f);
    EXPECT_EQ(Bound(), 4);
    EXPECT_EQ(view->m_CellInfos.size(), 4u);
    sr->content->setAnchoredPosition({0, 0});
    Show(4);  // the same count keeps the scroll position
    EXPECT_EQ(Bound(), 4);
    Show(0);
    EXPECT_EQ(Bound(), 0);
    // An empty list leaves the content as high as the view, not 0.
    EXPECT_NEAR(sr->content->rect().height, 250, 0.01f);
    for (const auto& c : sr->content->children()) EXPECT_FALSE(c->activeSelf()) << c->name();
}

TEST_F(CircularTest, UpdateCallsAndBadIndices) {
    Make();
    Show(20);
    lua.DoString("filled = {}; V:UpdateList()", "update");
    EXPECT_EQ(Num("#filled"), 6);
    lua.DoString("filled = {}; V:UpdateCell(3)", "cell");
    EXPECT_EQ(Num("#filled"), 1);
    EXPECT_EQ(Num("filled[1]"), 3);
    // Valid indices are 1 to 20, so 0 is refused as well. The pcall turns the raised error into a
    // false and a message that can be read here.
    for (const char* bad : {"0", "21", "-1"}) {
        auto r = lua.DoString(std::string("return pcall(function() V:UpdateCell(") + bad + ") end)",
                              "bad");
        ASSERT_FALSE(r.empty());
        EXPECT_FALSE(r[0].AsBool()) << bad;
        EXPECT_NE(r[1].AsText().find("outside 1..20"), std::string::npos) << r[1].AsText();
    }
    // A callback that raises is logged once per call and the list carries on.
    lua.DoString("V:Init(function() error('bad cell') end)", "raise");
    // One error after both calls shows that the second Init does not call the callback by itself.
    lua.DoString("V:UpdateCell(2)", "cell");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("bad cell"), std::string::npos);
    // Once disposed, UpdateList no longer reaches the raising callback, so the error count stays
    // at 1.
    lua.DoString("V:DisposeAll(); V:UpdateList()", "disposed");
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(CircularTest, HorizontalGridPlacesCellsColumnByColumn) {
    Make(e_Direction::Horizontal, 2);
    // Set after Init and still honoured, because the layout is worked out in ShowList.
    view->m_Spacing = 10;
    Show(9);
    // Two cells per column, columns 70 units apart.
    auto pos = [&](int i) { return view->m_CellInfos[static_cast<size_t>(i)].pos; };
    // Entry 3 is in column 3 / 2 = 1 and row 3 % 2 = 1: x is 60 + 10 and y is -(50 + 10). Entry 8
    // opens column 4 at 280. Five columns of 70 make the content 350 wide, trailing gap included.
    EXPECT_NEAR(pos(3).x, 70, 0.01f);
    EXPECT_NEAR(pos(3).y, -60, 0.01f);
    EXPECT_NEAR(pos(8).x, 280, 0.01f);
    EXPECT_NEAR(sr->content->rect().width, 350, 0.01f);
    // Columns 0..4 (x up to 280) lie within the 300-unit view.
    EXPECT_EQ(Bound(), 9);
    auto* cell = view->m_CellInfos[0].obj->rectTransform();
    EXPECT_NEAR(cell->rect().width, 60, 0.01f);
    EXPECT_NEAR(cell->rect().height, 50, 0.01f);
}

TEST_F(CircularTest, InitWithoutAScrollViewIsAnError) {
    auto go = Box("Lonely", 100, 100);
    auto v = go->AddComponent<UICircularScrollView>();
    // The object has no ScrollRect. Init reports that once, and a later ShowList adds one more
    // error instead of failing on the absent view.
    v->Init(nullptr);
    ASSERT_EQ(errors.size(), 1u);
    v->ShowList(3);
    EXPECT_EQ(errors.size(), 2u);
}

}  // namespace
