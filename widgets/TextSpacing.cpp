#include "widgets/TextSpacing.h"

namespace lumora {

void TextSpacing::ModifyMesh(engine::VertexHelper& vh) {
    if (!IsActive() || vh.currentVertCount() == 0) return;
    vh.GetUIVertexStream(m_stream);
    const std::vector<int>& indices = vh.indices();
    // Stream vertex i is glyph i / 6; it goes back to the shared vertex it was expanded from.
    for (size_t i = 6; i < m_stream.size(); ++i) {
        m_stream[i].position.x += _textSpacing * static_cast<float>(i / 6);
        vh.SetUIVertex(m_stream[i], indices[i]);
    }
}

}  // namespace lumora
