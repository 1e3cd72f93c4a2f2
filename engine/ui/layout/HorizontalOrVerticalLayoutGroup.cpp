/*
 * Measures and places children in a single line, with the same two routines serving rows and
 * columns. CalcAlongAxis turns the children's sizes into the group's minimum, preferred and
 * flexible totals for one axis. SetChildrenAlongAxis later reads those totals back to divide the
 * real size, so the totals of an axis must be calculated before its children are set.
 */
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/layout/LayoutUtility.h"

namespace lumora::engine {

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, float& min,
                                                    float& preferred, float& flexible) const {
    // An uncontrolled child keeps its own size: minimum and preferred are equal, so the
    // interpolation between them cannot change it.
    if (!m_control[axis]) {
        min = child->sizeDelta()[axis];
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Raises a flexible size of 0 to 1 but leaves a larger one, such as 3, as it is.
    if (m_forceExpand[axis]) flexible = std::max(flexible, 1.f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const RectOffset& pad = *padding();
    float combinedPadding = static_cast<float>(axis == 0 ? pad.horizontal() : pad.vertical());
    float tMin = combinedPadding, tPreferred = combinedPadding, tFlexible = 0;
    // True when the axis runs across the line: the height of a row or the width of a column. There
    // the largest child counts instead of the sum.
    bool alongOtherAxis = isVertical ^ (axis == 1);
    for (RectTransform* child : m_rectChildren) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, min, preferred, flexible);
        if (m_scale[axis]) {
            float s = child->localScale()[axis];
            min *= s;
            preferred *= s;
            flexible *= s;
        }
        if (alongOtherAxis) {
            tMin = std::max(min + combinedPadding, tMin);
            tPreferred = std::max(preferred + combinedPadding, tPreferred);
            tFlexible = std::max(flexible, tFlexible);
        } else {
            tMin += min + m_spacing;
            tPreferred += preferred + m_spacing;
            tFlexible += flexible;
        }
    }
    // The loop added a spacing after each child, one too many. Three children of 50 with spacing
    // 10 and padding 20 give 200, corrected to 190.
    if (!alongOtherAxis && !m_rectChildren.empty()) {
        tMin -= m_spacing;
        tPreferred -= m_spacing;
    }
    // Keeps preferred from falling below minimum, so the range divided by in SetChildrenAlongAxis
    // is not negative.
    tPreferred = std::max(tMin, tPreferred);
    SetLayoutInputForAxis(tMin, tPreferred, tFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const RectOffset& pad = *padding();
    Rect r = rectTransform()->rect();
    float size = axis == 0 ? r.width : r.height;
    float alignment = GetAlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical ^ (axis == 1);
    const int n = static_cast<int>(m_rectChildren.size());
    auto child = [&](int k) {
        return m_rectChildren[static_cast<size_t>(m_reverse ? n - 1 - k : k)];
    };
    if (alongOtherAxis) {
        float inner = size - static_cast<float>(axis == 0 ? pad.horizontal() : pad.vertical());
        for (int k = 0; k < n; ++k) {
            RectTransform* c = child(k);
            float min, preferred, flexible;
            GetChildSizes(c, axis, min, preferred, flexible);
            float scale = m_scale[axis] ? c->localScale()[axis] : 1.f;
            // The upper bound is never below min, as std::clamp requires. With size 100, inner 80,
            // min 20 and preferred 50, a child gets 50, or 80 if it is flexible.
            float required = std::clamp(
                inner, min, flexible > 0 ? std::max(min, size) : std::max(min, preferred));
            float start = GetStartOffset(axis, required * scale);
            if (m_control[axis]) {
                SetChildAlongAxis(c, axis, start, required, scale);
            } else {
                float offsetInCell = (required - c->sizeDelta()[axis]) * alignment;
                SetChildAlongAxis(c, axis, start + offsetInCell, -1, scale);
            }
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? pad.left : pad.top);
    float flexMultiplier = 0;
    float surplus = size - totalPreferred(axis);
    // Surplus either shifts the whole line by the alignment, when nothing is flexible, or is
    // shared out: 300 available, 200 preferred and a flexible total of 2 give 50 per flexible
    // unit.
    if (surplus > 0) {
        if (totalFlexible(axis) == 0)
            pos = GetStartOffset(
                axis, totalPreferred(axis) -
                          static_cast<float>(axis == 0 ? pad.horizontal() : pad.vertical()));
        else if (totalFlexible(axis) > 0)
            flexMultiplier = surplus / totalFlexible(axis);
    }
    float minMaxLerp = 0;
    // Equal totals would divide by zero. Otherwise a size of 150 between totals of 100 and 200
    // gives 0.5, so a child ranging from 20 to 60 gets 40; below the minimum total, children keep
    // their minimum and overflow.
    if (totalMin(axis) != totalPreferred(axis))
        minMaxLerp =
            std::clamp((size - totalMin(axis)) / (totalPreferred(axis) - totalMin(axis)), 0.f, 1.f);
    for (int k = 0; k < n; ++k) {
        RectTransform* c = child(k);
        float min, preferred, flexible;
        GetChildSizes(c, axis, min, preferred, flexible);
        float scale = m_scale[axis] ? c->localScale()[axis] : 1.f;
        float childSize = min + (preferred - min) * minMaxLerp + flexible * flexMultiplier;
        if (m_control[axis]) {
            SetChildAlongAxis(c, axis, pos, childSize, scale);
        } else {
            // The child is aligned within its share without being resized: 60 wide in a share of
            // 100, centred, it moves by 20.
            float offsetInCell = (childSize - c->sizeDelta()[axis]) * alignment;
            SetChildAlongAxis(c, axis, pos + offsetInCell, -1, scale);
        }
        pos += childSize * scale + m_spacing;
    }
}

}  // namespace lumora::engine
