#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/BaseMeshEffect.h"

namespace lumora::engine {

// Draws a copy of the graphic beneath it, moved by `effectDistance` and coloured
// `effectColor`. The outline effects build on its copy step.
class Shadow : public BaseMeshEffect {
public:
    Shadow() = default;
    Shadow(const Shadow&) = default;
    const char* TypeName() const override { return "Shadow"; }

    Color effectColor() const { return m_effectColor; }
    void setEffectColor(Color c);
    Vector2 effectDistance() const { return m_effectDistance; }
    void setEffectDistance(Vector2 d);
    bool useGraphicAlpha() const { return m_useGraphicAlpha; }
    void setUseGraphicAlpha(bool on);

    void ModifyMesh(VertexHelper& vh) override;

    // For every vertex i in [start, end): appends a copy of it and turns the one at i into its
    // shadow, moved by (x, y) and coloured `color` (its alpha scaled by the vertex's own when
    // useGraphicAlpha is on). The shadows stay where the vertices were, so they draw first and
    // the unchanged vertices follow at the end of the list.
    void ApplyShadow(std::vector<UIVertex>& verts, Color32 color, int start, int end, float x,
                     float y) const;

private:
    Color m_effectColor{0, 0, 0, 0.5f};
    Vector2 m_effectDistance{1, -1};
    bool m_useGraphicAlpha = true;

protected:
    // Kept between rebuilds so a rebuild reuses its room.
    std::vector<UIVertex> m_stream;
};

}  // namespace lumora::engine
