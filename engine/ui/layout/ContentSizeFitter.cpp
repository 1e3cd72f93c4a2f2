/*
 * Sets the rectangle's size on each constrained axis to the measured minimum or preferred size,
 * and requests a layout rebuild when asked to.
 */
#include "engine/ui/layout/ContentSizeFitter.h"

#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/layout/LayoutUtility.h"

namespace lumora::engine {

void ContentSizeFitter::Fit(int axis) {
    RectTransform* rt = rectTransform();
    if (!rt || m_fit[axis] == FitMode::Unconstrained) return;
    float size = m_fit[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                                 : LayoutUtility::GetPreferredSize(rt, axis);
    auto a = axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical;
    Rect r = rt->rect();
    // Skips the write when the size already fits, since a dimension change leads to SetDirty and
    // another rebuild request.
    if ((axis == 0 ? r.width : r.height) != size) rt->SetSizeWithCurrentAnchors(a, size);
}

void ContentSizeFitter::SetDirty() {
    if (gameObject() && gameObject()->activeInHierarchy())
        LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

}  // namespace lumora::engine
