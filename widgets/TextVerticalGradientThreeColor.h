#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/BaseMeshEffect.h"

namespace lumora::UI::Extension {

// Colours every glyph from `colorTop` through `colorCenter` at half height to `colorBottom`,
// splitting each glyph into an upper and a lower quad. With `MultiplyTextColor` the colours tint
// the text's own colours instead of replacing them.
class TextVerticalGradientThreeColor : public engine::BaseMeshEffect {
public:
    TextVerticalGradientThreeColor() = default;
    TextVerticalGradientThreeColor(const TextVerticalGradientThreeColor&) = default;
    const char* TypeName() const override { return "UI.Extension.TextVerticalGradientThreeColor"; }

    engine::Color colorTop = engine::Color::red();
    engine::Color colorCenter = engine::Color::blue();
    engine::Color colorBottom = engine::Color::green();
    bool MultiplyTextColor = false;
    void setColorTop(engine::Color c) { Set(colorTop, c); }
    void setColorCenter(engine::Color c) { Set(colorCenter, c); }
    void setColorBottom(engine::Color c) { Set(colorBottom, c); }
    void setMultiplyTextColor(bool on) {
        MultiplyTextColor = on;
        SetGraphicDirty();
    }

    void ModifyMesh(engine::VertexHelper& vh) override;

private:
    void Set(engine::Color& field, engine::Color c) {
        field = c;
        SetGraphicDirty();
    }
    std::vector<engine::UIVertex> m_stream;
};

}  // namespace lumora::UI::Extension
