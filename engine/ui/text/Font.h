#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace lumora::engine {

class GlyphAtlas;

// Metrics of one glyph at one pixel size, in pixels, baseline at y = 0 and y growing up.
struct GlyphMetrics {
    float advance = 0;
    float bearingX = 0;
    float bearingY = 0;  // top of the glyph box above the baseline
    float width = 0;
    float height = 0;
    bool present = false;  // false when the face has no glyph for the code point
};

// A font face loaded through FreeType. Metrics are cached per (size, code point) so text
// layout touches FreeType once per new glyph.
class Font : public Object {
public:
    ~Font() override;
    const char* TypeName() const override { return "Font"; }

    // Loads a face from a font file (.ttf, .otf, .ttc). Returns null and sets `error` on failure.
    static std::shared_ptr<Font> Load(const std::string& path, int faceIndex, std::string* error);
    // The shell's default face: a Debian font that covers Chinese as well as Latin text
    // (LUMORA_FONT overrides the path). Null when none is installed.
    static std::shared_ptr<Font> Default();

    const GlyphMetrics& Glyph(char32_t codePoint, int pixelSize);
    float Kerning(char32_t left, char32_t right, int pixelSize);
    float Ascent(int pixelSize);
    float Descent(int pixelSize);  // positive distance below the baseline
    float LineHeight(int pixelSize);
    const std::string& path() const { return m_path; }

    // The glyph's coverage bitmap (one byte a pixel, rows top-down); false when it has none.
    bool Rasterize(char32_t codePoint, int pixelSize, std::vector<uint8_t>& coverage, int& width,
                   int& height);
    // The texture the glyphs of this face are packed into for drawing.
    GlyphAtlas& atlas();

private:
    Font() = default;
    void SetSize(int pixelSize);

    struct Face;
    std::unique_ptr<Face> m_face;
    std::string m_path;
    int m_currentSize = 0;
    std::unordered_map<uint64_t, GlyphMetrics> m_glyphs;
    std::mutex m_mutex;
    std::unique_ptr<GlyphAtlas> m_atlas;
};

}  // namespace lumora::engine
