#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/text/Font.h"

namespace lumora::engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// One visible glyph's box in the text rectangle's space: origin at the rectangle's centre,
// y up, the way UI vertices are laid out.
struct GlyphQuad {
    float x0, y0, x1, y1;
    char32_t codePoint;
    uint32_t index;  // of the code point in the decoded text
};

struct TextSettings {
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    bool wrap = true;  // horizontal overflow wraps at the rectangle width
    float width = 0;   // the rectangle the text is laid out in
    float height = 0;
};

// One laid-out line: a range of the decoded text and its width.
struct TextLine {
    size_t begin, end;
    float width;
};

struct TextLayoutResult {
    std::vector<GlyphQuad> quads;  // only glyphs with ink; spaces advance without a quad
    float preferredWidth = 0;      // widest line with no wrapping
    float preferredHeight = 0;     // height of all lines as laid out
    int lineCount = 0;
    // The layout's working buffers, kept so that laying out again does not allocate.
    std::u32string codePoints;
    std::vector<TextLine> lines;
};

// Decodes UTF-8; malformed bytes become U+FFFD and never stop the decode.
std::u32string DecodeUtf8(std::string_view text);
// The same into `out`, reusing its storage.
void DecodeUtf8(std::string_view text, std::u32string& out);

// Lays out text with real glyph metrics. `out` is reused between calls so that a text that
// changes every frame does not allocate once its buffers have grown.
void LayoutText(Font& font, std::string_view text, const TextSettings& settings,
                TextLayoutResult& out);

}  // namespace lumora::engine
