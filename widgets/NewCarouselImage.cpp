/*
 * Runs the strip from Update: it moves at most one cell across an end per frame, plays the pending
 * move, counts auto-play time, then works out the index from where the header cell now sits.
 * MoveToIndex and OnEndDrag only store an offset in m_CurrentPos for Update to play, while OnDrag
 * moves the cells itself and cancels any pending move. Awake has to run first, since it finds the
 * view rectangle that the rest works on. ContentIsLongerThanRect refreshes a cached answer that
 * the drag handlers read.
 */
#include "widgets/NewCarouselImage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/CloneMap.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/events/EventData.h"

namespace lumora {

using namespace engine;

// Copies the settings only; index, drag and view state start at their defaults, and Awake finds
// the copy's own view, header and canvas. The scroll view is still the source's until
// RemapReferences runs.
NewCarouselImage::NewCarouselImage(const NewCarouselImage& o)
    : MonoBehaviour(o),
      mCellSize(o.mCellSize),
      mSpacing(o.mSpacing),
      MMoveAxisType(o.MMoveAxisType),
      mLoopDirType(o.mLoopDirType),
      mTweenStepNum(o.mTweenStepNum),
      mAutoLoop(o.mAutoLoop),
      CalcDeltaPos(o.CalcDeltaPos),
      mDrag(o.mDrag),
      mLoopSpaceTime(o.mLoopSpaceTime),
      CanvasName(o.CanvasName),
      parentScrollView(o.parentScrollView),
      m_onIndexChange(o.m_onIndexChange.PersistentOnly()) {}

void NewCarouselImage::RemapReferences(const CloneMap& map) {
    map.Fix(parentScrollView);
    m_onIndexChange.RemapPersistentCalls(map);
}

Vector2 NewCarouselImage::PitchVector() const {
    return Axis() == 0 ? Vector2{Pitch(), 0} : Vector2{0, Pitch()};
}

int NewCarouselImage::CellCount() const {
    return viewRectTran ? viewRectTran->childCount() : 0;
}

void NewCarouselImage::Awake() {
    viewRectTran = gameObject()->rectTransform();
    if (viewRectTran && viewRectTran->childCount() > 0)
        header = viewRectTran->GetChild(0)->gameObject()->shared();
    auto go = engine().FindGameObject(CanvasName);
    canvas = go ? go->GetComponent<Canvas>().get() : nullptr;
    if (!canvas)
        engine().console().LogError("NewCarouselImage '" + gameObject()->name() +
                                    "': no canvas object named '" + CanvasName + "'");
}

void NewCarouselImage::StopAnimation() {
    m_IsNormalizing = false;
    m_CurrentPos = {};
    m_currentStep = 0;
}

// Places cells by sibling order from the origin: with size 100 and spacing 10 they sit at 0, 110,
// 220. A move in progress is dropped, as its offset no longer fits the new positions.
void NewCarouselImage::resizeChildren() {
    if (!viewRectTran) return;
    Vector2 pv = PitchVector();
    for (int i = 0; i < CellCount(); ++i) {
        auto* t = viewRectTran->GetChild(i);
        Vector2 p = pv * static_cast<float>(i);
        t->setLocalPosition({p.x, p.y, 0});
        engine().console().Log("localPosition:" + std::to_string(p.x));
        if (auto* rt = dynamic_cast<RectTransform*>(t)) rt->setSizeDelta(mCellSize);
    }
    StopAnimation();
}

void NewCarouselImage::AddChild(RectTransform* t) {
    if (!t || !viewRectTran) return;
    Vector3 at{0, 0, 0};
    if (CellCount() == 0) {
        header = t->gameObject()->shared();
    } else {
        Vector2 pv = PitchVector();
        // Read before SetParent, while the last child is still the old last cell.
        at = viewRectTran->GetChild(CellCount() - 1)->localPosition() + Vector3{pv.x, pv.y, 0};
    }
    t->SetParent(viewRectTran, false);
    t->setLocalPosition(at);
    t->SetAsLastSibling();
}

bool NewCarouselImage::ContentIsLongerThanRect() {
    if (!viewRectTran) return contentCheckCache = false;
    // n cells have n - 1 gaps, so one spacing comes off: five cells at pitch 110 with spacing 10
    // are 540 long.
    float content = Pitch() * static_cast<float>(CellCount()) - mSpacing[Axis()];
    Rect r = viewRectTran->rect();
    contentCheckCache = content > (Axis() == 0 ? r.width : r.height);
    return contentCheckCache;
}

int NewCarouselImage::GetBoundaryState() const {
    if (CellCount() == 0) return 0;
    Vector3 view[4], first[4], last[4];
    viewRectTran->GetWorldCorners(view);
    static_cast<RectTransform*>(viewRectTran->GetChild(0))->GetWorldCorners(first);
    static_cast<RectTransform*>(viewRectTran->GetChild(CellCount() - 1))->GetWorldCorners(last);
    // Corners: bottom-left, top-left, top-right, bottom-right.
    if (Axis() == 0) {
        // A first cell flush with the start edge already counts as a gap, a last cell flush with
        // the end edge does not; the start is tested first.
        if (first[0].x >= view[0].x) return -1;
        if (last[2].x < view[2].x) return 1;
        return 0;
    }
    if (first[0].y >= view[0].y) return -1;
    if (last[2].y < view[2].y) return 1;
    return 0;
}

void NewCarouselImage::LoopCell(int dir) {
    if (dir == 0 || CellCount() < 2) return;
    Vector2 pv = PitchVector();
    if (dir == 1) {
        Transform* moved = viewRectTran->GetChild(0);
        // Taken before the sibling order changes, after which the same index would name another
        // cell.
        Vector3 ref = viewRectTran->GetChild(CellCount() - 1)->localPosition();
        moved->SetAsLastSibling();
        moved->setLocalPosition({ref.x + pv.x, ref.y + pv.y, 0});
    } else {
        Transform* moved = viewRectTran->GetChild(CellCount() - 1);
        Vector3 ref = viewRectTran->GetChild(0)->localPosition();
        moved->SetAsFirstSibling();
        moved->setLocalPosition({ref.x - pv.x, ref.y - pv.y, 0});
    }
}

Vector2 NewCarouselImage::CalcCorrectDeltaPos() const {
    Vector2 kept;
    float best = -1;
    for (int i = 0; i < CellCount(); ++i) {
        Vector3 p = viewRectTran->GetChild(i)->localPosition();
        float dist = std::fabs(p.x) + std::fabs(p.y);
        // Cells lie in order along the axis, so the distance falls and then grows, and the search
        // can stop at the first rise: -130, -20, 90 gives -20.
        if (best >= 0 && dist > best) break;
        best = dist;  // a tie goes to the later cell
        kept = {p.x, p.y};
    }
    return kept;
}

void NewCarouselImage::MoveToIndex(int ind) {
    if (m_IsNormalizing || ind == m_index) return;
    m_IsNormalizing = true;
    // ind is not wrapped, so auto-play can step past either end. With pitch 110 and the nearest
    // cell at 5, one step on stores 115, and Update moves the cells by -115 in all.
    m_CurrentPos = CalcCorrectDeltaPos() + PitchVector() * static_cast<float>(ind - m_index);
    m_currentStep = 0;
}

void NewCarouselImage::MoveCells(Vector2 by) {
    for (int i = 0; i < CellCount(); ++i) {
        Transform* t = viewRectTran->GetChild(i);
        Vector3 p = t->localPosition();
        t->setLocalPosition({p.x + by.x, p.y + by.y, p.z});
    }
}

void NewCarouselImage::Update() {
    if (!ContentIsLongerThanRect()) return;
    LoopCell(GetBoundaryState());
    if (m_IsNormalizing && EnsureListCanAdjust()) {
        // Steps are counted in frames, not seconds; the frame after the last step only ends the
        // move.
        if (m_currentStep >= std::max(1, mTweenStepNum)) {
            StopAnimation();
            return;
        }
        ++m_currentStep;
        MoveCells(m_CurrentPos * (-1.f / static_cast<float>(std::max(1, mTweenStepNum))));
    }
    if (mAutoLoop && !m_IsNormalizing && EnsureListCanAdjust()) {
        // Time builds up only between moves, so a page lasts the interval plus the frames of its
        // move.
        currTimeDelta += engine().time().deltaTime();
        if (currTimeDelta > mLoopSpaceTime) {
            currTimeDelta = 0;
            MoveToIndex(m_index + static_cast<int>(mLoopDirType));
        }
    }
    auto h = header.lock();
    if (!h) return;
    float pos = h->transform()->localPosition()[Axis()];
    // One less than the pitch, because the cast truncates: at pitch 110 a header at -219.9 gives
    // -2 and so index 2, where dividing by 110 would give 1. A header at 220 among five cells
    // gives 5 - 2 = 3.
    float divisor = Pitch() - 1;
    int c = divisor != 0 ? static_cast<int>(pos / divisor) : 0;
    m_index = c > 0 ? CellCount() - c : std::abs(c);
    if (m_index != m_preIndex) m_onIndexChange.Invoke(m_index);
    m_preIndex = m_index;
}

bool NewCarouselImage::Accepts(const PointerEventData& e) const {
    return mDrag && contentCheckCache && e.button == PointerEventData::InputButton::Left &&
           isActiveAndEnabled();
}

bool NewCarouselImage::RawPointer(Vector2& out) const {
    Input& in = const_cast<NewCarouselImage*>(this)->engine().input();
    Vector2 raw;
    // Phones and tablets report touches; the desktop players and editors the mouse.
    if (const_cast<NewCarouselImage*>(this)->engine().application().isMobilePlatform()) {
        if (in.touchCount() == 0) return false;
        raw = in.GetTouch(0).position;
    } else {
        Vector3 m = in.mousePosition();
        raw = {m.x, m.y};
    }
    if (!canvas || !canvas->rectTransform()) return false;
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(canvas->rectTransform(), raw,
                                                                    out);
}

void NewCarouselImage::OnBeginDrag(PointerEventData& e) {
    if (parentScrollView) parentScrollView->OnBeginDrag(e);
    if (!Accepts(e)) return;
    Vector2 p;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRectTran, e.position, p))
        return;
    m_Dragging = true;
    mAutoLoop = false;
    // Mouse is in canvas space for the distance test on release, m_PrePos in the view's own space
    // for moving cells.
    if (RawPointer(InputVec)) Mouse = InputVec[Axis()];
    m_PrePos = p;
}

