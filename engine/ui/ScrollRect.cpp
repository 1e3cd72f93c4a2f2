/*
 * Moves the content's anchored position within a view in response to drags, the wheel and leftover
 * velocity. OnDrag, OnScroll and LateUpdate work out a position, CalculateOffset tells how far it
 * would leave the view uncovered, and the movement type decides how that is corrected. Bounds are
 * measured in the view's local space. LateUpdate derives the drag velocity from the position
 * remembered by NotifyIfChanged, so it must do so before calling that method, which overwrites it.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Transform.h"
#include "engine/ui/events/EventData.h"

namespace lumora::engine {

namespace {
// One step of a critically damped spring: it returns the new position and updates velocity in
// place. The polynomial approximates the decay e^-x.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when the smoothing time is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * dt;
    float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Never overshoot the target.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0;
    }
    return output;
}

// How far an elastic overscroll of `over` actually moves: less the further it goes.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result nears viewSize without reaching it. In a view of 100, an overscroll of 100 gives
    // 1 - 1 / 1.55, or about 35 units.
    return (1 - 1 / ((std::fabs(over) * 0.55f / viewSize) + 1)) * viewSize *
           (over < 0 ? -1.f : 1.f);
}

bool SameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
}  // namespace

// Drag state, velocity and remembered bounds are not copied. content and viewport still point
// where the source's do until RemapReferences runs.
ScrollRect::ScrollRect(const ScrollRect& o)
    : UIBehaviour(o),
      content(o.content),
      viewport(o.viewport),
      horizontal(o.horizontal),
      vertical(o.vertical),
      movementType(o.movementType),
      elasticity(o.elasticity),
      inertia(o.inertia),
      decelerationRate(o.decelerationRate),
      scrollSensitivity(o.scrollSensitivity),
      m_onValueChanged(o.m_onValueChanged.PersistentOnly()) {}

RectTransform* ScrollRect::View() const {
    return viewport ? viewport.get() : rectTransform();
}

Rect ScrollRect::ViewBounds() const {
    RectTransform* v = View();
    return v ? v->rect() : Rect();
}

Rect ScrollRect::ContentBounds() const {
    RectTransform* v = View();
    if (!content || !v) return {};
    Vector3 corners[4];
    // Go through world corners so that the content's scale and rotation relative to the view
    // count; the result is the box around them.
    content->GetWorldCorners(corners);
    Vector2 mn{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 mx{-mn.x, -mn.y};
    for (auto& c : corners) {
        Vector3 l = v->InverseTransformPoint(c);
        mn = Vector2::Min(mn, {l.x, l.y});
        mx = Vector2::Max(mx, {l.x, l.y});
    }
    // Content smaller than the view behaves as if it filled the view, around its pivot.
    Rect view = v->rect();
    Vector2 size = mx - mn;
    Vector2 pivot = content->pivot();
    for (int a = 0; a < 2; ++a) {
        float viewSize = a == 0 ? view.width : view.height;
        if (size[a] < viewSize) {
            // Content of 60 in a view of 100 with a pivot of 1 grows by 40 on its low side only,
            // which keeps it pinned to the high edge.
            float grow = viewSize - size[a];
            mn[a] -= grow * pivot[a];
            mx[a] += grow * (1 - pivot[a]);
        }
    }
    return Rect(mn, mx - mn);
}

// Returns the correction to add after moving by delta, or zero on an axis that is covered or
// switched off. Content from -10 to 190 in a view from 0 to 100, moved by 30, starts at 20, so the
// offset is -20.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted || !content) return offset;
    Rect c = ContentBounds(), v = ViewBounds();
    Vector2 mn = c.min() + delta, mx = c.max() + delta;
    bool axes[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
        if (!axes[a]) continue;
        // ContentBounds is stretched to at least the view's size, so a gap opens on one side at a
        // time.
        if (mn[a] > v.min()[a])
            offset[a] = v.min()[a] - mn[a];
        else if (mx[a] < v.max()[a])
            offset[a] = v.max()[a] - mx[a];
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    if (!content) return;
    Vector2 cur = content->anchoredPosition();
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (p.x != cur.x || p.y != cur.y) content->setAnchoredPosition(p);
}

float ScrollRect::Normalized(int axis) const {
    Rect c = ContentBounds(), v = ViewBounds();
    float cSize = axis == 0 ? c.width : c.height;
    float vSize = axis == 0 ? v.width : v.height;
    float cMin = c.min()[axis], vMin = v.min()[axis];
    // With nothing hidden the division below would be by about zero, so the answer snaps to one of
    // the ends.
    if (cSize <= vSize || std::fabs(cSize - vSize) < 1e-4f) return vMin > cMin ? 1.f : 0.f;
    // 0 means the low edges meet, 1 the high edges. Content from -50 to 150 in a view from 0 to
    // 100 gives 50 / 100 = 0.5.
    return (vMin - cMin) / (cSize - vSize);
}

void ScrollRect::SetNormalized(float value, int axis) {
    if (!content) return;
    Rect c = ContentBounds(), v = ViewBounds();
    float hidden = (axis == 0 ? c.width - v.width : c.height - v.height);
    // The inverse of Normalized: place the low edge so that the given share of the hidden length
    // lies below the view.
    float targetMin = v.min()[axis] - value * hidden;
    float delta = targetMin - c.min()[axis];
    // A move of 0.01 or less is dropped, which also leaves the velocity as it was.
    if (std::fabs(delta) <= 0.01f) return;
    Vector2 p = content->anchoredPosition();
    p[axis] += delta;
    content->setAnchoredPosition(p);
    // Leftover speed would carry the content away from the position just set.
    m_velocity[axis] = 0;
    NotifyIfChanged();
}

Vector2 ScrollRect::normalizedPosition() const {
    return {Normalized(0), Normalized(1)};
}
float ScrollRect::horizontalNormalizedPosition() const {
    return Normalized(0);
}
float ScrollRect::verticalNormalizedPosition() const {
    return Normalized(1);
}

void ScrollRect::setNormalizedPosition(Vector2 p) {
    // The axes are applied in turn, so a listener may be called twice, the first time with only x
    // moved.
    SetNormalized(p.x, 0);
    SetNormalized(p.y, 1);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    // A press halts coasting content even when no drag follows.
    m_velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsActive() || !content) return;
    m_pointerStartLocal = {};
    RectTransformUtility::ScreenPointToLocalPointInRectangle(View(), e.position,
                                                             m_pointerStartLocal);
    // OnDrag measures from these two starting points instead of summing steps, so rounding does
    // not build up over a long drag.
    m_contentStartPosition = content->anchoredPosition();
    m_dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!m_dragging || e.button != PointerEventData::InputButton::Left || !IsActive() || !content)
        return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(View(), e.position, local))
        return;
    Vector2 position = m_contentStartPosition + (local - m_pointerStartLocal);
    Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    // This brings the content back to its limit. Clamped stays there, while Elastic gives part of
    // the overshoot back below.
    position += offset;
    if (movementType == MovementType::Elastic) {
        Rect v = ViewBounds();
        // The offset points back to the limit, so subtracting moves outwards. An offset of -100 in
        // a view of 100 leaves the content about 35 past the edge.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, v.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, v.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    m_dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!IsActive() || !content) return;
    Vector2 delta = e.scrollDelta;
    delta.y *= -1;  // wheel down is positive; in the UI up is positive
    if (vertical && !horizontal) {
        // With a single scrolling axis the stronger wheel direction drives it, so a vertical wheel
        // also moves a horizontal list.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = content->anchoredPosition() + delta * scrollSensitivity;
    // Elastic content may pass its limit here; LateUpdate then springs it back.
    if (movementType == MovementType::Clamped)
        position += CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    // Unscaled time keeps the motion independent of the game's time scale.
    float dt = engine().time().unscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    if (!m_dragging && (offset.sqrMagnitude() > 0 || m_velocity.sqrMagnitude() > 0) && dt > 0) {
        Vector2 position = content->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            if (movementType == MovementType::Elastic && offset[a] != 0) {
                float speed = m_velocity[a];
                position[a] =
                    SmoothDamp(position[a], position[a] + offset[a], speed, elasticity, dt);
                // Cutting speeds below one unit per second lets the motion end instead of trailing
                // off.
                if (std::fabs(speed) < 1) speed = 0;
                m_velocity[a] = speed;
            } else if (inertia) {
                // The rate is the share of speed kept after one second, and the power makes the
                // decay independent of frame length. A rate of 0.135 over half a second keeps
                // about 0.37.
                m_velocity[a] *= std::pow(decelerationRate, dt);
                if (std::fabs(m_velocity[a]) < 1) m_velocity[a] = 0;
                position[a] += m_velocity[a] * dt;
            } else {
                m_velocity[a] = 0;
            }
        }
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - content->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    // Without m_hasPrev there is no earlier position to measure the speed from.
    if (m_dragging && inertia && dt > 0 && m_hasPrev) {
        Vector2 v = (content->anchoredPosition() - m_prevPosition) / dt;
        // Blending keeps one jerky frame from deciding the throw: at a dt of 0.02, a fifth of the
        // new speed is taken in.
        m_velocity = Vector2::Lerp(m_velocity, v, dt * 10);
    }
    NotifyIfChanged();
}

void ScrollRect::NotifyIfChanged() {
    if (!content) return;
    Rect c = ContentBounds(), v = ViewBounds();
    Vector2 pos = content->anchoredPosition();
    bool changed = !m_hasPrev || !SameRect(c, m_prevContentBounds) ||
                   !SameRect(v, m_prevViewBounds) || pos.x != m_prevPosition.x ||
                   pos.y != m_prevPosition.y;
    // Store the new state before invoking, so that a listener that moves the content re-enters
    // with current values and does not report this change again.
    m_prevContentBounds = c;
    m_prevViewBounds = v;
    m_prevPosition = pos;
    // The first call only records a baseline and raises no event.
    bool first = !m_hasPrev;
    m_hasPrev = true;
    if (changed && !first) m_onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::RemapReferences(const CloneMap& map) {
    content = map.Remap(content);
    viewport = map.Remap(viewport);
    m_onValueChanged.RemapPersistentCalls(map);
}

void ScrollRect::OnDisable() {
    // A drag flag left set would keep LateUpdate from springing or coasting once the object is
    // enabled again.
    m_dragging = false;
    m_velocity = {};
}

}  // namespace lumora::engine
