/*
 * Draws one quad textured with uvRect and can size itself to that part of the texture.
 */
#include "engine/ui/RawImage.h"

#include "engine/assets/Texture2D.h"

namespace lumora::engine {

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !m_texture) return;
    // Joined anchors let the size delta alone set the size: a texture 256 wide with a uvRect width
    // of 0.5 becomes 128.
    rt->setAnchorMax(rt->anchorMin());
    rt->setSizeDelta({m_texture->width() * m_uvRect.width, m_texture->height() * m_uvRect.height});
    SetAllDirty();
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
    Rect r = rectTransform()->rect();
    Color32 c = VertexColor();
    UIVertex q[4];
    q[0].position = {r.xMin(), r.yMin(), 0};
    q[1].position = {r.xMin(), r.yMax(), 0};
    q[2].position = {r.xMax(), r.yMax(), 0};
    q[3].position = {r.xMax(), r.yMin(), 0};
    // uvRect passes through unclamped, so a width of 2 starting at 0 gives coordinates up to 2.
    q[0].uv0 = {m_uvRect.xMin(), m_uvRect.yMin()};
    q[1].uv0 = {m_uvRect.xMin(), m_uvRect.yMax()};
    q[2].uv0 = {m_uvRect.xMax(), m_uvRect.yMax()};
    q[3].uv0 = {m_uvRect.xMax(), m_uvRect.yMin()};
    for (auto& v : q) v.color = c;
    vh.AddUIVertexQuad(q);
}

}  // namespace lumora::engine