void NewCarouselImage::OnDrag(PointerEventData& e) {
    if (parentScrollView) parentScrollView->OnDrag(e);
    if (!Accepts(e)) return;
    Vector2 p;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRectTran, e.position, p))
        return;
    StopAnimation();
    Vector2 d = p - m_PrePos;
    d[1 - Axis()] = 0;
    MoveCells(d);
    m_PrePos = p;
}

void NewCarouselImage::OnEndDrag(PointerEventData& e) {
    if (parentScrollView) parentScrollView->OnEndDrag(e);
    if (!mDrag || !contentCheckCache) return;
    m_Dragging = false;
    if (CalcDeltaPos) {
        float d = 0;
        if (RawPointer(InputVec)) d = InputVec[Axis()] - Mouse;
        // At pitch 110 a drag from 27.5 up to 55 pages: from index 0, +40 asks for index -1,
        // stores 40 - 110 = -70, and the cells travel the remaining 70. A shorter drag snaps back;
        // beyond 55 another cell is already nearest, so snapping to it is enough.
        float q = std::fabs(Pitch() * 0.25f), hf = std::fabs(Pitch() * 0.5f);
        if (std::fabs(d) >= q && std::fabs(d) < hf) {
            MoveToIndex(d >= 0 ? m_index - 1 : m_index + 1);
        } else {
            m_IsNormalizing = true;
            m_CurrentPos = CalcCorrectDeltaPos();
        }
    }
    mAutoLoop = true;
    m_currentStep = 0;
    currTimeDelta = 0;
}

}  // namespace lumora
