#pragma once

#include "engine/ui/UIBehaviour.h"
#include "engine/ui/layout/ILayoutElement.h"

namespace lumora::engine {

// Sizes its own rectangle to the minimum or preferred size its layout elements report (a list's
// content to the rows of its layout group, a label to its text).
class ContentSizeFitter : public UIBehaviour, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    ContentSizeFitter() = default;
    ContentSizeFitter(const ContentSizeFitter&) = default;
    const char* TypeName() const override { return "ContentSizeFitter"; }

    FitMode horizontalFit() const { return m_fit[0]; }
    void setHorizontalFit(FitMode m) { Set(0, m); }
    FitMode verticalFit() const { return m_fit[1]; }
    void setVerticalFit(FitMode m) { Set(1, m); }

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    void OnRectTransformDimensionsChange() override { SetDirty(); }
    void SetDirty();

private:
    void Set(int axis, FitMode m) {
        if (m_fit[axis] == m) return;
        m_fit[axis] = m;
        SetDirty();
    }
    void Fit(int axis);
    FitMode m_fit[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace lumora::engine
