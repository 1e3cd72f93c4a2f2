/*
 * Fills a layout group with item objects cloned from a template, one per data index, and tracks
 * which index is selected. In loop mode only enough items to cover the view exist, and padding
 * before and after them stands in for the rest. Start measures the layout and hooks the scroll
 * view; afterwards scrolling, resizing and selecting by index all end in UpdateView, which assigns
 * data to the items. Items report clicks back through OnItemClick, and SelectItem passes the
 * choice to a script function.
 */
#include "widgets/DataGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Destroy.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "scripting/UIClickHandler.h"
#include "widgets/ItemRender.h"
#include "widgets/WidgetCall.h"

namespace lumora {

using namespace engine;

namespace {
constexpr int kUILayer = 5;
// Rows times pitch stay within the integers a float holds exactly, so positions stay exact.
constexpr long long kMaxContentSpace = 1 << 24;

// Rounds up, so 7 items at 3 per row make 3 rows. A divisor of zero or less returns n itself.
int CeilDiv(int n, int d) {
    return d <= 0 ? n : n / d + (n % d > 0 ? 1 : 0);
}
}  // namespace

// Copies only the settings. The item list, the layout references and the scroll listener belong to
// one instance, and the copy's own Start sets them up.
DataGrid::DataGrid(const DataGrid& o)
    : MonoBehaviour(o),
      maxLength(o.maxLength),
      useLoopItems(o.useLoopItems),
      ItemCell(o.ItemCell),
      useClickEvent(o.useClickEvent),
      autoSelectFirst(o.autoSelectFirst),
      onItemSelectedFunc(o.onItemSelectedFunc) {}

void DataGrid::RemapReferences(const CloneMap& map) {
    map.Fix(ItemCell);
}

// The number of items side by side across the scroll direction. It is at least 1 because other
// methods divide by it; a list group or a flexible grid counts as 1.
int DataGrid::ConstraintCount() const {
    auto grid = std::dynamic_pointer_cast<GridLayoutGroup>(m_LayoutGroup);
    if (!grid || grid->constraint() == GridLayoutGroup::Constraint::Flexible) return 1;
    return std::max(1, grid->constraintCount());
}

// The item count actually used: negative lengths become 0, and long lists are cut to what the
// content space allows. maxLength itself keeps the value it was given.
int DataGrid::DataCount() {
    int n = maxLength;
    if (n < 0) {
        n = 0;
    } else if (m_itemSpace > 0) {
        long long rows = CeilDiv(n, ConstraintCount());
        // Whole rows that fit, times the items per row: a pitch of 100 allows 167772 rows, so
        // 503316 items at 3 per row.
        long long limit = kMaxContentSpace / m_itemSpace * ConstraintCount();
        if (rows * m_itemSpace > kMaxContentSpace) n = static_cast<int>(limit);
    }
    // Remembers the reported length so that the repeated calls during scrolling do not log the
    // same value again.
    if (n != maxLength && m_reportedLength != maxLength) {
        m_reportedLength = maxLength;
        engine().console().LogError("DataGrid '" + gameObject()->name() + "': maxLength " +
                                    std::to_string(maxLength) + " is out of range; showing " +
                                    std::to_string(n) + " items");
    }
    return n;
}

float DataGrid::ViewSpace() const {
    if (!m_tranScrollView) return 0;
    Rect r = m_tranScrollView->rect();
    return m_isVertical ? r.height : r.width;
}

float DataGrid::ContentSpace() const {
    if (!m_content) return 0;
    Rect r = m_content->rect();
    return m_isVertical ? r.height : r.width;
}

float DataGrid::verticalPos() const {
    return m_scrollView ? m_scrollView->verticalNormalizedPosition() : 0;
}
void DataGrid::setVerticalPos(float v) {
    if (m_scrollView) m_scrollView->setVerticalNormalizedPosition(v);
}
float DataGrid::horizonPos() const {
    return m_scrollView ? m_scrollView->horizontalNormalizedPosition() : 0;
}
void DataGrid::setHorizonPos(float v) {
    if (m_scrollView) m_scrollView->setHorizontalNormalizedPosition(v);
}

// Before Start this only stores the number, since UpdateView returns at once without a layout
// group.
void DataGrid::setMaxLength(int n) {
    maxLength = n;
    UpdateView();
}

void DataGrid::Start() {
    GameObject* go = gameObject();
    m_toggleGroup = go->GetComponent<ToggleGroup>();
    m_LayoutGroup = go->GetComponentInChildren<LayoutGroup>(true);
    if (!m_LayoutGroup) {
        engine().console().LogError("DataGrid '" + go->name() +
                                    "': no layout group on the grid or below it");
        return;
    }
    m_content =
        std::static_pointer_cast<RectTransform>(m_LayoutGroup->rectTransform()->shared_from_this());
    // Kept because ApplyMargins overwrites the group's padding in loop mode and still needs the
    // original values for the sides across the scroll direction.
    const RectOffset& p = *m_LayoutGroup->padding();
    m_oldPadding = {p.left, p.right, p.top, p.bottom};
    m_scrollView = go->GetComponentInParent<ScrollRect>();
    if (m_scrollView) {
        m_scrollView->gameObject()->layer = kUILayer;
        m_scrollView->decelerationRate = 0.2f;
        m_tranScrollView = std::static_pointer_cast<RectTransform>(
            m_scrollView->rectTransform()->shared_from_this());
        m_isVertical = m_scrollView->vertical;
        int axis = m_isVertical ? 1 : 0;
        if (auto grid = std::dynamic_pointer_cast<GridLayoutGroup>(m_LayoutGroup)) {
            // The pitch is one cell plus its spacing along the scroll axis, cut to a whole number.
            // It stays at its initial value if there is no scroll view to give the axis.
            m_itemSpace = static_cast<int>(grid->cellSize()[axis] + grid->spacing()[axis]);
        } else if (ItemCell && ItemCell->rectTransform()) {
            // A list group: the template's size along the axis plus the spacing.
            auto hv = std::dynamic_pointer_cast<HorizontalOrVerticalLayoutGroup>(m_LayoutGroup);
            Rect r = ItemCell->rectTransform()->rect();
            m_itemSpace =
                static_cast<int>((axis == 1 ? r.height : r.width) + (hv ? hv->spacing() : 0.f));
        }
        // Rounded up so that a partly visible row counts: a 450-unit view with a pitch of 100
        // needs 5.
        if (m_itemSpace > 0)
            m_viewItemCount =
                static_cast<int>(std::ceil(ViewSpace() / static_cast<float>(m_itemSpace)));
    } else {
        engine().console().LogError("scrollRect is null or verticalLayoutGroup is null");
    }
    SetItemRender(ItemCell);
    if (m_scrollView) {
        if (useLoopItems) {
            // A weak reference, so the listener held by the scroll view does not keep the grid
            // alive.
            std::weak_ptr<DataGrid> self = std::static_pointer_cast<DataGrid>(shared_from_this());
            m_scrollListener = m_scrollView->onValueChanged().AddListener([self](Vector2 v) {
                if (auto g = self.lock(); g && !g->destroyed()) g->OnScroll(v);
            });
        }
        // When the selected item scrolls out of the loop's window no toggle is on, and the group
        // has to permit that.
        if (m_toggleGroup) m_toggleGroup->allowSwitchOff = useLoopItems;
    }
    m_started = true;
    // The literal 0 picks the int overload, not the bool one. It scrolls to the start and makes
    // the first items.
    ResetScrollPosition(0);
}

void DataGrid::OnDestroy() {
    if (m_scrollView && m_scrollListener)
        m_scrollView->onValueChanged().RemoveListener(m_scrollListener);
    m_scrollListener = 0;
    onItemSelectedFunc = nullptr;
}

// Takes a new template. One that is not a UI object is refused and the previous template stays in
// use.
void DataGrid::SetItemRender(const std::shared_ptr<GameObject>& goItemRender) {
    if (goItemRender && !goItemRender->rectTransform()) {
        engine().console().LogError("DataGrid '" + gameObject()->name() + "': item template '" +
                                    goItemRender->name() + "' is not a UI object");
        return;
    }
    // The template itself is hidden; MakeItem activates each clone.
    if (goItemRender) goItemRender->SetActive(false);
    m_goItemRender = goItemRender;
    m_itemRenderType = "ItemRender";
}

// Sets the padding along the scroll direction and restores the original padding on the other two
// sides.
void DataGrid::ApplyMargins(int before, int after) {
    if (m_isVertical)
        m_LayoutGroup->SetPadding(m_oldPadding.left, m_oldPadding.right, before, after);
    else
        m_LayoutGroup->SetPadding(before, after, m_oldPadding.top, m_oldPadding.bottom);
}

// Brings the items in line with the data count, the scroll position and the selection. N is the
// item count, C the items per row, U the rows in total, S the pitch and V the rows in view.
void DataGrid::UpdateView() {
    if (!m_LayoutGroup) return;
    const int N = DataCount();
    const int C = ConstraintCount();
    const int U = CeilDiv(N, C);
    // Spare rows beyond the view: 1 when the last row is full, 2 when it is not.
    const int K = CeilDiv(C + N % C, C);
    const int S = m_itemSpace, V = m_viewItemCount;
    if (useLoopItems) {
        // Stops the window where its last item is the last of the data. For 100 items at 3 per row
        // with 5 rows in view, U is 34 and K is 2, so the first row is at most 27.
        int a = std::max(0, std::min(m_startIndex / C, U - V - K));
        m_startIndex = a * C;
        long long before = static_cast<long long>(a) * S;
        // The two margins and the live rows together always span the full list, which keeps the
        // scroll range steady. In that example the first row 0 leaves 27 rows of padding after,
        // and row 27 leaves none.
        long long after = std::max(
            0LL, static_cast<long long>(S) * (U - K) - before - static_cast<long long>(S) * V);
        ApplyMargins(static_cast<int>(before), static_cast<int>(after));
    } else {
        m_startIndex = 0;
    }
    if (!m_goItemRender || m_itemRenderType.empty() || !m_content) {
        if (!m_reportedTemplate && !m_goItemRender) {
            m_reportedTemplate = true;
            engine().console().LogError("DataGrid '" + gameObject()->name() +
                                        "': no item template (ItemCell)");
        }
        return;
    }
    // The loop's pool covers the view plus the spare rows: 15 + 3 + 1 = 19 items in the example,
    // so a window starting at 81 ends at 99.
    const int R = useLoopItems ? C * V + C + N % C : N;
    const int n = std::min(R, N);
    // Items past the needed count are hidden and destroyed; their slots are emptied here and
    // removed by the next loop.
    for (size_t i = static_cast<size_t>(std::max(n, 0)); i < m_items.size(); ++i) {
        if (auto& it = m_items[i]; it && it->gameObject()) {
            it->gameObject()->SetActive(false);
            engine().Destroy(it->gameObject());
        }
        m_items[i] = nullptr;
    }
    // Goes backwards so that an erase does not shift slots still to be visited. Afterwards no slot
    // is empty, and the loop below can use each one unchecked.
    for (size_t i = m_items.size(); i-- > 0;)
        if (!m_items[i] || !IsAlive(m_items[i]) || !m_items[i]->gameObject())
            m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(i));
    // Slot i shows data index m_startIndex + i. Existing items are given new data, and clones are
    // made only past the end of the pool.
    for (int i = 0; i < n; ++i) {
        int d = m_startIndex + i;
        if (d >= N || d < 0) continue;
        if (static_cast<size_t>(i) < m_items.size()) {
            auto& item = m_items[static_cast<size_t>(i)];
            item->SetData(d);
            // A reused item still carries the toggle state of the index it showed before, so it is
            // set again from the selection.
            if (useClickEvent || autoSelectFirst)
                if (auto t = item->gameObject()->GetComponent<Toggle>())
                    t->setIsOn(d == m_selectedData);
        } else if (auto item = MakeItem(i, d)) {
            m_items.push_back(std::move(item));
        }
    }
}

