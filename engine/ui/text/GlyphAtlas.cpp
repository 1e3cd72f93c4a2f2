#include "engine/ui/text/GlyphAtlas.h"

#include "engine/assets/Texture2D.h"
#include "engine/core/CoreLog.h"
#include "engine/ui/text/Font.h"

namespace lumora::engine {

GlyphAtlas::GlyphAtlas(Font& font)
    : m_font(font), m_texture(std::make_shared<Texture2D>(kSize, kSize)) {
    m_texture->setName(font.name() + " glyphs");
    // White everywhere: vertex colours tint the glyphs, the alpha is their coverage.
    uint8_t* p = m_texture->rawData();
    for (size_t i = 0; i < static_cast<size_t>(kSize) * kSize; ++i) {
        p[i * 4] = p[i * 4 + 1] = p[i * 4 + 2] = 255;
        p[i * 4 + 3] = 0;
    }
    m_texture->Touch();
}

GlyphAtlas::~GlyphAtlas() = default;

const AtlasGlyph& GlyphAtlas::Get(char32_t codePoint, int pixelSize) {
    uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | codePoint;
    auto it = m_glyphs.find(key);
    if (it != m_glyphs.end()) return it->second;
    AtlasGlyph g;
    int w = 0, h = 0;
    if (m_font.Rasterize(codePoint, pixelSize, m_scratch, w, h)) {
        // One pixel of clear space around each glyph keeps neighbours from bleeding in.
        if (m_penX + w + 1 > kSize) {
            m_penX = 1;
            m_penY += m_shelfHeight + 1;
            m_shelfHeight = 0;
        }
        if (m_penY + h + 1 > kSize || w + 2 > kSize) {
            if (!m_fullLogged)
                CoreLog(CoreLogLevel::Error, "glyph atlas of '" + m_font.name() +
                                                 "' is full: further glyphs are left blank");
            m_fullLogged = true;
        } else {
            uint8_t* p = m_texture->rawData();
            // Texture rows run bottom-up: the glyph's top row goes highest.
            for (int y = 0; y < h; ++y) {
                int ty = m_penY + (h - 1 - y);
                for (int x = 0; x < w; ++x)
                    p[(static_cast<size_t>(ty) * kSize + m_penX + x) * 4 + 3] =
                        m_scratch[static_cast<size_t>(y) * w + x];
            }
            m_texture->Touch();
            const float s = static_cast<float>(kSize);
            g.u0 = m_penX / s;
            g.v0 = m_penY / s;
            g.u1 = (m_penX + w) / s;
            g.v1 = (m_penY + h) / s;
            g.present = true;
            m_penX += w + 1;
            if (h > m_shelfHeight) m_shelfHeight = h;
        }
    }
    return m_glyphs.emplace(key, g).first->second;
}

}  // namespace lumora::engine
