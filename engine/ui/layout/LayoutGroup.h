#pragma once

#include <memory>
#include <vector>

#include "engine/reflect/Value.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/layout/ILayoutElement.h"
#include "engine/ui/layout/RectOffset.h"
#include "engine/ui/text/TextLayout.h"

namespace lumora::engine {

// Base of the groups that place their active children inside their own rectangle, minus the
// padding, aligned by childAlignment. Children are anchored to the group's top-left corner.
class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutGroup {
public:
    LayoutGroup(const LayoutGroup& o);
    const char* TypeName() const override { return "LayoutGroup"; }

    const std::shared_ptr<RectOffset>& padding() const { return m_padding; }
    // Takes a RectOffset or a list of four numbers (left, right, top, bottom).
    void setPaddingValue(const Value& v);
    void SetPadding(int left, int right, int top, int bottom);
    TextAnchor childAlignment() const { return m_childAlignment; }
    void setChildAlignment(TextAnchor a);

    // The children laid out by the last rebuild, in sibling order.
    const std::vector<RectTransform*>& rectChildren() const { return m_rectChildren; }

    void CalculateLayoutInputHorizontal() override;
    float minWidth() override { return m_totalMin[0]; }
    float preferredWidth() override { return m_totalPreferred[0]; }
    float flexibleWidth() override { return m_totalFlexible[0]; }
    float minHeight() override { return m_totalMin[1]; }
    float preferredHeight() override { return m_totalPreferred[1]; }
    float flexibleHeight() override { return m_totalFlexible[1]; }
    int layoutPriority() override { return 0; }

    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    void OnTransformChildrenChanged() override { SetDirty(); }
    void OnRectTransformDimensionsChange() override;

    // Queues this group's layout for the frame's pass.
    void SetDirty();

protected:
    LayoutGroup();
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding);
    float GetAlignmentOnAxis(int axis) const;
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    // Places a child along one axis from the top-left, sizing it too when size >= 0.
    void SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size = -1,
                           float scaleFactor = 1);
    float totalMin(int axis) const { return m_totalMin[axis]; }
    float totalPreferred(int axis) const { return m_totalPreferred[axis]; }
    float totalFlexible(int axis) const { return m_totalFlexible[axis]; }
    template <class V>
    void SetProperty(V& field, V v) {
        if (field == v) return;
        field = v;
        SetDirty();
    }

    std::vector<RectTransform*> m_rectChildren;

private:
    std::shared_ptr<RectOffset> m_padding = std::make_shared<RectOffset>();
    TextAnchor m_childAlignment = TextAnchor::UpperLeft;
    float m_totalMin[2] = {0, 0}, m_totalPreferred[2] = {0, 0}, m_totalFlexible[2] = {0, 0};
};

}  // namespace lumora::engine
