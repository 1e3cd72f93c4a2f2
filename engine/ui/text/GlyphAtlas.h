#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace lumora::engine {

class Font;
class Texture2D;

// Where one rasterised glyph lies in the atlas texture (0..1, v up).
struct AtlasGlyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    bool present = false;
    // The glyph's box in atlas pixels, from the lower left.
    int x = 0, y = 0, w = 0, h = 0;
};

// The glyphs of one face, rasterised once per (code point, pixel size) and shelf-packed into
// one white texture whose alpha is the coverage. The texture starts small and doubles when a
// glyph does not fit, up to kMaxSize; glyphs keep their pixels, so only their texture
// coordinates change, and generation() tells a text mesh holding the old ones to rebuild. A
// full atlas logs once and leaves new glyphs blank.
class GlyphAtlas {
public:
    static constexpr int kInitialSize = 256;
    static constexpr int kMaxSize = 2048;

    explicit GlyphAtlas(Font& font);
    ~GlyphAtlas();

    const AtlasGlyph& Get(char32_t codePoint, int pixelSize);
    const std::shared_ptr<Texture2D>& texture() const { return m_texture; }
    int glyphCount() const { return static_cast<int>(m_glyphs.size()); }
    // Changes whenever the texture grows (and every texture coordinate with it).
    int generation() const { return m_generation; }

private:
    bool Place(int w, int h);
    bool Grow();

    Font& m_font;
    std::shared_ptr<Texture2D> m_texture;
    std::unordered_map<uint64_t, AtlasGlyph> m_glyphs;
    std::vector<uint8_t> m_scratch;
    std::vector<uint8_t> m_old;
    int m_size = kInitialSize;
    int m_penX = 1, m_penY = 1, m_shelfHeight = 0;
    int m_generation = 0;
    bool m_fullLogged = false;
};

}  // namespace lumora::engine