std::shared_ptr<ItemRender> DataGrid::MakeItem(int i, int d) {
    auto go = Instantiate(*m_goItemRender, m_content.get(), false);
    if (!go) return nullptr;
    // The suffix is the slot number, not the data index, which changes as the item is reused.
    go->setName(m_goItemRender->name() + std::to_string(i));
    go->SetActive(true);
    // The component is added by its type name. If that fails the clone is destroyed and the null
    // result keeps it out of m_items.
    auto render = std::dynamic_pointer_cast<ItemRender>(go->AddComponent(m_itemRenderType));
    if (!render) {
        engine().console().LogError("DataGrid '" + gameObject()->name() +
                                    "': cannot add the item component " + m_itemRenderType);
        engine().Destroy(go.get());
        return nullptr;
    }
    render->SetData(d);
    render->m_owner = std::static_pointer_cast<DataGrid>(shared_from_this());
    render->gameObj = go;
    if (useClickEvent) {
        std::weak_ptr<DataGrid> self = render->m_owner;
        UIClickHandler::Get(go.get())->AddClick([self](GameObject* clicked, PointerEventData&) {
            if (auto g = self.lock(); g && !g->destroyed()) g->OnItemClick(clicked);
        });
    }
    if (auto t = go->GetComponent<Toggle>(); t && m_toggleGroup) {
        t->setGroup(m_toggleGroup);
        // Reused toggles flip while scrolling, and without a transition those flips are not
        // animated.
        if (useLoopItems) t->transition = Selectable::Transition::None;
    }
    return render;
}

