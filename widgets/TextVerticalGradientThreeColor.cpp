/*
 * Rebuilds a text mesh so that each glyph has a middle edge with its own colour. The original
 * vertices are first copied out as a triangle stream, then the mesh is emptied and refilled glyph
 * by glyph, six stream vertices becoming twelve. The helpers compute the middle vertices and the
 * tinting.
 */
#include "widgets/TextVerticalGradientThreeColor.h"

namespace lumora::UI::Extension {

namespace {

using engine::Color32;
using engine::UIVertex;

Color32 Multiply(Color32 x, Color32 y) {
    // The product is computed as int and divided by 256, so it fits a byte: 255 times 255 gives
    // 254.
    auto ch = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 256); };
    return {ch(x.r, y.r), ch(x.g, y.g), ch(x.b, y.b), ch(x.a, y.a)};
}

Color32 Half(Color32 x, Color32 y) {
    auto ch = [](uint8_t a, uint8_t b) {
        // b - a is an int and may be negative; the result is cut, not rounded, so 10 and 21 give
        // 15.
        return static_cast<uint8_t>(static_cast<float>(a) + static_cast<float>(b - a) * 0.5f);
    };
    return {ch(x.r, y.r), ch(x.g, y.g), ch(x.b, y.b), ch(x.a, y.a)};
}

// The vertex halfway down one side of a glyph.
UIVertex Middle(const UIVertex& top, const UIVertex& bottom) {
    UIVertex m;
    m.position = (top.position + bottom.position) * 0.5f;
    m.normal = (top.normal + bottom.normal) * 0.5f;
    m.tangent = (top.tangent + bottom.tangent) * 0.5f;
    m.uv0 = (top.uv0 + bottom.uv0) * 0.5f;
    m.uv1 = (top.uv1 + bottom.uv1) * 0.5f;
    m.color = Half(top.color, bottom.color);
    return m;
}

}  // namespace

void TextVerticalGradientThreeColor::ModifyMesh(engine::VertexHelper& vh) {
    if (!IsActive()) return;
    vh.GetUIVertexStream(m_stream);
    vh.Clear();
    const Color32 top(colorTop), center(colorCenter), bottom(colorBottom);
    auto paint = [this](UIVertex v, Color32 c) {
        v.color = MultiplyTextColor ? Multiply(c, v.color) : c;
        return v;
    };
    // A glyph's stream: top-left, top-right, bottom-right, bottom-right, bottom-left, top-left.
    for (size_t i = 0; i + 6 <= m_stream.size(); i += 6) {
        const UIVertex& tl0 = m_stream[i + 0];
        const UIVertex& tr0 = m_stream[i + 1];
        const UIVertex& br0 = m_stream[i + 2];
        const UIVertex& bl0 = m_stream[i + 4];
        const UIVertex tl = paint(tl0, top), tr = paint(tr0, top);
        const UIVertex br = paint(br0, bottom), bl = paint(bl0, bottom);
        // Built from the unpainted corners, so that tinting works on the text's own colour and not
        // on the top or bottom colour.
        const UIVertex ml = paint(Middle(tl0, bl0), center);
        const UIVertex mr = paint(Middle(tr0, br0), center);
        const int start = vh.currentVertCount();
        // Four triangles: the first six vertices form the upper half, the last six the lower, and
        // both halves use the same middle vertices.
        for (const UIVertex* v : {&tl, &tr, &mr, &mr, &ml, &tl, &ml, &mr, &br, &br, &bl, &ml})
            vh.AddVert(*v);
        for (int t = 0; t < 12; t += 3) vh.AddTriangle(start + t, start + t + 1, start + t + 2);
    }
}

}  // namespace lumora::UI::Extension
