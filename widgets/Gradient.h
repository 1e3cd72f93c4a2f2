#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/BaseMeshEffect.h"

namespace lumora {

enum class GradientType { Horizontal = 0, Vertical = 1 };

// Recolours the whole graphic from `bottomColor` at its lowest (or leftmost) vertex to
// `topColor` at its highest (or rightmost): one blend across all glyphs, not one per glyph.
class Gradient : public engine::BaseMeshEffect {
public:
    Gradient() = default;
    Gradient(const Gradient&) = default;
    const char* TypeName() const override { return "Gradient"; }

    engine::Color32 topColor{255, 255, 255, 255};
    engine::Color32 bottomColor{0, 0, 0, 255};
    GradientType _gradientType = GradientType::Horizontal;

    GradientType gradientType() const { return _gradientType; }
    void setGradientType(GradientType t) {
        _gradientType = t;
        SetGraphicDirty();
    }
    void setTopColor(engine::Color32 c) {
        topColor = c;
        SetGraphicDirty();
    }
    void setBottomColor(engine::Color32 c) {
        bottomColor = c;
        SetGraphicDirty();
    }

    void ModifyMesh(engine::VertexHelper& vh) override;

private:
    std::vector<engine::UIVertex> m_stream;
};

}  // namespace lumora
