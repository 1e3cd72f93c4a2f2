/*
 * Packs glyph bitmaps into a texture and hands out where each one lies. On a miss, Get has the
 * font fill m_scratch, asks Place for room at the pen, writes the alpha bytes and advances the
 * pen. Place starts new shelves and calls Grow when the height runs out. The class takes no lock
 * of its own, so callers must not use one atlas from several threads at once.
 */
#include "engine/ui/text/GlyphAtlas.h"

#include <cstring>

#include "engine/assets/Texture2D.h"
#include "engine/core/CoreLog.h"
#include "engine/ui/text/Font.h"

namespace lumora::engine {

namespace {
// White everywhere: vertex colours tint the glyphs, the alpha is their coverage.
void Blank(uint8_t* p, size_t pixels) {
    for (size_t i = 0; i < pixels; ++i) {
        p[i * 4] = p[i * 4 + 1] = p[i * 4 + 2] = 255;
        p[i * 4 + 3] = 0;
    }
}
}  // namespace

GlyphAtlas::GlyphAtlas(Font& font)
    : m_font(font), m_texture(std::make_shared<Texture2D>(kInitialSize, kInitialSize)) {
    m_texture->setName(font.name() + " glyphs");
    Blank(m_texture->rawData(), static_cast<size_t>(kInitialSize) * kInitialSize);
    m_texture->Touch();
}

GlyphAtlas::~GlyphAtlas() = default;

bool GlyphAtlas::Grow() {
    if (m_size >= kMaxSize) return false;
    const int old = m_size;
    // Saved before Resize because the whole new buffer is blanked and the old rows are then copied
    // back in.
    m_old = m_texture->GetRawTextureData();
    m_size *= 2;
    if (!m_texture->Resize(m_size, m_size)) {
        m_size = old;
        return false;
    }
    uint8_t* p = m_texture->rawData();
    Blank(p, static_cast<size_t>(m_size) * m_size);
    // The row stride changes with the width, so one block copy would not do: growing from 256 to
    // 512, row 1 moves from byte 1024 to byte 2048.
    for (int y = 0; y < old; ++y)
        std::memcpy(p + static_cast<size_t>(y) * m_size * 4,
                    m_old.data() + static_cast<size_t>(y) * old * 4, static_cast<size_t>(old) * 4);
    m_old.clear();
    m_old.shrink_to_fit();
    m_texture->Touch();
    const float s = static_cast<float>(m_size);
    for (auto& [key, g] : m_glyphs) {
        if (!g.present) continue;
        // Pixel positions stay put while the divisor doubles: x = 64 goes from 0.25 to 0.125.
        g.u0 = g.x / s;
        g.v0 = g.y / s;
        g.u1 = (g.x + g.w) / s;
        g.v1 = (g.y + g.h) / s;
    }
    ++m_generation;
    return true;
}

// Moves the pen to room for a w x h glyph, growing the texture if it must.
bool GlyphAtlas::Place(int w, int h) {
    // One pixel of clear space around each glyph keeps neighbours from bleeding in.
    if (w + 2 > kMaxSize || h + 2 > kMaxSize) return false;
    for (;;) {
        // With size 256, pen x 250 and w 10, 261 exceeds 256, so the pen returns to x = 1 one
        // pixel above the tallest glyph of the shelf.
        if (m_penX + w + 1 > m_size) {
            m_penX = 1;
            m_penY += m_shelfHeight + 1;
            m_shelfHeight = 0;
        }
        if (m_penY + h + 1 <= m_size && m_penX + w + 1 <= m_size) return true;
        if (!Grow()) return false;
    }
}

const AtlasGlyph& GlyphAtlas::Get(char32_t codePoint, int pixelSize) {
    uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | codePoint;
    auto it = m_glyphs.find(key);
    if (it != m_glyphs.end()) return it->second;
    AtlasGlyph g;
    int w = 0, h = 0;
    if (m_font.Rasterize(codePoint, pixelSize, m_scratch, w, h)) {
        if (!Place(w, h)) {
            if (!m_fullLogged)
                CoreLog(CoreLogLevel::Error, "glyph atlas of '" + m_font.name() +
                                                 "' is full: further glyphs are left blank");
            m_fullLogged = true;
        } else {
            // Fetched after Place, which may have resized the texture; m_size is read afterwards
            // for the same reason.
            uint8_t* p = m_texture->rawData();
            // Texture rows run bottom-up: the glyph's top row goes highest.
            for (int y = 0; y < h; ++y) {
                // For a glyph 10 high at pen y 1, bitmap row 0 lands in texture row 10 and row 9
                // in row 1.
                int ty = m_penY + (h - 1 - y);
                for (int x = 0; x < w; ++x)
                    p[(static_cast<size_t>(ty) * m_size + m_penX + x) * 4 + 3] =
                        m_scratch[static_cast<size_t>(y) * w + x];
            }
            m_texture->Touch();
            const float s = static_cast<float>(m_size);
            g.x = m_penX;
            g.y = m_penY;
            g.w = w;
            g.h = h;
            g.u0 = m_penX / s;
            g.v0 = m_penY / s;
            g.u1 = (m_penX + w) / s;
            g.v1 = (m_penY + h) / s;
            g.present = true;
            m_penX += w + 1;
            if (h > m_shelfHeight) m_shelfHeight = h;
        }
    }
    // Blank results are stored as well, so spaces and glyphs that found no room are not rasterised
    // again. Grow updates stored entries in place, so a copied AtlasGlyph goes stale.
    return m_glyphs.emplace(key, g).first->second;
}

}  // namespace lumora::engine
