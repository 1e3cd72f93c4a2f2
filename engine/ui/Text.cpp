#include "engine/ui/Text.h"

#include "engine/assets/Texture2D.h"
#include "engine/ui/text/GlyphAtlas.h"
#include "engine/ui/text/RichText.h"

namespace lumora::engine {

void Text::setText(std::string t) {
    if (t == m_text) return;
    m_text = std::move(t);
    SetVerticesDirty();
    SetLayoutDirty();
}

const std::shared_ptr<Font>& Text::font() const {
    if (!m_font) const_cast<Text*>(this)->m_font = Font::Default();
    return m_font;
}

void Text::setFont(std::shared_ptr<Font> f) {
    m_font = std::move(f);
    SetAllDirty();
}

void Text::setFontSize(int s) {
    if (s < 0) s = 0;
    if (s == m_fontSize) return;
    m_fontSize = s;
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::setAlignment(TextAnchor a) {
    m_alignment = a;
    SetVerticesDirty();
}

void Text::setLineSpacing(float s) {
    m_lineSpacing = s;
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::setHorizontalOverflow(HorizontalWrapMode m) {
    m_hWrap = m;
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::Lay(float width, float height, bool wrap, TextLayoutResult& out) {
    const auto& f = font();
    if (!f || m_fontSize == 0) {
        out = {};
        return;
    }
    std::string_view shown = m_text;
    if (supportRichText) {
        StripRichText(m_text, m_plain, m_runs);
        shown = m_plain;
    }
    TextSettings s;
    s.fontSize = m_fontSize;
    s.alignment = m_alignment;
    s.lineSpacing = m_lineSpacing;
    s.wrap = wrap;
    s.width = width;
    s.height = height;
    LayoutText(*f, shown, s, out);
}

float Text::preferredWidth() {
    Lay(0, 0, false, m_measure);
    return m_measure.preferredWidth;
}

float Text::preferredHeight() {
    RectTransform* rt = rectTransform();
    float w = rt ? rt->rect().width : 0;
    Lay(w, 0, m_hWrap == HorizontalWrapMode::Wrap, m_measure);
    return m_measure.preferredHeight;
}

void Text::OnPopulateMesh(VertexHelper& vh) {
    Rect r = rectTransform()->rect();
    Lay(r.width, r.height, m_hWrap == HorizontalWrapMode::Wrap, m_layout);
    // Layout is centre-origin; the rectangle's centre sits at its pivot offset.
    float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
    const Color32 base = VertexColor();
    GlyphAtlas* atlas = font() ? &font()->atlas() : nullptr;
    // Every glyph reaches the atlas before any coordinate is read: a glyph that makes the atlas
    // grow moves the coordinates of those before it.
    if (atlas) {
        for (const GlyphQuad& g : m_layout.quads) atlas->Get(g.codePoint, m_fontSize);
        m_atlasGeneration = atlas->generation();
    }
    size_t run = 0;
    for (const GlyphQuad& g : m_layout.quads) {
        Color32 c = base;
        // Quads come in text order, so the colour runs are walked once.
        while (run < m_runs.size() && m_runs[run].end <= g.index) ++run;
        if (supportRichText && run < m_runs.size() && m_runs[run].begin <= g.index) {
            const Color32& rc = m_runs[run].color;
            c = Color32(rc.r, rc.g, rc.b, static_cast<uint8_t>(rc.a * base.a / 255));
        }
        AtlasGlyph uv;
        if (atlas) uv = atlas->Get(g.codePoint, m_fontSize);
        UIVertex q[4];
        q[0].position = {cx + g.x0, cy + g.y0, 0};
        q[1].position = {cx + g.x0, cy + g.y1, 0};
        q[2].position = {cx + g.x1, cy + g.y1, 0};
        q[3].position = {cx + g.x1, cy + g.y0, 0};
        q[0].uv0 = {uv.u0, uv.v0};
        q[1].uv0 = {uv.u0, uv.v1};
        q[2].uv0 = {uv.u1, uv.v1};
        q[3].uv0 = {uv.u1, uv.v0};
        for (auto& v : q) v.color = c;
        // Corners bottom-left, top-left, top-right, bottom-right; the triangles start at the
        // top left, so the glyph's stream is top-left, top-right, bottom-right, bottom-right,
        // bottom-left, top-left: the order text effects read.
        const int start = vh.currentVertCount();
        for (const auto& v : q) vh.AddVert(v);
        vh.AddTriangle(start + 1, start + 2, start + 3);
        vh.AddTriangle(start + 3, start, start + 1);
    }
}

bool Text::MeshStale() const {
    const auto& f = font();
    return m_atlasGeneration >= 0 && f && f->atlas().generation() != m_atlasGeneration;
}

std::shared_ptr<Texture2D> Text::mainTexture() const {
    const auto& f = font();
    return f ? f->atlas().texture() : nullptr;
}

}  // namespace lumora::engine
