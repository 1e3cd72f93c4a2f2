/*
 * Loads the demo hall's panel template and its Lua script from the source tree, then checks that
 * the C++ widgets and the script stay in step while a pointer drags and clicks. HallSource turns a
 * template name into JSON text; SetUp instantiates the panel under the fixture's canvas, binds and
 * fills it from Lua, and keeps the catalogue's grid. The tests inject drags, run frames so the
 * widgets can react, then compare labels and indices with the data or with values read back from
 * HallView.
 */
#include <fstream>
#include <sstream>

#include "WidgetsFixture.h"
#include "engine/assets/TemplateLoader.h"
#include "widgets/DataGrid.h"
#include "widgets/ItemRender.h"
#include "widgets/NewCarouselImage.h"
#include "widgets/UICircularScrollView.h"

using namespace lumora;
using namespace lumora::engine;

namespace {

// A file that cannot be opened gives an empty string, which ReadTemplate reports as a failure.
std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The demo hall bundle's templates, read from the source tree.
struct HallSource : TemplateSource {
    bool ReadTemplate(const std::string& name, std::string& json, std::string& file) override {
        file = std::string(LUMORA_SOURCE_DIR) + "/demo/hall/bundles/Hall/" + name + ".prefab.json";
        json = ReadText(file);
        return !json.empty();
    }
    std::shared_ptr<Object> FindAsset(const std::string&, const std::string&) override {
        return nullptr;
    }
};

// The demo hall's panel and its own script, driven by injected pointer input.
struct DemoHallTest : lumora::testing::WidgetsFixture {
    std::shared_ptr<GameObject> panel;
    std::shared_ptr<DataGrid> grid;

    void SetUp() override {
        WidgetsFixture::SetUp();
        HallSource source;
        std::string json, file, error;
        ASSERT_TRUE(source.ReadTemplate("HallPanel", json, file));
        auto templ = TemplateLoader::Load(json, file, &source, engine, error);
        ASSERT_TRUE(templ) << error;
        panel = Instantiate(*templ, canvas->transform(), false);
        std::string script =
            ReadText(std::string(LUMORA_SOURCE_DIR) + "/demo/hall/lua/Logic/HallView.lua");
        lua.DoString(script, "Logic/HallView");
        // Bind takes a table that is built in Lua, so this global wrapper leaves the panel as the
        // one argument to pass from C++.
        lua.DoString("function BindHall(p) HallView.Bind(p, {Fish = {}, Slot = {}}) end", "bind");
        lua.CallFunction("BindHall", {Value(panel)});
        Frame();
        lua.DoString("HallView.Fill()", "fill");  // the coroutine pump is the Lua manager's
        Frame();
        grid =
            panel->transform()->Find("Catalogue/Content")->gameObject()->GetComponent<DataGrid>();
        ASSERT_TRUE(grid);
    }
    std::string Label(GameObject* go) {
        return go->transform()->Find("Label")->gameObject()->GetComponent<Text>()->text();
    }
    // Data indices count from 0 and Lua arrays from 1: d = 0 reads HallView.entries[1].
    std::string Entry(int d) { return Str("HallView.entries[" + std::to_string(d + 1) + "]"); }
    // Compares each label with the entry for the item's own m_renderData, not for its slot in
    // m_items, because recycling changes which entry an item shows.
    void ExpectCatalogueShowsItsData(const std::string& where) {
        ASSERT_EQ(grid->m_items.size(), 8u) << where;
        for (const auto& r : grid->m_items)
            EXPECT_EQ(Label(r->gameObject()), Entry(r->m_renderData)) << where;
    }
    // Moves in two steps before letting go: a drag of {0, 300} reports 30, then 300, and releases
    // at the end point.
    void DragBy(Vector2 from, Vector2 by) {
        Press(from.x, from.y);
        MoveTo(from.x + by.x * 0.1f, from.y + by.y * 0.1f);
        MoveTo(from.x + by.x, from.y + by.y);
        Release(from.x + by.x, from.y + by.y);
    }
};

TEST_F(DemoHallTest, CatalogueRecyclesItsItemsWhileDragged) {
    EXPECT_EQ(Entry(0), "Fish");
    EXPECT_EQ(Label(grid->m_items[0]->gameObject()), "Fish");
    EXPECT_EQ(Label(grid->m_items[2]->gameObject()), "Table 003");
    ExpectCatalogueShowsItsData("start");
    for (int i = 0; i < 6; ++i) {
        DragBy({300, 150}, {0, 300});
        engine.RunFrames(30);
        // Checked after every drag, before the long run that lets the inertia die, so a stale
        // label on a recycled item shows up here too.
        ExpectCatalogueShowsItsData("drag " + std::to_string(i));
    }
    engine.RunFrames(300);  // inertia runs out
    EXPECT_GT(grid->m_startIndex, 20);
    ExpectCatalogueShowsItsData("settled");
    // A click picks the entry under the pointer.
    Vector3 p = grid->m_items[3]->gameObject()->transform()->position();
    // Read before the click, so it names the entry the item showed when it was pressed.
    std::string want = Entry(grid->m_items[3]->m_renderData);
    Click(p.x, p.y);
    EXPECT_EQ(Str("HallView.picked"), want);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(DemoHallTest, RankingAndBannersFollowTheirDrags) {
    auto ranking = panel->transform()
                       ->Find("Ranking")
                       ->gameObject()
                       ->GetComponent<CircularScrollView::UICircularScrollView>();
    ASSERT_TRUE(ranking->m_CellInfos[0].obj);
    // The trailing space matters: without it "#10" would pass for "#1".
    EXPECT_EQ(Label(ranking->m_CellInfos[0].obj.get()).substr(0, 3), "#1 ");
    DragBy({1000, 200}, {0, 400});
    engine.RunFrames(300);
    EXPECT_FALSE(ranking->m_CellInfos[0].obj);  // scrolled out, back in the pool
    for (size_t i = 0; i < ranking->m_CellInfos.size(); ++i)
        if (auto& o = ranking->m_CellInfos[i].obj) {
            // The prefix is "#", the digits and a space: i = 9 compares the 4 characters "#10 ".
            EXPECT_EQ(Label(o.get()).substr(0, 2 + std::to_string(i + 1).size()),
                      "#" + std::to_string(i + 1) + " ");
        }

    auto banners =
        panel->transform()->Find("Banners")->gameObject()->GetComponent<NewCarouselImage>();
    EXPECT_EQ(banners->CellCount(), 4);
    ASSERT_TRUE(engine.RunUntil([&] { return !banners->m_IsNormalizing; }, 200));
    int before = banners->CurrentIndex();  // auto-play has been paging meanwhile
    // With auto-play off, only the drag below can change the page.
    lua.DoString("HallView.banners.mAutoLoop = false", "hold");
    DragBy({300, 550}, {-0.3f * 510, 0});  // 30 % of a pitch to the left: the next banner
    ASSERT_TRUE(engine.RunUntil([&] { return !banners->m_IsNormalizing; }, 200));
    Frame();
    // The remainder wraps the last banner to the first: from 3 the next is 0.
    EXPECT_EQ(banners->CurrentIndex(), (before + 1) % 4);
    EXPECT_EQ(Num("HallView.banner"), (before + 1) % 4);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
