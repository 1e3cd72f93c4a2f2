/*
 * Shares one set of settings and two axis routines between a row group and a column group. The
 * subclasses differ only in the isVertical flag they pass, while the axis argument picks width (0)
 * or height (1). The horizontal calculation must come first in a rebuild, because it collects the
 * child list that the other three steps reuse.
 */
#pragma once

#include "engine/ui/layout/LayoutGroup.h"

namespace lumora::engine {

// Children in one row (horizontal) or one column (vertical), `spacing` apart. With a child's
// size controlled, the group gives it its minimum to preferred size and shares out the surplus
// by the flexible sizes (force-expand counts every child as flexible).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;
    const char* TypeName() const override { return "HorizontalOrVerticalLayoutGroup"; }

    float spacing() const { return m_spacing; }
    void setSpacing(float v) { SetProperty(m_spacing, v); }
    bool childForceExpandWidth() const { return m_forceExpand[0]; }
    void setChildForceExpandWidth(bool v) { SetProperty(m_forceExpand[0], v); }
    bool childForceExpandHeight() const { return m_forceExpand[1]; }
    void setChildForceExpandHeight(bool v) { SetProperty(m_forceExpand[1], v); }
    bool childControlWidth() const { return m_control[0]; }
    void setChildControlWidth(bool v) { SetProperty(m_control[0], v); }
    bool childControlHeight() const { return m_control[1]; }
    void setChildControlHeight(bool v) { SetProperty(m_control[1], v); }
    bool childScaleWidth() const { return m_scale[0]; }
    void setChildScaleWidth(bool v) { SetProperty(m_scale[0], v); }
    bool childScaleHeight() const { return m_scale[1]; }
    void setChildScaleHeight(bool v) { SetProperty(m_scale[1], v); }
    bool reverseArrangement() const { return m_reverse; }
    void setReverseArrangement(bool v) { SetProperty(m_reverse, v); }

protected:
    HorizontalOrVerticalLayoutGroup() = default;
    // Reports the group's totals for one axis, leaving the children untouched.
    void CalcAlongAxis(int axis, bool isVertical);
    // Places the children on one axis using the totals CalcAlongAxis stored for it.
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform* child, int axis, float& min, float& preferred,
                       float& flexible) const;
    float m_spacing = 0;
    // These pairs are indexed by axis, width at 0 and height at 1, so the routines need no
    // separate branches for the two.
    bool m_forceExpand[2] = {true, true};
    bool m_control[2] = {true, true};
    // While off, a child's local scale is ignored: one scaled to 0.5 still takes up its full
    // unscaled size in the line.
    bool m_scale[2] = {false, false};
    // Only placement reads this, since the order of the children does not alter the totals.
    bool m_reverse = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() = default;
    HorizontalLayoutGroup(const HorizontalLayoutGroup&) = default;
    const char* TypeName() const override { return "HorizontalLayoutGroup"; }
    void CalculateLayoutInputHorizontal() override {
        // Refills m_rectChildren before it is measured; without this call the totals would come
        // from the previous rebuild's children.
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, false);
    }
    // Height runs across a row, so this takes the tallest child rather than a sum.
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() = default;
    VerticalLayoutGroup(const VerticalLayoutGroup&) = default;
    const char* TypeName() const override { return "VerticalLayoutGroup"; }
    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, true);
    }
    // Height runs along a column, so child heights and spacings add up here, while the width pass
    // takes the widest child.
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

}  // namespace lumora::engine