// Turns the normalized scroll position into the first visible row.
void DataGrid::OnScroll(Vector2 pos) {
    if (m_itemSpace <= 0) return;
    // Vertical positions run from 1 at the start to 0 at the end and horizontal ones the other
    // way, so the horizontal value is turned round.
    float f = m_isVertical ? pos.y : 1 - pos.x;
    float content = ContentSpace(), view = ViewSpace();
    // The numerator is the distance scrolled: content 3400, view 500 and f = 0.5 give 1450, which
    // at a pitch of 100 is row 14, or index 42 at 3 per row.
    int first = static_cast<int>(
        std::floor((content - (content - view) * f - view) / static_cast<float>(m_itemSpace)));
    // Pulling past the start gives a negative row, which counts as the first.
    int s = std::max(0, first * ConstraintCount());
    if (s != m_startIndex) {
        m_startIndex = s;
        UpdateView();
    }
}

// For the end it passes the count itself, one past the last index.
void DataGrid::ResetScrollPosition(bool top) {
    ResetScrollPosition(top ? 0 : DataCount());
}

void DataGrid::ResetScrollPosition(int index) {
    const int N = DataCount();
    const int C = ConstraintCount();
    const int U = CeilDiv(N, C);
    int q = index / C;
    // The last row that can stand at the start of the view, or 0 when everything fits.
    int maxA = U - m_viewItemCount > 0 ? U - m_viewItemCount : 0;
    // A negative index scrolls to the end like one past it, so the items follow the view there.
    int a = q < 0 ? maxA : std::clamp(q, 0, maxA);
    float view = ViewSpace(), content = ContentSpace();
    // The share of the scrollable distance that lies before row a: row 10 at a pitch of 100 with
    // content 3400 and view 500 gives 1000 / 2900, about 0.34. Dividing by at least the view keeps
    // short content from giving zero or a negative divisor.
    float p = std::clamp(
        static_cast<float>(a) * static_cast<float>(m_itemSpace) / std::max(view, content - view),
        0.f, 1.f);
    if (a != q) p = 1;  // out of range: the end
    if (m_scrollView) {
        // The vertical position counts from the bottom, so 0.34 from the top is set as 0.66.
        if (m_isVertical)
            m_scrollView->setVerticalNormalizedPosition(1 - p);
        else
            m_scrollView->setHorizontalNormalizedPosition(p);
    }
    m_startIndex = a * C;
    UpdateView();
}

