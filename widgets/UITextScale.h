#pragma once

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/RectTransform.h"

namespace lumora {

// Keeps a label no wider than `Width`: its rectangle follows the text's preferred size, and
// while that is wider than `Width` the label is scaled down to fit. With `IsConVer` = 2 a
// scaled label also moves up by the height it lost, relative to `ImgVersize`.
class UITextScale : public engine::MonoBehaviour {
public:
    UITextScale() = default;
    UITextScale(const UITextScale& o);
    const char* TypeName() const override { return "UITextScale"; }

    int Width = 1080;
    int IsConVer = 1;
    float ImgVersize = 213;
    float curWidth = 0;
    std::shared_ptr<engine::Component> m_CSF;
    engine::RectTransform* m_RT = nullptr;
    engine::Vector3 m_beginScale{1, 1, 1};
    float PosY = 0;

    void Start() override;
    void Update() override;

private:
    // Without a layout fitter class the rectangle is sized here, as the fitter would.
    void FitToText();
};

}  // namespace lumora
