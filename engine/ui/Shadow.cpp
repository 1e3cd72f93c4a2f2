/*
 * Rewrites a graphic's triangle stream so that it holds the shadow followed by the original
 * vertices. ModifyMesh takes the stream out of the helper, doubles it in m_stream and puts it
 * back; the setters mark the graphic dirty after a change.
 */
#include "engine/ui/Shadow.h"

namespace lumora::engine {

void Shadow::setEffectColor(Color c) {
    m_effectColor = c;
    SetGraphicDirty();
}

void Shadow::setEffectDistance(Vector2 d) {
    m_effectDistance = d;
    SetGraphicDirty();
}

void Shadow::setUseGraphicAlpha(bool on) {
    m_useGraphicAlpha = on;
    SetGraphicDirty();
}

void Shadow::ApplyShadow(std::vector<UIVertex>& verts, Color32 color, int start, int end, float x,
                         float y) const {
    const size_t needed = verts.size() + static_cast<size_t>(end - start);
    if (verts.capacity() < needed) verts.reserve(needed);
    for (int i = start; i < end; ++i) {
        // Copied out by value, since the original must be appended before slot i is overwritten.
        UIVertex v = verts[static_cast<size_t>(i)];
        verts.push_back(v);
        v.position.x += x;
        v.position.y += y;
        Color32 c = color;
        // Two 0-255 alphas multiplied and scaled back: 128 and 128 give 16384 / 255 = 64.
        if (m_useGraphicAlpha) c.a = static_cast<uint8_t>(c.a * v.color.a / 255);
        v.color = c;
        verts[static_cast<size_t>(i)] = v;
    }
}

void Shadow::ModifyMesh(VertexHelper& vh) {
    if (!IsActive()) return;
    vh.GetUIVertexStream(m_stream);
    ApplyShadow(m_stream, Color32(m_effectColor), 0, static_cast<int>(m_stream.size()),
                m_effectDistance.x, m_effectDistance.y);
    vh.Clear();
    vh.AddUIVertexTriangleStream(m_stream);
}

}  // namespace lumora::engine
