/*
 * Feeds markup strings to ParseRichText and checks both of its results: the list of styled runs,
 * and the plain text with the tags taken out. Well-formed tags change the colour or weight of
 * later runs or add runs of their own, while malformed ones stay in the text as written. The
 * colour helpers are checked next to the parser, since expected run colours are written in terms
 * of them.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

namespace klonky {
namespace {

TEST(RichText, TagsBecomeRunsAndLeaveThePlainText) {
    RichText t =
        ParseRichText("HP <color=\"blue\">(15)</color> <sprite=3> 2 TURNS<pos=50%>x<b>!</b>");
    EXPECT_EQ(t.plain, "HP (15)  2 TURNSx!");
    // Text splits wherever the style changes or a tag adds a run: "HP ", "(15)", " ", sprite, " 2
    // TURNS", pos, "x", "!". The sprite adds nothing to the plain text, so the spaces on either
    // side of it end up adjacent.
    ASSERT_EQ(t.runs.size(), 8u);
    EXPECT_EQ(t.runs[0].text, U"HP ");
    EXPECT_FALSE(t.runs[0].color);
    EXPECT_EQ(t.runs[1].text, U"(15)");
    EXPECT_EQ(t.runs[1].color, NamedColor("blue"));
    EXPECT_EQ(t.runs[3].kind, RichRun::Kind::Sprite);
    EXPECT_EQ(t.runs[3].sprite, 3);
    EXPECT_EQ(t.runs[5].kind, RichRun::Kind::Pos);
    EXPECT_FLOAT_EQ(t.runs[5].position, 0.5f);
    EXPECT_TRUE(t.runs[7].bold);
    EXPECT_FALSE(t.runs[6].bold);
}

TEST(RichText, ColoursNestAndHexFormsParse) {
    RichText t = ParseRichText("<color=#ff0000>a<color=green>b</color>c</color>d");
    ASSERT_EQ(t.runs.size(), 4u);
    EXPECT_EQ(t.runs[0].color, (Color{255, 0, 0, 255}));
    EXPECT_EQ(t.runs[1].color, NamedColor("green"));
    // Closing the inner colour brings back the outer red, not the default.
    EXPECT_EQ(t.runs[2].color, (Color{255, 0, 0, 255}));
    EXPECT_FALSE(t.runs[3].color);
    // Each short-form digit is doubled, so 8 becomes 0x88 = 136, and alpha defaults to 255.
    EXPECT_EQ(HexColor("#0f8"), (Color{0, 255, 136, 255}));
    EXPECT_EQ(HexColor("#11223344"), (Color{0x11, 0x22, 0x33, 0x44}));
    EXPECT_EQ(NamedColor("YELLOW"), NamedColor("yellow"));
    for (const char* name :
         {"red", "green", "blue", "yellow", "orange", "purple", "white", "black", "grey"})
        EXPECT_TRUE(NamedColor(name)) << name;
}

TEST(RichText, MalformedTagsShowLiterally) {
    const char* cases[] = {
        "<color=#zzzzzz>x", "<color=\"nope\">x", "<sprite=999>x", "<sprite=-1>x", "<sprite=a>x",
        "<pos=50>x",        "<size=3>x",         "a < b",         "<color=red",   "x<<b>",
    };
    // Entries pair up with cases by index. In the last one the first '<' stays as text, yet the
    // <b> right after it is still read as a tag.
    const char* plains[] = {
        "<color=#zzzzzz>x", "<color=\"nope\">x", "<sprite=999>x", "<sprite=-1>x", "<sprite=a>x",
        "<pos=50>x",        "<size=3>x",         "a < b",         "<color=red",   "x<",
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(PlainText(cases[i]), plains[i]) << cases[i];
}

TEST(RichText, LineBreaksAndStrayClosingTags) {
    RichText t = ParseRichText("one\ntwo<br>three</color></b>\r\n");
    // Closing tags with nothing open vanish, and so does the carriage return.
    EXPECT_EQ(t.plain, "one\ntwo\nthree\n");
    int breaks = 0;
    for (const RichRun& r : t.runs) breaks += r.kind == RichRun::Kind::LineBreak;
    EXPECT_EQ(breaks, 3);
}

TEST(RichText, DecodesUtf8AndReplacesBrokenBytes) {
    RichText t = ParseRichText("\xC3\xA9t\xC3\xA9 \xE2\x98\x85 \xFF");
    ASSERT_EQ(t.runs.size(), 1u);
    // The byte FF cannot occur in UTF-8, so the run shows U+FFFD in its place, while the plain
    // text keeps the original byte.
    EXPECT_EQ(t.runs[0].text, U"\u00E9t\u00E9 \u2605 \uFFFD");
    EXPECT_EQ(t.plain, "\xC3\xA9t\xC3\xA9 \xE2\x98\x85 \xFF");
}

}  // namespace
}  // namespace klonky
