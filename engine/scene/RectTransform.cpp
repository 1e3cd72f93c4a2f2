/*
 * Turns anchors, pivot, anchored position and size delta into a local position and a rectangle,
 * and converts screen points into that rectangle. Setters store their input and call Relayout,
 * which places this object, then its rectangular children, then tells its components if the size
 * changed. The rectangle itself is not cached: rect() works it out on demand by asking the parent,
 * and so on up the chain. The screen tests build on each other, from a hit on the plane to a local
 * point to a containment check.
 */
#include "engine/scene/RectTransform.h"

#include <cmath>

#include "engine/graphics/Camera.h"
#include "engine/scene/GameObject.h"

namespace lumora::engine {

// This flag is what permits the static_casts in ParentRect and RelayoutChildren.
RectTransform::RectTransform() {
    m_isRect = true;
}

Rect RectTransform::ParentRect() const {
    if (m_parent && m_parent->m_isRect) return static_cast<const RectTransform*>(m_parent)->rect();
    return {};
}

// The point in the parent's local space that the anchored position is measured from: the pivot's
// fraction of the way between the two anchors. With a parent spanning -100 to 100, anchors 0 and 1
// and pivot 0.25, it is -100 + 200 * 0.25 = -50.
Vector2 RectTransform::AnchorReference() const {
    Rect pr = ParentRect();
    Vector2 a = m_anchorMin + Vector2::Scale(m_anchorMax - m_anchorMin, m_pivot);
    return pr.min() + Vector2::Scale(pr.size(), a);
}

Rect RectTransform::rect() const {
    Vector2 size = Vector2::Scale(ParentRect().size(), m_anchorMax - m_anchorMin) + m_sizeDelta;
    return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

void RectTransform::Relayout() {
    Vector2 ref = AnchorReference();
    m_localPosition.x = ref.x + m_anchoredPosition.x;
    m_localPosition.y = ref.y + m_anchoredPosition.y;
    // Children are laid out before this object's components are notified, so a callback sees
    // descendants already in place.
    RelayoutChildren();
    Rect r = rect();
    if (r.width != m_notifiedSize.x || r.height != m_notifiedSize.y) {
        // Stored before the callbacks run, so a callback that causes another layout at the same
        // size does not notify again.
        m_notifiedSize = {r.width, r.height};
        if (GameObject* go = gameObject(); go && !destroyed()) {
            // A callback may change the component list, hence the index loop that rereads the size
            // and the shared_ptr copy that keeps the current component alive.
            for (size_t i = 0; i < go->components().size(); ++i) {
                auto c = go->components()[i];
                if (c->isLive()) c->OnRectTransformDimensionsChange();
            }
        }
    }
}

void RectTransform::RelayoutChildren() {
    for (auto& child : m_children)
        if (Transform* t = child->transform(); t && t->m_isRect)
            static_cast<RectTransform*>(t)->Relayout();
}

// The inverse of Relayout. Children need no new layout, because they depend on this rectangle,
// which is relative to the pivot and does not change with position.
void RectTransform::LocalPositionSet() {
    Vector2 ref = AnchorReference();
    m_anchoredPosition = {m_localPosition.x - ref.x, m_localPosition.y - ref.y};
}

void RectTransform::setAnchorMin(Vector2 v) {
    m_anchorMin = v;
    Relayout();
}
void RectTransform::setAnchorMax(Vector2 v) {
    m_anchorMax = v;
    Relayout();
}
void RectTransform::setPivot(Vector2 v) {
    m_pivot = v;
    Relayout();
}
void RectTransform::setAnchoredPosition(Vector2 v) {
    m_anchoredPosition = v;
    Relayout();
}
void RectTransform::setAnchoredPosition3D(Vector3 v) {
    // Relayout writes only x and y, so z has to be stored here.
    m_localPosition.z = v.z;
    setAnchoredPosition({v.x, v.y});
}
void RectTransform::setSizeDelta(Vector2 v) {
    m_sizeDelta = v;
    Relayout();
}

Vector2 RectTransform::offsetMin() const {
    return m_anchoredPosition - Vector2::Scale(m_sizeDelta, m_pivot);
}
Vector2 RectTransform::offsetMax() const {
    return m_anchoredPosition + Vector2::Scale(m_sizeDelta, Vector2::one() - m_pivot);
}

// Moves the lower-left corner and holds the opposite one still. Going from -40 to -20 in that
// example makes d 20, the delta 80 and the position 20, so offsetMax stays 20 + 40 = 60.
void RectTransform::setOffsetMin(Vector2 v) {
    Vector2 d = v - offsetMin();
    m_sizeDelta -= d;
    m_anchoredPosition += Vector2::Scale(d, Vector2::one() - m_pivot);
    Relayout();
}

void RectTransform::setOffsetMax(Vector2 v) {
    Vector2 d = v - offsetMax();
    m_sizeDelta += d;
    m_anchoredPosition += Vector2::Scale(d, m_pivot);
    Relayout();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = axis == Axis::Horizontal ? 0 : 1;
    Vector2 sd = m_sizeDelta;
    // Solves rect() for the delta: size 150 in a parent 200 wide with anchors 0 and 1 needs -50.
    sd[i] = size - ParentRect().size()[i] * (m_anchorMax[i] - m_anchorMin[i]);
    setSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float a = end ? 1.f : 0.f;
    // With both anchors on the same edge their span is zero, so the size delta is the whole size.
    m_anchorMin[i] = a;
    m_anchorMax[i] = a;
    m_sizeDelta[i] = size;
    // For the right edge, inset 10, size 40 and pivot 0.5 give -10 - 20 = -30, so the rectangle
    // covers -50 to -10 from that edge.
    m_anchoredPosition[i] = end ? -inset - size * (1 - m_pivot[i]) : inset + size * m_pivot[i];
    Relayout();
}

void RectTransform::GetLocalCorners(Vector3 c[4]) const {
    Rect r = rect();
    c[0] = {r.xMin(), r.yMin(), 0};
    c[1] = {r.xMin(), r.yMax(), 0};
    c[2] = {r.xMax(), r.yMax(), 0};
    c[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 c[4]) const {
    GetLocalCorners(c);
    Matrix4x4 m = localToWorldMatrix();
    for (int i = 0; i < 4; ++i) c[i] = m.MultiplyPoint3x4(c[i]);
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rt, Vector2 sp,
                                                              const Camera* cam, Vector3& world) {
    world = {};
    if (!rt) return false;
    Vector3 o(sp.x, sp.y, 0), d(0, 0, 1);
    if (cam) {
        Ray ray = cam->ScreenPointToRay({sp.x, sp.y, 0});
        o = ray.origin;
        d = ray.direction;
    }
    Vector3 n = rt->rotation() * Vector3::forward();
    Vector3 p = rt->position();
    float den = Vector3::Dot(d, n);
    if (std::fabs(den) < 1e-6f) return false;  // looking along the rectangle's plane
    // A negative t is accepted, so without a camera a rectangle at z below 0 is still reached from
    // the origin at z 0.
    float t = Vector3::Dot(p - o, n) / den;
    world = o + d * t;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rt, Vector2 sp,
                                                              const Camera* cam, Vector2& local) {
    local = {};
    Vector3 w;
    if (!ScreenPointToWorldPointInRectangle(rt, sp, cam, w)) return false;
    Vector3 l = rt->InverseTransformPoint(w);
    local = {l.x, l.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rt, Vector2 sp,
                                                        const Camera* cam) {
    Vector2 l;
    return ScreenPointToLocalPointInRectangle(rt, sp, cam, l) && rt->rect().Contains(l);
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rt, Vector2 sp,
                                                              Vector3& world) {
    return ScreenPointToWorldPointInRectangle(rt, sp, nullptr, world);
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rt, Vector2 sp,
                                                              Vector2& local) {
    return ScreenPointToLocalPointInRectangle(rt, sp, nullptr, local);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rt, Vector2 sp) {
    return RectangleContainsScreenPoint(rt, sp, nullptr);
}

}  // namespace lumora::engine
