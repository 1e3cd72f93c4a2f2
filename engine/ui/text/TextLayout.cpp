/*
 * Turns UTF-8 text into positioned glyph boxes. The bytes are first decoded to code points, and
 * the later stages index that buffer, so line ranges and quad indices count code points, not
 * bytes. Layout then measures the unwrapped width, splits the buffer into lines, and places the
 * glyphs once the line count has fixed the block's height. The buffers live in the caller's result
 * object and are cleared, not freed, between calls.
 */
#include "engine/ui/text/TextLayout.h"

#include <algorithm>

namespace lumora::engine {

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    DecodeUtf8(s, out);
    return out;
}

void DecodeUtf8(std::string_view s, std::u32string& out) {
    out.clear();
    // A code point or a replacement consumes at least one byte, so the byte count is enough room.
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the sequence length: 0xC3 >> 5 is 6, so two bytes. Stray
        // continuation bytes and 0xF8 upwards give 0.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // Drops the length bits of the lead byte. For C3 A9 the mask is 0x1F, leaving 3; the loop
        // then makes (3 << 6) | 0x29 = 0xE9.
        char32_t cp = len == 1 ? c : c & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Skips only the lead byte, so a good character behind it survives: C3 41 yields U+FFFD
        // and then 'A'.
        if (!ok) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
}

namespace {
// The anchors are declared row by row, three to a row, so the remainder is the column and the
// quotient the row: MiddleRight is 5, giving column 2 and row 1. Reordering the enum breaks both.
int Column(TextAnchor a) {
    return static_cast<int>(a) % 3;
}
int Row(TextAnchor a) {
    return static_cast<int>(a) / 3;
}
}  // namespace

void LayoutText(Font& font, std::string_view text, const TextSettings& st, TextLayoutResult& out) {
    out.quads.clear();
    out.preferredWidth = 0;
    out.preferredHeight = 0;
    out.lineCount = 0;
    const int size = st.fontSize;
    std::u32string& cps = out.codePoints;
    DecodeUtf8(text, cps);

    // Preferred width: the widest line as if nothing wrapped.
    {
        float w = 0;
        for (size_t i = 0; i < cps.size(); ++i) {
            if (cps[i] == U'\n') {
                out.preferredWidth = std::max(out.preferredWidth, w);
                w = 0;
                continue;
            }
            w += font.Glyph(cps[i], size).advance;
            if (i > 0 && cps[i - 1] != U'\n') w += font.Kerning(cps[i - 1], cps[i], size);
        }
        out.preferredWidth = std::max(out.preferredWidth, w);
    }

    // Break into lines: at '\n' always, at the rectangle's width when wrapping (preferring the
    // last space, else breaking inside the word as the engine does for long words).
    std::vector<TextLine>& lines = out.lines;
    lines.clear();
    size_t lineStart = 0;
    float x = 0;
    size_t lastSpace = std::u32string::npos;
    float widthAtSpace = 0;
    for (size_t i = 0; i < cps.size(); ++i) {
        char32_t cp = cps[i];
        if (cp == U'\n') {
            // The newline belongs to neither line. A trailing one still opens an empty last line.
            lines.push_back({lineStart, i, x});
            lineStart = i + 1;
            x = 0;
            lastSpace = std::u32string::npos;
            continue;
        }
        float adv = font.Glyph(cp, size).advance;
        if (i > lineStart) adv += font.Kerning(cps[i - 1], cp, size);
        // A space never starts a break; it may hang over the edge. Requiring i > lineStart puts at
        // least one code point on a line, so a very narrow rectangle cannot loop forever.
        if (st.wrap && st.width > 0 && x + adv > st.width && i > lineStart && cp != U' ') {
            if (lastSpace != std::u32string::npos && lastSpace > lineStart) {
                // With advances of 10, no kerning and width 35, "ab cd" overflows at 'c' (30 +
                // 10). The line becomes [0, 2) with width 20, and the next one starts at 3, past
                // the space.
                lines.push_back({lineStart, lastSpace, widthAtSpace});
                lineStart = lastSpace + 1;
                i = lineStart - 1;  // re-measure the carried word on the new line
                x = 0;
                lastSpace = std::u32string::npos;
                continue;
            }
            // No usable space: this code point opens the new line and falls through to be counted
            // there.
            lines.push_back({lineStart, i, x});
            lineStart = i;
            x = 0;
            lastSpace = std::u32string::npos;
        }
        if (cp == U' ') {
            lastSpace = i;
            widthAtSpace = x;
        }
        x += adv;
    }
    // The remainder is pushed even when empty, so empty text still has one line and its height.
    lines.push_back({lineStart, cps.size(), x});

    const float lineHeight = font.LineHeight(size) * st.lineSpacing;
    const float ascent = font.Ascent(size);
    out.lineCount = static_cast<int>(lines.size());
    out.preferredHeight = lineHeight * static_cast<float>(lines.size());

    // Vertical placement of the block inside the rectangle, centre-origin, y up.
    float top = st.height / 2;
    // Finds the block's upper edge. For a rectangle 100 high and a block of 40, the rows give 50,
    // 20 and -10.
    switch (Row(st.alignment)) {
        case 0:
            top = st.height / 2;
            break;
        case 1:
            top = out.preferredHeight / 2;
            break;
        default:
            top = -st.height / 2 + out.preferredHeight;
            break;
    }
    for (size_t li = 0; li < lines.size(); ++li) {
        const TextLine& line = lines[li];
        float left = -st.width / 2;
        switch (Column(st.alignment)) {
            case 0:
                left = -st.width / 2;
                break;
            case 1:
                left = -line.width / 2;
                break;
            default:
                left = st.width / 2 - line.width;
                break;
        }
        float baseline = top - static_cast<float>(li) * lineHeight - ascent;
        float pen = left;
        for (size_t i = line.begin; i < line.end; ++i) {
            const GlyphMetrics& g = font.Glyph(cps[i], size);
            if (i > line.begin) pen += font.Kerning(cps[i - 1], cps[i], size);
            if (g.width > 0 && g.height > 0) {
                float x0 = pen + g.bearingX;
                // The vertical bearing places the box's top above the baseline: baseline 10,
                // bearing 8 and height 11 span 7 to 18.
                float y1 = baseline + g.bearingY;
                out.quads.push_back(
                    {x0, y1 - g.height, x0 + g.width, y1, cps[i], static_cast<uint32_t>(i)});
            }
            pen += g.advance;
        }
    }
}

}  // namespace lumora::engine
