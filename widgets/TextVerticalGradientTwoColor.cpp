#include "widgets/TextVerticalGradientTwoColor.h"

namespace lumora {

void TextVerticalGradientTwoColor::ModifyMesh(engine::VertexHelper& vh) {
    if (!IsActive()) return;
    vh.GetUIVertexStream(m_stream);
    const engine::Color32 top(colorTop), bottom(colorBottom);
    // A glyph's six stream vertices: 0, 1 and 5 on its top edge, 2, 3 and 4 on its bottom.
    for (size_t i = 0; i + 6 <= m_stream.size(); i += 6) {
        m_stream[i + 0].color = top;
        m_stream[i + 1].color = top;
        m_stream[i + 2].color = bottom;
        m_stream[i + 3].color = bottom;
        m_stream[i + 4].color = bottom;
        m_stream[i + 5].color = top;
    }
    vh.Clear();
    vh.AddUIVertexTriangleStream(m_stream);
}

}  // namespace lumora
