#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/BaseMeshEffect.h"

namespace lumora {

// Colours every glyph from `colorTop` along its top edge to `colorBottom` along its bottom edge.
class TextVerticalGradientTwoColor : public engine::BaseMeshEffect {
public:
    TextVerticalGradientTwoColor() = default;
    TextVerticalGradientTwoColor(const TextVerticalGradientTwoColor&) = default;
    const char* TypeName() const override { return "TextVerticalGradientTwoColor"; }

    engine::Color colorTop = engine::Color::red();
    engine::Color colorBottom = engine::Color::green();
    void setColorTop(engine::Color c) {
        colorTop = c;
        SetGraphicDirty();
    }
    void setColorBottom(engine::Color c) {
        colorBottom = c;
        SetGraphicDirty();
    }

    void ModifyMesh(engine::VertexHelper& vh) override;

private:
    std::vector<engine::UIVertex> m_stream;
};

}  // namespace lumora
