/*
 * Tests text layout in two stages: decoding UTF-8 into code points, then placing glyph quads with
 * the default font. Expected values come from the font's own metrics or from comparing two
 * layouts, so the tests do not depend on which font is installed.
 */
#include <gtest/gtest.h>

#include "engine/ui/text/TextLayout.h"

using namespace lumora::engine;

namespace {
// Throwing makes a missing font fail the test with a clear message instead of dereferencing null.
Font& DefaultFont() {
    auto f = Font::Default();
    if (!f) throw std::runtime_error("no default font installed");
    return *f;
}
}  // namespace

TEST(TextLayout, DecodesUtf8AndReplacesMalformedBytes) {
    EXPECT_EQ(DecodeUtf8("A\xE6\xAD\xA3"), std::u32string(U"A正"));
    // The literal is split because a hex escape takes every hex digit after it, and b is one.
    EXPECT_EQ(DecodeUtf8("\xFF"
                         "b"),
              std::u32string(U"\uFFFDb"));
    // A sequence cut short gives one replacement character for each stray byte, so two here.
    EXPECT_EQ(DecodeUtf8("\xE6\xAD"), std::u32string(U"\uFFFD\uFFFD"));
}

TEST(TextLayout, OneQuadPerInkedGlyphAndRealMetrics) {
    Font& font = DefaultFont();
    TextLayoutResult r;
    LayoutText(font, "ab 正在", {.fontSize = 20, .wrap = false, .width = 400, .height = 50}, r);
    EXPECT_EQ(r.quads.size(), 4u);  // the space advances without ink
    EXPECT_EQ(r.lineCount, 1);
    // CJK glyphs are full width: wider than a Latin letter at the same size.
    EXPECT_GT(font.Glyph(U'正', 20).advance, font.Glyph(U'a', 20).advance);
    // The sum includes the space, which has an advance but no quad.
    float sum = 0;
    for (char32_t c : std::u32string(U"ab 正在")) sum += font.Glyph(c, 20).advance;
    EXPECT_NEAR(r.preferredWidth, sum, 2.0f);
    EXPECT_NEAR(r.preferredHeight, font.LineHeight(20), 0.01f);
}

TEST(TextLayout, WrapsAtWordsAndNewlinesAndGrowsPreferredHeight) {
    Font& font = DefaultFont();
    TextLayoutResult oneLine, wrapped;
    LayoutText(font, "hello world again", {.fontSize = 16, .wrap = false, .width = 60}, oneLine);
    LayoutText(font, "hello world again", {.fontSize = 16, .wrap = true, .width = 60}, wrapped);
    EXPECT_EQ(oneLine.lineCount, 1);
    // At a width of 60 each word needs its own line.
    EXPECT_GE(wrapped.lineCount, 3);
    EXPECT_GT(wrapped.preferredHeight, oneLine.preferredHeight);
    EXPECT_FLOAT_EQ(wrapped.preferredWidth, oneLine.preferredWidth);  // preferred ignores wrap
    TextLayoutResult two;
    LayoutText(font, "a\nb", {.fontSize = 16, .width = 100}, two);
    EXPECT_EQ(two.lineCount, 2);
}

TEST(TextLayout, AlignmentMovesLinesInsideTheRectangle) {
    Font& font = DefaultFont();
    TextLayoutResult left, right, centre;
    // The rectangle is centred on the origin, so its sides lie at -150 and 150. The limits of 140
    // and the tolerance of 6 leave room for the blank margin around the glyph's ink.
    TextSettings s{.fontSize = 16, .wrap = false, .width = 300, .height = 100};
    s.alignment = TextAnchor::UpperLeft;
    LayoutText(font, "x", s, left);
    s.alignment = TextAnchor::UpperRight;
    LayoutText(font, "x", s, right);
    s.alignment = TextAnchor::MiddleCenter;
    LayoutText(font, "x", s, centre);
    ASSERT_EQ(left.quads.size(), 1u);
    EXPECT_LT(left.quads[0].x0, -140);
    EXPECT_GT(right.quads[0].x1, 140);
    EXPECT_NEAR((centre.quads[0].x0 + centre.quads[0].x1) / 2, 0, 6);
    EXPECT_GT(left.quads[0].y1, centre.quads[0].y1);
}
