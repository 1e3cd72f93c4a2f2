// A DataGrid of 100,000 items scrolled for 600 frames against the same scroll over 100 items
// (the cost must not grow with the item count), the heap allocations of those frames once warm,
// and a still hall of 2,000 laid-out elements against the same hall without layout components.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/reflect/ScriptFunction.h"
#include "engine/reflect/Value.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/layout/LayoutElement.h"
#include "support/Bench.h"
#include "widgets/DataGrid.h"
#include "widgets/ItemRender.h"

namespace {
// Being constant-initialised, the counter is ready before any dynamic initialiser allocates. It is
// only ever added to, so a reader takes the difference of two loads.
std::atomic<long> g_allocs{0};
}

// Replacing the global operator counts each plain new in the process, the engine's and the
// standard library's included; array new arrives here too through its default forwarding.
// Over-aligned new has its own operator and is not counted. Relaxed order is enough because the
// count guards no other data.
void* operator new(std::size_t n) {
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be taken for exhausted memory, so a zero-byte request
    // asks for one byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Memory from the replaced new comes from malloc, so both the plain and the sized delete must end
// in free.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

using namespace lumora;
using namespace lumora::engine;
using Clock = std::chrono::steady_clock;

namespace {

// Stands in for the script that fills an item: counts the re-bindings.
struct CountingFunction : ScriptFunction {
    // Grows over the whole life of the scene, so the printed figure includes the warm-up and each
    // timed repeat.
    long calls = 0;
    ValueList Call(const ValueList&) override {
        ++calls;
        return {};
    }
    // Dispose does nothing and IsValid stays true, so one counter can be shared by all the item
    // renders of a grid.
    void Dispose() override {}
    bool IsValid() const override { return true; }
};

struct GridScene {
    // Declared first and so destroyed last: the pointers below are released while the engine still
    // exists.
    Engine engine;
    std::shared_ptr<ScrollRect> sr;
    std::shared_ptr<DataGrid> grid;
    std::shared_ptr<CountingFunction> fill = std::make_shared<CountingFunction>();
    float pos = 0, dir = 1;

    explicit GridScene(int items) {
        engine.console().SetPrintEnabled(false);
        auto canvas = GameObject::CreateUI("Canvas", engine);
        canvas->AddComponent<Canvas>();
        auto view = GameObject::CreateUI("View", engine);
        view->transform()->SetParent(canvas->transform(), false);
        view->rectTransform()->setSizeDelta({400, 600});
        sr = view->AddComponent<ScrollRect>();
        // Sideways movement and inertia are off and the range is unrestricted, because Frame
        // writes the content position itself.
        sr->horizontal = false;
        sr->inertia = false;
        sr->movementType = ScrollRect::MovementType::Unrestricted;
        auto content = GameObject::CreateUI("Content", engine);
        content->transform()->SetParent(view->transform(), false);
        auto* rt = content->rectTransform();
        // Both anchors lie on the view's top edge and the pivot is at the content's top, so the
        // list hangs from the top and a growing y moves it up, towards later items.
        rt->setAnchorMin({0, 1});
        rt->setAnchorMax({1, 1});
        rt->setPivot({0.5f, 1});
        rt->setSizeDelta({0, 600});
        sr->content = std::static_pointer_cast<RectTransform>(rt->shared_from_this());
        auto group = content->AddComponent<VerticalLayoutGroup>();
        // The group leaves heights alone, so an item keeps the 50 units set on its template below.
        group->setChildControlHeight(false);
        group->setChildForceExpandHeight(false);
        content->AddComponent<ContentSizeFitter>()->setVerticalFit(
            ContentSizeFitter::FitMode::PreferredSize);
        auto item = GameObject::CreateUI("Item", engine);
        item->transform()->SetParent(content->transform(), false);
        item->rectTransform()->setSizeDelta({400, 50});
        item->AddComponent<Image>();
        auto label = GameObject::CreateUI("Label", engine);
        label->transform()->SetParent(item->transform(), false);
        label->AddComponent<Text>()->setText("item");
        grid = content->AddComponent<DataGrid>();
        grid->maxLength = items;
        grid->ItemCell = item;
        // The renders are fetched only after these frames, so that the grid has had time to build
        // them; a render made later would not get the counter from this loop.
        engine.RunFrames(3);
        for (auto& r : grid->getItemRenders()) r->AddItemSetDataFunc(fill);
    }
    // One frame of a steady scroll, 37 units a frame, turning at the ends of a 4,000-unit run.
    void Frame() {
        // From 0, step 109 reaches 4,033 and turns the scroll; it then falls to -37, where it
        // turns again. The end is tested after the step, so each turn overshoots by less than one
        // step. At 50 units an item, 100 items span 5,000 units, so the 600-unit view stays within
        // the small list at the far end too.
        pos += dir * 37;
        if (pos > 4000 || pos < 0) dir = -dir;
        sr->content->setAnchoredPosition({0, pos});
        engine.Step(1.f / 60);
    }
};

// Gives the mean seconds per frame. Inside bench::Pair the result is dropped, and main divides
// Pair's own times instead.
double PerFrame(GridScene& s, int frames) {
    auto t0 = Clock::now();
    for (int f = 0; f < frames; ++f) s.Frame();
    return std::chrono::duration<double>(Clock::now() - t0).count() / frames;
}

// `groups` vertical lists of `rows` elements each; with layout off, the same objects without
// the group and element components.
struct Hall {
    Engine engine;
    // Holds the canvas alone; lists and elements are reached through the parent links made in the
    // constructor.
    std::vector<std::shared_ptr<GameObject>> keep;
    Hall(int groups, int rows, bool layout) {
        engine.console().SetPrintEnabled(false);
        auto canvas = GameObject::CreateUI("Canvas", engine);
        canvas->AddComponent<Canvas>();
        keep.push_back(canvas);
        for (int g = 0; g < groups; ++g) {
            auto list = GameObject::CreateUI("List", engine);
            list->transform()->SetParent(canvas->transform(), false);
            if (layout) {
                list->AddComponent<VerticalLayoutGroup>();
                list->AddComponent<ContentSizeFitter>()->setVerticalFit(
                    ContentSizeFitter::FitMode::PreferredSize);
            }
            for (int r = 0; r < rows; ++r) {
                auto e = GameObject::CreateUI("E", engine);
                e->transform()->SetParent(list->transform(), false);
                e->AddComponent<Image>();
                if (layout) e->AddComponent<LayoutElement>()->setPreferredHeight(20);
            }
        }
        // Lets the first layout settle before timing, so that PerFrame measures frames in which
        // nothing changes.
        engine.RunFrames(5);
    }
    double PerFrame(int frames) {
        auto t0 = Clock::now();
        for (int f = 0; f < frames; ++f) engine.Step(1.f / 60);
        return std::chrono::duration<double>(Clock::now() - t0).count() / frames;
    }
};

}  // namespace

int main() {
    const int frames = 600;
    GridScene small(100), big(100000);
    // Both scenes take the same 100 steps, to 3,700 units, before anything is timed.
    for (int f = 0; f < 100; ++f) small.Frame(), big.Frame();  // warm
    auto [big600, small600] = bench::Pair(
        5, [&] { PerFrame(big, frames); }, [&] { PerFrame(small, frames); });
    // Each timed run covers all the frames, so its time is divided by them; 13 us against 10 us
    // would give a ratio of 1.3, over the limit of 1.2.
    double tSmall = small600 / frames, tBig = big600 / frames;
    std::printf(
        "DataGrid scroll: %.2f us per frame over 100 items, %.2f us over 100,000 (%zu and "
        "%zu item objects, %ld and %ld re-bindings)\n",
        tSmall * 1e6, tBig * 1e6, small.grid->m_items.size(), big.grid->m_items.size(),
        small.fill->calls, big.fill->calls);
    bench::Goal("datagrid_scroll_100k_vs_100", tBig / tSmall, "x", bench::Rel::AtMost, 1.2);

    long before = g_allocs.load();
    // Only the big grid runs between the two loads. One allocation in 600 frames would print as
    // 0.002 and already exceed the goal of 0.
    for (int f = 0; f < frames; ++f) big.Frame();
    double perFrame = static_cast<double>(g_allocs.load() - before) / frames;
    std::printf("DataGrid scroll: %.3f heap allocations per frame once warm\n", perFrame);
    bench::Goal("datagrid_scroll_allocations", perFrame, "per_frame", bench::Rel::AtMost, 0);

    // 40 lists of 50 make the 2,000 elements in both halls; the first adds 40 groups, 40 fitters
    // and 2,000 layout elements.
    Hall on(40, 50, true), off(40, 50, false);
    auto [on300, off300] = bench::Pair(
        7, [&] { on.PerFrame(300); }, [&] { off.PerFrame(300); });
    double tOn = on300 / 300, tOff = off300 / 300;
    std::printf("still hall of 2,000 elements: %.2f us per frame with layout, %.2f us without\n",
                tOn * 1e6, tOff * 1e6);
    bench::Goal("still_layout_vs_off", tOn / tOff, "x", bench::Rel::AtMost, 1.1);
    return 0;
}
