/*
 * Provides what the concrete layout groups share: collecting the children, storing totals per
 * axis, turning alignment into offsets and writing a child's position and size. A rebuild starts
 * with the horizontal calculation, which refreshes the child list; subclasses then report totals
 * through SetLayoutInputForAxis and place children through SetChildAlongAxis. Changes to padding,
 * alignment or a root group's dimensions end in SetDirty, which queues a later rebuild instead of
 * doing the layout at once.
 */
#include "engine/ui/layout/LayoutGroup.h"

#include "engine/reflect/ReflectError.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/layout/LayoutUtility.h"

namespace lumora::engine {

LayoutGroup::LayoutGroup() = default;

// The padding is the group's own: a copy gets its own margins.
LayoutGroup::LayoutGroup(const LayoutGroup& o)
    : UIBehaviour(o),
      m_padding(std::make_shared<RectOffset>(o.m_padding->left, o.m_padding->right,
                                             o.m_padding->top, o.m_padding->bottom)),
      m_childAlignment(o.m_childAlignment) {}

void LayoutGroup::setPaddingValue(const Value& v) {
    if (v.type() == ValueType::Object) {
        // The margins are copied out of the given object, so the group does not share it
        // afterwards.
        auto* r = dynamic_cast<RectOffset*>(v.objectUnchecked());
        if (!r) throw ReflectError("RectOffset expected, got " + std::string(v.typeName()));
        SetPadding(r->left, r->right, r->top, r->bottom);
        return;
    }
    if (v.type() == ValueType::List && v.AsList().size() == 4) {
        const auto& l = v.AsList();
        SetPadding(static_cast<int>(l[0].AsNumber()), static_cast<int>(l[1].AsNumber()),
                   static_cast<int>(l[2].AsNumber()), static_cast<int>(l[3].AsNumber()));
        return;
    }
    throw ReflectError("RectOffset or [left, right, top, bottom] expected, got " +
                       std::string(v.typeName()));
}

void LayoutGroup::SetPadding(int left, int right, int top, int bottom) {
    RectOffset next(left, right, top, bottom);
    if (m_padding->Equals(next)) return;
    // Written into the existing object, so whoever holds the pointer from padding() sees the new
    // margins.
    m_padding->left = left;
    m_padding->right = right;
    m_padding->top = top;
    m_padding->bottom = bottom;
    SetDirty();
}

void LayoutGroup::setChildAlignment(TextAnchor a) {
    SetProperty(m_childAlignment, a);
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    m_rectChildren.clear();
    RectTransform* self = rectTransform();
    if (!self) return;
    for (const auto& child : self->children()) {
        auto* rt = child->rectTransform();
        // Skipped children get neither space nor a position, and keep whatever rectangle they had.
        if (!rt || !child->activeInHierarchy() || LayoutUtility::IsIgnored(rt)) continue;
        m_rectChildren.push_back(rt);
    }
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    // Relies on the anchors being numbered row by row in threes: value 5 gives 5 % 3 = 2, so 1.0
    // horizontally, and 5 / 3 = 1, so 0.5 vertically.
    int a = static_cast<int>(m_childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) {
    float required =
        requiredSpaceWithoutPadding +
        static_cast<float>(axis == 0 ? m_padding->horizontal() : m_padding->vertical());
    Rect r = rectTransform()->rect();
    float available = axis == 0 ? r.width : r.height;
    // With width 300, margins 10 and 20 and content of 170, the surplus is 100, so centred content
    // starts at 10 + 50 = 60. Content that is too large makes this negative and, unless aligned to
    // the start, begins before the margin.
    float surplus = available - required;
    return static_cast<float>(axis == 0 ? m_padding->left : m_padding->top) +
           surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible,
                                        int axis) {
    m_totalMin[axis] = totalMin;
    m_totalPreferred[axis] = totalPreferred;
    m_totalFlexible[axis] = totalFlexible;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size,
                                    float scaleFactor) {
    if (!rect) return;
    // Setters relayout the child; skip the ones that change nothing.
    Vector2 up{0, 1};
    if (rect->anchorMin() != up) rect->setAnchorMin(up);
    if (rect->anchorMax() != up) rect->setAnchorMax(up);
    Vector2 sd = rect->sizeDelta();
    // A negative size means position only; the child's current size is then used for the pivot
    // below.
    if (size >= 0 && sd[axis] != size) {
        sd[axis] = size;
        rect->setSizeDelta(sd);
    }
    float s = sd[axis];
    Vector2 ap = rect->anchoredPosition();
    // Converts a distance from the top-left edge into a pivot position. Vertical positions count
    // downwards as negative: pos 10, size 40, pivot 0.5 and scale 1 give 30 horizontally and -30
    // vertically.
    float want = axis == 0 ? pos + s * rect->pivot()[axis] * scaleFactor
                           : -pos - s * (1 - rect->pivot()[axis]) * scaleFactor;
    if (ap[axis] != want) {
        ap[axis] = want;
        rect->setAnchoredPosition(ap);
    }
}

void LayoutGroup::OnRectTransformDimensionsChange() {
    // A group inside another group is rebuilt with it; only a root reacts to its own size.
    RectTransform* self = rectTransform();
    if (!self) return;
    auto* parent = dynamic_cast<RectTransform*>(self->parent());
    if (parent && parent->gameObject())
        for (const auto& c : parent->gameObject()->components())
            if (dynamic_cast<ILayoutGroup*>(c.get()) && LayoutUtility::IsLive(*c)) return;
    SetDirty();
}

void LayoutGroup::SetDirty() {
    // Changes made while inactive are not queued; OnEnable marks the group when it comes back.
    if (gameObject() && gameObject()->activeInHierarchy())
        LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

}  // namespace lumora::engine
