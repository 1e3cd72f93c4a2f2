/*
 * Shows a long list with few objects by binding them to cells as these scroll into view. Init must
 * succeed first: it finds the content and template, measures them and hooks the scroll event.
 * ShowList then lays out the cells and binds the visible ones, and ScrollRectListener moves
 * objects between cells and pool as the content moves. m_CellInfos holds each cell's position and,
 * while bound, its object; the object's name carries the cell's index to CallBack.
 */
#include "widgets/UICircularScrollView.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Destroy.h"
#include "engine/ui/ScrollRect.h"
#include "widgets/WidgetCall.h"

namespace lumora::CircularScrollView {

using namespace engine;

// Copies only the configuration. Callbacks, pool, cells and the init flags start fresh, so a clone
// needs its own Init and ShowList.
UICircularScrollView::UICircularScrollView(const UICircularScrollView& o)
    : MonoBehaviour(o),
      m_PointingFirstArrow(o.m_PointingFirstArrow),
      m_PointingEndArrow(o.m_PointingEndArrow),
      m_Direction(o.m_Direction),
      m_IsShowArrow(o.m_IsShowArrow),
      m_Row(o.m_Row),
      m_Spacing(o.m_Spacing),
      m_CellObject(o.m_CellObject) {}

void UICircularScrollView::RemapReferences(const CloneMap& map) {
    map.Fix(m_PointingFirstArrow);
    map.Fix(m_PointingEndArrow);
    map.Fix(m_CellObject);
}

// p is the cell's place along the scroll axis, and adding the content's offset gives its place in
// the view. With cells 100 high, a cell at -200 and the content moved up by 310 gives 110, which
// is more than 100, so the cell is out above. A cell exactly on a limit still counts as in range.
bool UICircularScrollView::IsOutOfRange(float p) const {
    Vector2 a = m_ContentRectTrans ? m_ContentRectTrans->anchoredPosition() : Vector2{};
    if (Vertical()) {
        float v = a.y + p;
        return v > m_CellObjectHeight || v < -m_PlaneHeight;
    }
    float v = a.x + p;
    return v < -m_CellObjectWidth || v > m_PlaneWidth;
}

// Cell positions run right and down from the content's top-left corner, so the anchors must start
// there. A top-left point, or a stretch across the scroll axis from that corner, is kept; anything
// else becomes that stretch.
void UICircularScrollView::CheckAnchor(RectTransform* rt) const {
    Vector2 mn = rt->anchorMin(), mx = rt->anchorMax();
    auto is = [](Vector2 v, float x, float y) { return v.x == x && v.y == y; };
    if (Vertical()) {
        if ((is(mn, 0, 1) && is(mx, 0, 1)) || (is(mn, 0, 1) && is(mx, 1, 1))) return;
        rt->setAnchorMin({0, 1});
        rt->setAnchorMax({1, 1});
    } else {
        if ((is(mn, 0, 1) && is(mx, 0, 1)) || (is(mn, 0, 0) && is(mx, 0, 1))) return;
        rt->setAnchorMin({0, 0});
        rt->setAnchorMax({0, 1});
    }
}

std::shared_ptr<GameObject> UICircularScrollView::TakePoolsObj() {
    std::shared_ptr<GameObject> go;
    // Takes the object pooled last and drops those destroyed while they waited.
    while (!poolsObj.empty() && !go) {
        go = poolsObj.back();
        poolsObj.pop_back();
        if (!IsAlive(go)) go = nullptr;
    }
    if (!go) {
        // With the pool empty a new cell is cloned from the template; if that is gone the caller
        // gets null and must cope.
        if (!IsAlive(m_CellObject)) return nullptr;
        go = Instantiate(*m_CellObject, nullptr, false);
        if (!go) return nullptr;
    }
    go->transform()->SetParent(m_ContentRectTrans.get(), false);
    go->transform()->setLocalScale({1, 1, 1});
    go->transform()->setLocalPosition({0, 0, 0});
    if (RectTransform* rt = go->rectTransform()) {
        // Across the axis a stretched cell takes the content's size; a cell anchored at a point
        // keeps the template's, or it would have none.
        bool stretched = Vertical() ? rt->anchorMin().x != rt->anchorMax().x
                                    : rt->anchorMin().y != rt->anchorMax().y;
        if (Vertical())
            rt->setSizeDelta({stretched ? 0 : m_CellObjectWidth, m_CellObjectHeight});
        else
            rt->setSizeDelta({m_CellObjectWidth, stretched ? 0 : m_CellObjectHeight});
    }
    go->SetActive(true);
    return go;
}

void UICircularScrollView::SetPoolsObj(const std::shared_ptr<GameObject>& go) {
    // Lets ShowList hand over cells that hold no object.
    if (!IsAlive(go)) return;
    poolsObj.push_back(go);
    go->SetActive(false);
}

// The index is read back from the object's name, so the name must be set before this runs. Name
// "4" reaches the script as 5; a name that isn't a number leaves index 0 and reports 1.
void UICircularScrollView::CallBack(GameObject* go) {
    if (!go) return;
    const std::string& name = go->name();
    int index = 0;
    std::from_chars(name.data(), name.data() + name.size(), index);
    if (m_FuncCallBackFunc)
        CallWidgetFunction(enginePtr(), m_FuncCallBackFunc,
                           {Value::FromObject(go), Value(index + 1)},
                           "UICircularScrollView.callBack");
}

void UICircularScrollView::Init(Fn callBack, Fn onClickCallBack, Fn onButtonClickCallBack) {
    if (onButtonClickCallBack) m_FuncOnButtonClickCallBack = std::move(onButtonClickCallBack);
    Init(std::move(callBack), std::move(onClickCallBack));
}

void UICircularScrollView::Init(Fn callBack, Fn onClickCallBack) {
    // Replaced on every call, even by null, whereas the click callbacks are kept when null is
    // passed. A repeated Init therefore only swaps callbacks.
    m_FuncCallBackFunc = std::move(callBack);
    if (onClickCallBack) m_FuncOnClickCallBack = std::move(onClickCallBack);
    if (m_isInited) return;
    GameObject* go = gameObject();
    m_ScrollView = go->GetComponent<ScrollRect>();
    // Failing here or at the template check leaves m_isInited false, so ShowList refuses to run
    // and Init can be tried again.
    if (!m_ScrollView || !m_ScrollView->content || !go->rectTransform()) {
        engine().console().LogError("UICircularScrollView '" + go->name() +
                                    "': Init needs a scroll view with a content on its object");
        m_ScrollView = nullptr;
        return;
    }
    m_ContentRectTrans = m_ScrollView->content;
    m_Content = m_ContentRectTrans->gameObject()->shared();
    if (!m_CellObject && m_ContentRectTrans->childCount() > 0)
        m_CellObject = m_ContentRectTrans->GetChild(0)->gameObject()->shared();
    if (!m_CellObject || !m_CellObject->rectTransform()) {
        engine().console().LogError("UICircularScrollView '" + go->name() +
                                    "': no cell template (a UI object)");
        m_CellObject = nullptr;
        return;
    }
    // The template itself is pooled and becomes an ordinary cell, yet later clones are still made
    // from it, so it must stay alive.
    SetPoolsObj(m_CellObject);

    RectTransform* cell = m_CellObject->rectTransform();
    cell->setPivot({0, 1});
    CheckAnchor(cell);
    cell->setAnchoredPosition({0, 0});
    // Measured after the anchors are settled, since changing them can change the rect.
    m_CellObjectWidth = cell->rect().width;
    m_CellObjectHeight = cell->rect().height;

    rectTrans = std::static_pointer_cast<RectTransform>(go->rectTransform()->shared_from_this());
    m_PlaneWidth = rectTrans->rect().width;
    m_PlaneHeight = rectTrans->rect().height;

    m_ContentWidth = m_ContentRectTrans->rect().width;
    m_ContentHeight = m_ContentRectTrans->rect().height;
    m_ContentRectTrans->setPivot({0, 1});
    CheckAnchor(m_ContentRectTrans.get());

    // The listeners hold a weak pointer so that the scroll view's event doesn't keep this
    // component alive.
    std::weak_ptr<UICircularScrollView> self =
        std::static_pointer_cast<UICircularScrollView>(shared_from_this());
    auto& changed = m_ScrollView->onValueChanged();
    // Clears every listener on the event, including those added elsewhere before Init.
    changed.RemoveAllListeners();
    changed.AddListener([self](Vector2) {
        if (auto s = self.lock(); s && !s->destroyed()) s->ScrollRectListener();
    });
    if (m_PointingFirstArrow || m_PointingEndArrow) {
        changed.AddListener([self](Vector2) {
            if (auto s = self.lock(); s && !s->destroyed()) s->OnDragListener();
        });
        OnDragListener();
    }
    // Set last, so it means Init succeeded. m_IsInited, which differs only in case, means ShowList
    // has filled m_CellInfos.
    m_isInited = true;
}

// Rebuilds the cell table for num cells. Cells that existed before keep their position and, if
// still visible, their object; the rest are laid out anew. The callback runs for every cell that
// gets an object, kept ones included.
void UICircularScrollView::ShowList(int num) {
    if (!m_isInited) {
        engine().console().LogError("UICircularScrollView: ShowList before a successful Init");
        return;
    }
    if (num < 0) num = 0;
    m_MinIndex = m_MaxIndex = -1;
    // Rounds up so that a partly filled line counts: 10 cells with m_Row 3 need 4 lines. An m_Row
    // of zero or less works as 1.
    const int rows = m_Row > 0 ? (num + m_Row - 1) / m_Row : num;
    const int row = m_Row > 0 ? m_Row : 1;
    if (Vertical()) {
        // Never smaller than the view: 4 lines of 100 plus spacing 10 give 440, while 2 lines give
        // 220 and are raised to a view height of 300.
        m_ContentHeight =
            std::max((m_Spacing + m_CellObjectHeight) * static_cast<float>(rows), m_PlaneHeight);
        m_ContentRectTrans->setSizeDelta({m_ContentRectTrans->sizeDelta().x, m_ContentHeight});
        // A new count returns to the start, the same count keeps the scroll position. This must
        // precede the range tests below, which read the content's position.
        if (num != m_MaxCount)
            m_ContentRectTrans->setAnchoredPosition({m_ContentRectTrans->anchoredPosition().x, 0});
    } else {
        m_ContentWidth =
            std::max((m_Spacing + m_CellObjectWidth) * static_cast<float>(rows), m_PlaneWidth);
        m_ContentRectTrans->setSizeDelta({m_ContentWidth, m_ContentRectTrans->sizeDelta().y});
        if (num != m_MaxCount)
            m_ContentRectTrans->setAnchoredPosition({0, m_ContentRectTrans->anchoredPosition().y});
    }
    int k = 0;
    if (m_IsInited) {
        // Cells below k are carried over; objects of cells from k on go back to the pool first, so
        // the loop below can reuse them. m_IsClearList discards all the old cells.
        k = std::min(num, m_MaxCount);
        if (m_IsClearList) k = 0;
        for (size_t i = static_cast<size_t>(k); i < m_CellInfos.size(); ++i) {
            SetPoolsObj(m_CellInfos[i].obj);
            m_CellInfos[i].obj = nullptr;
        }
    }
    std::vector<CellInfo> cells(static_cast<size_t>(num));
    auto bind = [&](int i, CellInfo& info, std::shared_ptr<GameObject> obj) {
        if (m_MinIndex == -1) m_MinIndex = i;
        m_MaxIndex = i;
        if (!obj) obj = TakePoolsObj();
        // The cell stays without an object, and ScrollRectListener tries again on a later scroll.
        if (!obj) return;
        obj->rectTransform()->setAnchoredPosition({info.pos.x, info.pos.y});
        // Must come before CallBack, which takes the index from the name.
        obj->setName(std::to_string(i));
        obj->SetActive(true);
        info.obj = obj;
        CallBack(obj.get());
    };
    for (int i = 0; i < num; ++i) {
        CellInfo& info = cells[static_cast<size_t>(i)];
        if (i < k) {
            CellInfo& old = m_CellInfos[static_cast<size_t>(i)];
            info.pos = old.pos;
            float p = Vertical() ? info.pos.y : info.pos.x;
            if (!IsOutOfRange(p)) {
                bind(i, info, old.obj);
            } else {
                SetPoolsObj(old.obj);
            }
            old.obj = nullptr;
            continue;
        }
        // q is the line along the scroll axis, r the place within it. Cell 7 with row 3 has q 2
        // and r 1; in a vertical list of 100 by 50 cells with spacing 10 it lands at (110, -120).
        float q = static_cast<float>(i / row), r = static_cast<float>(i % row);
        if (Vertical())
            info.pos = {(m_CellObjectWidth + m_Spacing) * r, -(m_CellObjectHeight + m_Spacing) * q,
                        0};
        else
            info.pos = {(m_CellObjectWidth + m_Spacing) * q, -(m_CellObjectHeight + m_Spacing) * r,
                        0};
        float p = Vertical() ? info.pos.y : info.pos.x;
        if (!IsOutOfRange(p)) bind(i, info, nullptr);
    }
    m_CellInfos = std::move(cells);
    m_IsInited = true;
    // Stored only now, because the code above compares num with the previous count.
    m_MaxCount = num;
    // The content size may have changed without a scroll, so the arrows are refreshed here.
    OnDragListener();
}

// One pass in index order. Scrolling forward, the cells that leave come first and their objects
// serve those that enter; scrolling back, entering cells come first and may need clones while the
// pool is empty.
void UICircularScrollView::ScrollRectListener() {
    for (size_t i = 0; i < m_CellInfos.size(); ++i) {
        CellInfo& info = m_CellInfos[i];
        bool out = IsOutOfRange(Vertical() ? info.pos.y : info.pos.x);
        if (out && info.obj) {
            SetPoolsObj(info.obj);
            info.obj = nullptr;
        } else if (!out && !info.obj) {
            auto obj = TakePoolsObj();
            if (!obj) continue;
            obj->transform()->setLocalPosition(info.pos);
            obj->setName(std::to_string(i));
            info.obj = obj;
            CallBack(obj.get());
        }
    }
}

void UICircularScrollView::OnDragListener() {
    if (!m_ScrollView) return;
    float p = Vertical() ? m_ScrollView->verticalNormalizedPosition()
                         : m_ScrollView->horizontalNormalizedPosition();
    // How far the content exceeds the view: 440 in a view of 300 gives 140. Below 10 there is next
    // to nothing to scroll, so both arrows are hidden.
    float s = Vertical() ? m_ContentHeight - m_PlaneHeight : m_ContentWidth - m_PlaneWidth;
    auto show = [](const std::shared_ptr<GameObject>& go, bool on) {
        if (IsAlive(go)) go->SetActive(on);
    };
    if (s < 10) {
        show(m_PointingFirstArrow, false);
        show(m_PointingEndArrow, false);
    } else if (p >= 0.9f) {
        show(m_PointingFirstArrow, false);
        show(m_PointingEndArrow, true);
    } else if (p <= 0.1f) {
        show(m_PointingFirstArrow, true);
        show(m_PointingEndArrow, false);
    } else {
        show(m_PointingFirstArrow, true);
        show(m_PointingEndArrow, true);
    }
}

// Refills visible cells in place, without moving or rebinding them. Cells without an object need
// nothing, as they are filled when next bound.
void UICircularScrollView::UpdateList() {
    for (auto& info : m_CellInfos)
        if (info.obj && !IsOutOfRange(Vertical() ? info.pos.y : info.pos.x))
            CallBack(info.obj.get());
}

// Takes the same 1-based index that the callback receives; with 5 cells, 0 and 6 throw. A valid
// cell that is out of view is silently skipped.
void UICircularScrollView::UpdateCell(int index) {
    if (index < 1 || index > static_cast<int>(m_CellInfos.size()))
        throw std::out_of_range("UICircularScrollView.UpdateCell: index " + std::to_string(index) +
                                " is outside 1.." + std::to_string(m_CellInfos.size()));
    CellInfo& info = m_CellInfos[static_cast<size_t>(index - 1)];
    if (info.obj && !IsOutOfRange(Vertical() ? info.pos.y : info.pos.x)) CallBack(info.obj.get());
}

// Only rereads the view's size; cells are bound or released by it at the next scroll or ShowList.
// Before Init has found the rectangle it does nothing.
void UICircularScrollView::UpdateSize() {
    if (!rectTrans) return;
    m_PlaneWidth = rectTrans->rect().width;
    m_PlaneHeight = rectTrans->rect().height;
}

// Releases script functions, also from OnDestroy. Cells can still be bound afterwards, but
// CallBack then finds no function and leaves them unfilled.
void UICircularScrollView::DisposeAll() {
    m_FuncCallBackFunc = nullptr;
    m_FuncOnClickCallBack = nullptr;
}

}  // namespace lumora::CircularScrollView
