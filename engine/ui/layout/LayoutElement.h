/*
 * Stores hand-set sizes and returns them unchanged through the layout element interface. The
 * setters share one helper that stores a differing value and then requests a rebuild. Enabling and
 * disabling request one too, as the object's effective sizes may change with either.
 */
#pragma once

#include "engine/ui/UIBehaviour.h"
#include "engine/ui/layout/ILayoutElement.h"

namespace lumora::engine {

// Sizes set by hand for one object: they override what its other elements (a text, an image)
// report, since its priority is higher. -1 leaves a size to them.
class LayoutElement : public UIBehaviour, public ILayoutElement, public ILayoutIgnorer {
public:
    LayoutElement() = default;
    LayoutElement(const LayoutElement&) = default;
    const char* TypeName() const override { return "LayoutElement"; }

    bool ignoreLayout() const override { return m_ignoreLayout; }
    void setIgnoreLayout(bool v) { Set(m_ignoreLayout, v); }
    void setMinWidth(float v) { Set(m_minWidth, v); }
    void setMinHeight(float v) { Set(m_minHeight, v); }
    void setPreferredWidth(float v) { Set(m_preferredWidth, v); }
    void setPreferredHeight(float v) { Set(m_preferredHeight, v); }
    void setFlexibleWidth(float v) { Set(m_flexibleWidth, v); }
    void setFlexibleHeight(float v) { Set(m_flexibleHeight, v); }
    void setLayoutPriority(int v) { Set(m_layoutPriority, v); }

    // Nothing to calculate: the sizes do not depend on children or on the other axis.
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() override { return m_minWidth; }
    float preferredWidth() override { return m_preferredWidth; }
    float flexibleWidth() override { return m_flexibleWidth; }
    float minHeight() override { return m_minHeight; }
    float preferredHeight() override { return m_preferredHeight; }
    float flexibleHeight() override { return m_flexibleHeight; }
    int layoutPriority() override { return m_layoutPriority; }

    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

private:
    template <class V>
    void Set(V& field, V v) {
        // Setting an equal value returns early, so code may assign the same size every frame
        // without queueing a layout.
        if (field == v) return;
        field = v;
        SetDirty();
    }
    void SetDirty();
    bool m_ignoreLayout = false;
    // The setters do not clamp, so passing -1 later withdraws a size set earlier.
    float m_minWidth = -1, m_minHeight = -1, m_preferredWidth = -1, m_preferredHeight = -1;
    float m_flexibleWidth = -1, m_flexibleHeight = -1;
    // One above the 0 that LayoutGroup reports, so on an object carrying both, these sizes beat
    // the group's calculated ones.
    int m_layoutPriority = 1;
};

}  // namespace lumora::engine
