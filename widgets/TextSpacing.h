#pragma once

#include <vector>

#include "engine/ui/BaseMeshEffect.h"

namespace lumora {

// Extra room between letters: every glyph after the first moves right by `_textSpacing` times
// its number in the text, so the gaps widen evenly and the first glyph stays put.
class TextSpacing : public engine::BaseMeshEffect {
public:
    TextSpacing() = default;
    TextSpacing(const TextSpacing&) = default;
    const char* TypeName() const override { return "TextSpacing"; }

    float _textSpacing = 1.0f;
    void setTextSpacing(float s) {
        _textSpacing = s;
        SetGraphicDirty();
    }

    void ModifyMesh(engine::VertexHelper& vh) override;

private:
    std::vector<engine::UIVertex> m_stream;
};

}  // namespace lumora
