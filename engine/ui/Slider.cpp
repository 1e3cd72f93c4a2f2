/*
 * Keeps a number inside a range and shows it by moving the anchors of the fill and the handle.
 * Pointer input runs from the screen point through UpdateDrag to a 0-1 fraction, then through
 * setNormalizedValue to Set, the one place where the value changes after construction. Set clamps,
 * stores, redraws and then notifies, in that order.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/CloneMap.h"
#include "engine/scene/Transform.h"
#include "engine/ui/events/EventData.h"

namespace lumora::engine {

// Only the persistent listeners are carried over; those added at run time stay with the source
// slider.
Slider::Slider(const Slider& o)
    : Selectable(o),
      direction(o.direction),
      fillRect(o.fillRect),
      handleRect(o.handleRect),
      m_min(o.m_min),
      m_max(o.m_max),
      m_value(o.m_value),
      m_whole(o.m_whole),
      m_onValueChanged(o.m_onValueChanged.PersistentOnly()) {}

float Slider::Clamp(float v) const {
    // The bounds are sorted because std::clamp needs low <= high, while a reversed range such as
    // min 10, max 0 is accepted: there the value 2 normalises to (2 - 10) / (0 - 10) = 0.8.
    float lo = std::min(m_min, m_max), hi = std::max(m_min, m_max);
    v = std::clamp(v, lo, hi);
    return m_whole ? std::round(v) : v;
}

void Slider::setMinValue(float v) {
    m_min = v;
    Set(m_value, true);
}

void Slider::setMaxValue(float v) {
    m_max = v;
    Set(m_value, true);
}

void Slider::setWholeNumbers(bool on) {
    m_whole = on;
    Set(m_value, true);
}

void Slider::Set(float v, bool notify) {
    float c = Clamp(v);
    // Compared after clamping, so pushing further against an end raises no event. It also ends the
    // recursion when a listener sets the same value again.
    if (c == m_value) return;
    m_value = c;
    UpdateVisuals();
    if (notify) m_onValueChanged.Invoke(m_value);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero, so it reads as 0.
    if (std::fabs(m_max - m_min) < 1e-6f) return 0;
    return std::clamp((m_value - m_min) / (m_max - m_min), 0.f, 1.f);
}

void Slider::setNormalizedValue(float v) {
    setValue(m_min + (m_max - m_min) * std::clamp(v, 0.f, 1.f));
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    // Only the sliding axis is written; the anchors on the other axis keep their layout. With n =
    // 0.3 and RightToLeft, the fill spans 0.7 to 1 and the handle sits at 0.7.
    int axis = vertical ? 1 : 0;
    if (fillRect) {
        Vector2 mn = fillRect->anchorMin(), mx = fillRect->anchorMax();
        if (reverse) {
            mn[axis] = 1 - n;
            mx[axis] = 1;
        } else {
            mn[axis] = 0;
            mx[axis] = n;
        }
        fillRect->setAnchorMin(mn);
        fillRect->setAnchorMax(mx);
    }
    if (handleRect) {
        Vector2 mn = handleRect->anchorMin(), mx = handleRect->anchorMax();
        mn[axis] = mx[axis] = reverse ? 1 - n : n;
        handleRect->setAnchorMin(mn);
        handleRect->setAnchorMax(mx);
    }
}

RectTransform* Slider::DragArea() const {
    // The handle's or fill's parent spans the slider's travel; without them, the slider itself.
    for (const auto& r : {handleRect, fillRect}) {
        if (r && r->parent()) {
            if (auto* p = dynamic_cast<RectTransform*>(r->parent())) return p;
        }
    }
    return rectTransform();
}

void Slider::UpdateDrag(Vector2 screenPoint) {
    RectTransform* area = DragArea();
    if (!area) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, screenPoint, local)) return;
    Rect r = area->rect();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    float size = vertical ? r.height : r.width;
    if (size <= 0) return;
    // Subtracting the rectangle's origin makes the fraction independent of the pivot: x = -50,
    // width 200 and a local x of 0 give 0.25, or 0.75 when reversed. A pointer beyond the ends is
    // held at 0 or 1.
    float t = vertical ? (local.y - r.y) / size : (local.x - r.x) / size;
    t = std::clamp(t, 0.f, 1.f);
    setNormalizedValue(reverse ? 1 - t : t);
}

void Slider::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    fillRect = map.Remap(fillRect);
    handleRect = map.Remap(handleRect);
    m_onValueChanged.RemapPersistentCalls(map);
}

void Slider::OnPointerDown(PointerEventData& e) {
    // Runs before the check so that the press is recorded even while the slider is not
    // interactable.
    Selectable::OnPointerDown(e);
    if (!IsInteractable() || e.button != PointerEventData::InputButton::Left) return;
    UpdateDrag(e.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
    e.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& e) {
    if (!IsInteractable() || e.button != PointerEventData::InputButton::Left) return;
    UpdateDrag(e.position);
}

}  // namespace lumora::engine