void DataGrid::SelectItem(int d) {
    // Stored before the call, so a script that reads the selection from its callback sees the new
    // one.
    m_selectedData = d;
    if (onItemSelectedFunc)
        CallWidgetFunction(enginePtr(), onItemSelectedFunc, {Value(d)},
                           "DataGrid.onItemSelectedFunc");
}

void DataGrid::OnItemClick(GameObject* clicked) {
    if (!clicked) return;
    auto render = clicked->GetComponent<ItemRender>();
    if (!render) return;
    int d = render->m_renderData;
    // Loop mode lets the group switch off, so a second click on the selected item would clear its
    // toggle; this turns it back on. The script is called again for such a click, unlike in
    // Select.
    if (useLoopItems && d == m_selectedData)
        if (auto t = clicked->GetComponent<Toggle>()) t->setIsOn(true);
    SelectItem(d);
}

// An index past the end is ignored. A negative one is let through and matches no item, so the
// refresh turns the toggles off where they follow the selection.
void DataGrid::Select(int index) {
    if (index >= DataCount()) return;
    if (index != m_selectedData) SelectItem(index);
    UpdateView();
}

// The index counts slots in m_items; in loop mode slot 0 shows data index m_startIndex.
void DataGrid::Enable(int index, bool isEnable) {
    if (index < 0 || static_cast<size_t>(index) >= m_items.size()) return;
    GameObject* go = m_items[static_cast<size_t>(index)]->gameObject();
    auto t = go ? go->GetComponent<Toggle>() : nullptr;
    if (!t) return;
    // The toggle's checked state follows the flag as well, not just whether it responds.
    t->setIsOn(isEnable);
    t->setEnabled(isEnable);
    auto handler = UIClickHandler::Get(go);
    if (!isEnable) {
        handler->RemoveAllHandler(true);
    } else {
        std::weak_ptr<DataGrid> self = std::static_pointer_cast<DataGrid>(shared_from_this());
        handler->AddClick([self](GameObject* clicked, PointerEventData&) {
            if (auto g = self.lock(); g && !g->destroyed()) g->OnItemClick(clicked);
        });
    }
}

}  // namespace lumora
