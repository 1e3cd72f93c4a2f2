/*
 * Wraps one FreeType face to serve text layout with metrics and the glyph atlas with coverage
 * bitmaps. The measuring and rasterising methods take m_mutex, select a pixel size through SetSize
 * and convert FreeType's units with F26. A face holds one current size and one glyph slot, so the
 * lock has to span selecting, loading and reading. Glyph caches its results; Rasterize does not,
 * as GlyphAtlas keeps the pixels.
 */
#include "engine/ui/text/Font.h"

#include <ft2build.h>

#include "engine/ui/text/GlyphAtlas.h"
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace lumora::engine {

namespace {
// A failed start is remembered as null, so later loads fail too instead of retrying. The library
// is not released, which lets faces held by static fonts still be closed at exit.
FT_Library Library() {
    // One library for the process; FreeType faces are not shared across threads here.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) return static_cast<FT_Library>(nullptr);
        return l;
    }();
    return lib;
}

// FreeType gives these distances in 1/64 pixel: 96 becomes 1.5.
float F26(FT_Pos v) {
    return static_cast<float>(v) / 64.0f;
}
}  // namespace

struct Font::Face {
    FT_Face face = nullptr;
    ~Face() {
        if (face) FT_Done_Face(face);
    }
};

// Defined here because the unique_ptr members need Face and GlyphAtlas to be complete types when
// they are destroyed.
Font::~Font() = default;

GlyphAtlas& Font::atlas() {
    std::lock_guard lock(m_mutex);
    // Built under the lock, which is not recursive: the GlyphAtlas constructor must not call a
    // Font method that locks.
    if (!m_atlas) m_atlas = std::make_unique<GlyphAtlas>(*this);
    return *m_atlas;
}

bool Font::Rasterize(char32_t codePoint, int pixelSize, std::vector<uint8_t>& coverage, int& width,
                     int& height) {
    std::lock_guard lock(m_mutex);
    SetSize(pixelSize);
    FT_UInt index = FT_Get_Char_Index(m_face->face, codePoint);
    // Index 0 is the face's missing-glyph box; it is refused so that the box is not drawn.
    if (index == 0 || FT_Load_Glyph(m_face->face, index, FT_LOAD_DEFAULT) != 0) return false;
    if (FT_Render_Glyph(m_face->face->glyph, FT_RENDER_MODE_NORMAL) != 0) return false;
    const FT_Bitmap& bm = m_face->face->glyph->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY || bm.width == 0 || bm.rows == 0) return false;
    width = static_cast<int>(bm.width);
    height = static_cast<int>(bm.rows);
    coverage.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        // Rows in the FreeType bitmap are pitch bytes apart, which can be more than width, so each
        // is copied separately into a tightly packed buffer.
        const uint8_t* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
        std::copy(row, row + width, coverage.begin() + static_cast<ptrdiff_t>(y) * width);
    }
    return true;
}

std::shared_ptr<Font> Font::Load(const std::string& path, int faceIndex, std::string* error) {
    FT_Library lib = Library();
    if (!lib) {
        if (error) *error = "FreeType could not be initialised";
        return nullptr;
    }
    auto font = std::shared_ptr<Font>(new Font());
    font->m_face = std::make_unique<Face>();
    if (FT_New_Face(lib, path.c_str(), faceIndex, &font->m_face->face) != 0) {
        if (error) *error = "cannot open font '" + path + "'";
        return nullptr;
    }
    font->m_path = path;
    font->setName(std::filesystem::path(path).stem().string());
    return font;
}

std::shared_ptr<Font> Font::Default() {
    // Chosen once per process, including a null outcome, so later changes to the environment or
    // the installed fonts go unnoticed. An override that is absent or fails to load falls through
    // to the next candidate.
    static std::shared_ptr<Font> font = [] {
        std::vector<std::string> candidates;
        if (const char* env = std::getenv("LUMORA_FONT")) candidates.emplace_back(env);
        candidates.emplace_back("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
        candidates.emplace_back("/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc");
        candidates.emplace_back("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
        candidates.emplace_back("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        for (const auto& c : candidates) {
            if (!std::filesystem::exists(c)) continue;
            if (auto f = Load(c, 0, nullptr)) return f;
        }
        return std::shared_ptr<Font>();
    }();
    return font;
}

// Call with m_mutex held, since it changes the state of the shared face.
void Font::SetSize(int pixelSize) {
    if (pixelSize == m_currentSize) return;
    FT_Set_Pixel_Sizes(m_face->face, 0, static_cast<FT_UInt>(pixelSize > 0 ? pixelSize : 1));
    m_currentSize = pixelSize;
}

const GlyphMetrics& Font::Glyph(char32_t codePoint, int pixelSize) {
    std::lock_guard lock(m_mutex);
    // Size in the upper 32 bits, code point in the lower: the same letter at 16 and 24 pixels gets
    // two entries.
    uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | codePoint;
    auto it = m_glyphs.find(key);
    if (it != m_glyphs.end()) return it->second;
    GlyphMetrics m;
    SetSize(pixelSize);
    FT_UInt index = FT_Get_Char_Index(m_face->face, codePoint);
    if (index != 0 && FT_Load_Glyph(m_face->face, index, FT_LOAD_NO_BITMAP) == 0) {
        const FT_Glyph_Metrics& gm = m_face->face->glyph->metrics;
        m.advance = F26(m_face->face->glyph->advance.x);
        m.bearingX = F26(gm.horiBearingX);
        m.bearingY = F26(gm.horiBearingY);
        m.width = F26(gm.width);
        m.height = F26(gm.height);
        m.present = true;
    }
    // Missing glyphs are stored too, with present false and zero metrics, so they are not looked
    // up again. Entries are not erased and map nodes do not move, so the reference lasts as long
    // as the font.
    return m_glyphs.emplace(key, m).first->second;
}

float Font::Kerning(char32_t left, char32_t right, int pixelSize) {
    std::lock_guard lock(m_mutex);
    if (!FT_HAS_KERNING(m_face->face)) return 0;
    SetSize(pixelSize);
    FT_Vector k{};
    FT_Get_Kerning(m_face->face, FT_Get_Char_Index(m_face->face, left),
                   FT_Get_Char_Index(m_face->face, right), FT_KERNING_DEFAULT, &k);
    return F26(k.x);
}

float Font::Ascent(int pixelSize) {
    std::lock_guard lock(m_mutex);
    SetSize(pixelSize);
    return F26(m_face->face->size->metrics.ascender);
}

float Font::Descent(int pixelSize) {
    std::lock_guard lock(m_mutex);
    SetSize(pixelSize);
    // FreeType's descender is negative below the baseline, so -256 becomes 4 pixels.
    return -F26(m_face->face->size->metrics.descender);
}

float Font::LineHeight(int pixelSize) {
    std::lock_guard lock(m_mutex);
    SetSize(pixelSize);
    return F26(m_face->face->size->metrics.height);
}

}  // namespace lumora::engine
