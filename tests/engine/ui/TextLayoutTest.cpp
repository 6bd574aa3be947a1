/*
 * Lays out parsed rich text with LayoutText and checks the resulting quads, line count and height.
 * A fake glyph source with fixed sizes stands in for real fonts, so each expected coordinate can
 * be worked out by hand from the character count. The tests cover wrapping, alignment, column tags
 * and inline icons.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/ui/Icons.h"
#include "engine/ui/TextLayout.h"

namespace klonky {
namespace {

// Every character 10 px wide with a 10 x 10 bitmap; lines 20 px apart.
class FixedGlyphs : public GlyphSource {
  public:
    // Returns a reference into the map; std::map never moves its nodes, so earlier references stay
    // valid as more characters are added. A space gets page -1 and yields no quad, but still
    // advances 10 px.
    const Glyph& GetGlyph(FontStyle, int, char32_t c) override {
        Glyph& g = glyphs[c];
        g.advance = 10;
        g.page = c == U' ' ? -1 : 0;
        g.width = g.height = 10;
        g.top = 10;
        return g;
    }
    FontMetrics Metrics(FontStyle, int) override { return {15, 5, 20}; }
    int Kerning(FontStyle, int, char32_t, char32_t) override { return 0; }

  private:
    std::map<char32_t, Glyph> glyphs;
};

// The x of each glyph quad, line by line (y 0, 20, ... from the top).
std::vector<std::vector<float>> Lines(const TextLayoutResult& r) {
    // Keyed by the exact y, so this only works while all glyphs on a line share one top. The map
    // sorts lines from the top down, and a line without quads does not appear.
    std::map<float, std::vector<float>> byY;
    for (const TextQuad& q : r.quads) byY[q.rect.y].push_back(q.rect.x);
    std::vector<std::vector<float>> out;
    for (auto& [y, xs] : byY) out.push_back(xs);
    return out;
}

TEST(TextLayout, WrapsAtSpacesAndSplitsWordsWiderThanTheBox) {
    FixedGlyphs glyphs;
    TextStyle style;
    TextLayoutResult r = LayoutText(ParseRichText("aaa bb cccc"), style, 65, 100, glyphs);
    EXPECT_EQ(r.lineCount, 2);
    // "aaa bb" takes 60 of the 65 px and adding " cccc" would need 110, so the last word wraps. It
    // starts at x 0: the space at the break takes no room on the new line.
    EXPECT_EQ(Lines(r), (std::vector<std::vector<float>>{{0, 10, 20, 40, 50}, {0, 10, 20, 30}}));
    EXPECT_FALSE(r.brokeWord);
    EXPECT_FLOAT_EQ(r.height, 40);

    TextLayoutResult longWord = LayoutText(ParseRichText("abcdefgh"), style, 35, 100, glyphs);
    // Three 10 px letters fit in 35 px, giving abc, def and gh.
    EXPECT_EQ(longWord.lineCount, 3);
    EXPECT_TRUE(longWord.brokeWord);

    style.wrap = false;
    EXPECT_EQ(LayoutText(ParseRichText("aaa bb cccc"), style, 65, 100, glyphs).lineCount, 1);
}

TEST(TextLayout, AlignsEachLineAndTheBlock) {
    FixedGlyphs glyphs;
    TextStyle style;
    style.horizontal = HorizontalAlign::Center;
    style.vertical = VerticalAlign::Bottom;
    TextLayoutResult r = LayoutText(ParseRichText("ab\nabcd"), style, 100, 100, glyphs);
    auto lines = Lines(r);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FLOAT_EQ(lines[0][0], 40);  // (100 - 20) / 2
    EXPECT_FLOAT_EQ(lines[1][0], 30);  // (100 - 40) / 2
    // Bottom: two 20 px lines end at 100; the first baseline is 60 + ascent 15.
    EXPECT_FLOAT_EQ(r.quads.front().rect.y, 60 + 15 - 10);

    style.horizontal = HorizontalAlign::Right;
    EXPECT_FLOAT_EQ(LayoutText(ParseRichText("ab"), style, 100, 100, glyphs).quads[0].rect.x, 80);
}

TEST(TextLayout, PosTagSetsAColumnAndKeepsTheLineLeftAligned) {
    FixedGlyphs glyphs;
    TextStyle style;
    style.horizontal = HorizontalAlign::Center;
    TextLayoutResult r = LayoutText(ParseRichText("ab<pos=70%>c"), style, 200, 40, glyphs);
    ASSERT_EQ(r.quads.size(), 3u);
    EXPECT_FLOAT_EQ(r.quads[0].rect.x, 0);
    // 70% of the 200 px box is 140. Centring would have moved "ab" away from 0.
    EXPECT_FLOAT_EQ(r.quads[2].rect.x, 140);
}

TEST(TextLayout, IconsSitInTheLineAndKeepTheirOwnColours) {
    FixedGlyphs glyphs;
    TextStyle style;
    TextLayoutResult r =
        LayoutText(ParseRichText("<color=red>a<sprite=2>b</color>"), style, 200, 40, glyphs);
    ASSERT_EQ(r.quads.size(), 3u);
    EXPECT_EQ(r.quads[1].page, ICON_PAGE);
    // The icon lies inside the red tag but its quad carries no colour, so it is not tinted like
    // the letters around it.
    EXPECT_FALSE(r.quads[1].color);
    EXPECT_EQ(r.quads[0].color, NamedColor("red"));
    // Strictly greater: there is a gap between the icon and the next letter.
    EXPECT_GT(r.quads[2].rect.x, r.quads[1].rect.x + r.quads[1].rect.w);
    EXPECT_EQ(TextSystem::IconUv(2).x, 2.0f / ICON_COLUMNS);
}

}  // namespace
}  // namespace klonky
