/*
 * Turns rich text into positioned quads in three passes. The first measures the runs into a flat
 * list of items, the second walks that list to assign x positions and cut it into lines, and the
 * third aligns the lines and emits quads. Alignment has to wait for the second pass, because it
 * needs the finished line widths and the line count. Glyph images and metrics come from the
 * GlyphSource.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace klonky {
namespace {

// One measured character, icon or marker. x counts from the start of its line, before alignment.
// glyph points at what GetGlyph returned, so the source has to keep that entry in place while
// later ones are fetched.
struct Item {
    enum class Kind { Glyph, Icon, Space, Break, Pos };
    Kind kind = Kind::Glyph;
    const Glyph* glyph = nullptr;
    int icon = 0;
    float advance = 0.0f;
    float position = 0.0f;  // Pos: fraction of the width
    float x = 0.0f;
    std::optional<Color> color;
};

// Covers the items from begin up to, but not including, end. The break or space at which a line
// was cut belongs to no line.
struct Line {
    size_t begin = 0, end = 0;
    float width = 0.0f;
    bool positioned = false;  // holds a <pos> tag: its columns are absolute
};

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

}  // namespace

TextLayoutResult LayoutText(const RichText& text, const TextStyle& style, float boxWidth,
                            float boxHeight, GlyphSource& glyphs) {
    TextLayoutResult result;
    const FontStyle baseFace = style.bold ? FontStyle::Bold : FontStyle::Regular;
    // Line height and icon size follow the label's own face, even where a run is bold.
    const FontMetrics metrics = glyphs.Metrics(baseFace, style.pixelSize);
    const float iconSize = static_cast<float>(metrics.ascent) * 1.1f;

    // Measure every character once, kerning folded into the advance of the one before.
    std::vector<Item> items;
    for (const RichRun& run : text.runs) {
        Item item;
        item.color = run.color;
        switch (run.kind) {
            case RichRun::Kind::LineBreak:
                item.kind = Item::Kind::Break;
                items.push_back(item);
                break;
            case RichRun::Kind::Pos:
                item.kind = Item::Kind::Pos;
                item.position = run.position;
                items.push_back(item);
                break;
            case RichRun::Kind::Sprite:
                item.kind = Item::Kind::Icon;
                item.icon = run.sprite;
                // Leaves 0.06 of the icon's size free on either side, matching the shift added
                // when its quad is placed.
                item.advance = iconSize * 1.12f;
                items.push_back(item);
                break;
            case RichRun::Kind::Text: {
                FontStyle face = (run.bold || style.bold) ? FontStyle::Bold : FontStyle::Regular;
                // Starts over with each run, so no kerning is applied across a change of style.
                char32_t previous = 0;
                for (char32_t c : run.text) {
                    Item g = item;
                    g.kind = IsSpace(c) ? Item::Kind::Space : Item::Kind::Glyph;
                    // A tab borrows the space glyph at four times its advance.
                    g.glyph = &glyphs.GetGlyph(face, style.pixelSize, IsSpace(c) ? U' ' : c);
                    g.advance = g.glyph->advance * (c == U'\t' ? 4.0f : 1.0f);
                    if (previous && !items.empty())
                        items.back().advance +=
                            static_cast<float>(glyphs.Kerning(face, style.pixelSize, previous, c));
                    previous = c;
                    items.push_back(g);
                }
                break;
            }
        }
    }

    // Break into lines.
    std::vector<Line> lines;
    Line line;
    float x = 0.0f;
    size_t lastSpace = SIZE_MAX;
    // Closes the current line and opens the next. lastSpace is dropped because it points into the
    // closed line.
    auto finish = [&](size_t end, size_t nextBegin) {
        line.end = end;
        lines.push_back(line);
        line = Line{};
        line.begin = nextBegin;
        lastSpace = SIZE_MAX;
    };
    for (size_t i = 0; i < items.size(); ++i) {
        Item& item = items[i];
        switch (item.kind) {
            case Item::Kind::Break:
                finish(i, i + 1);
                x = 0.0f;
                continue;
            case Item::Kind::Pos:
                x = item.position * boxWidth;
                item.x = x;
                line.positioned = true;
                continue;
            // A space may run past the right edge without causing a wrap; it is left out of the
            // line's width and gives no quad.
            case Item::Kind::Space:
                item.x = x;
                x += item.advance;
                lastSpace = i;
                continue;
            default:
                break;
        }
        // The first item of a line stays there however wide it is, or an empty line would be put
        // before it. The 0.01 absorbs rounding.
        if (style.wrap && x + item.advance > boxWidth + 0.01f && i > line.begin) {
            if (lastSpace != SIZE_MAX && lastSpace >= line.begin) {
                // Move the word after the last space to a new line; the space itself goes.
                size_t wordStart = lastSpace + 1;
                finish(lastSpace, wordStart);
                // In a box of 100 with advances of 10, take six letters, a space and a longer
                // word. The word's fourth letter would end at 110, so the three before it move
                // from 70, 80, 90 to 0, 10, 20 and the fourth lands at 30. When the space is
                // directly before i, items[i].x isn't set yet, so x itself is the shift.
                float shift = wordStart < i ? items[wordStart].x : x;
                for (size_t k = wordStart; k < i; ++k) items[k].x -= shift;
                x -= shift;
            } else {
                result.brokeWord = true;
                finish(i, i);
                x = 0.0f;
            }
        }
        item.x = x;
        x += item.advance;
    }
    // Closes the last line, which has no break of its own; empty text therefore still counts as
    // one line.
    finish(items.size(), items.size());

    const float lineHeight = static_cast<float>(metrics.lineSkip) * style.lineSpacing;
    result.lineCount = static_cast<int>(lines.size());
    result.height = lineHeight * static_cast<float>(lines.size());
    for (Line& l : lines) {
        // Takes the maximum because a Pos item can send x back to the left. Leaving spaces out
        // keeps trailing ones from shifting centred or right-aligned text.
        for (size_t k = l.begin; k < l.end; ++k)
            if (items[k].kind == Item::Kind::Glyph || items[k].kind == Item::Kind::Icon)
                l.width = std::max(l.width, items[k].x + items[k].advance);
        result.width = std::max(result.width, l.width);
    }

    float top = 0.0f;
    // Text taller than the box gets a negative top: Middle spills over equally above and below,
    // Bottom spills over above.
    if (style.vertical == VerticalAlign::Middle) top = (boxHeight - result.height) * 0.5f;
    if (style.vertical == VerticalAlign::Bottom) top = boxHeight - result.height;
    const float page = static_cast<float>(TextSystem::PAGE_SIZE);
    for (size_t n = 0; n < lines.size(); ++n) {
        const Line& l = lines[n];
        float offset = 0.0f;
        if (!l.positioned && style.horizontal == HorizontalAlign::Center)
            offset = (boxWidth - l.width) * 0.5f;
        if (!l.positioned && style.horizontal == HorizontalAlign::Right)
            offset = boxWidth - l.width;
        // Spacing beyond the font's own is split between above and below: a line skip of 20 at
        // spacing 1.5 gives lines of 30 and lowers the baseline by 5.
        float baseline = top + lineHeight * static_cast<float>(n) +
                         static_cast<float>(metrics.ascent) +
                         (lineHeight - static_cast<float>(metrics.lineSkip)) * 0.5f;
        for (size_t k = l.begin; k < l.end; ++k) {
            const Item& item = items[k];
            TextQuad quad;
            quad.color = item.color;
            if (item.kind == Item::Kind::Icon) {
                float bottom = baseline + static_cast<float>(metrics.descent) * 0.35f;
                quad.rect = {offset + item.x + iconSize * 0.06f, bottom - iconSize, iconSize,
                             iconSize};
                quad.uv = TextSystem::IconUv(item.icon);
                quad.page = ICON_PAGE;
                // The run's colour is not passed on to icons.
                quad.color.reset();
            } else if (item.kind == Item::Kind::Glyph && item.glyph->page >= 0) {
                const Glyph& g = *item.glyph;
                quad.rect = {offset + item.x + static_cast<float>(g.left),
                             baseline - static_cast<float>(g.top), static_cast<float>(g.width),
                             static_cast<float>(g.height)};
                quad.uv = {static_cast<float>(g.x) / page, static_cast<float>(g.y) / page,
                           static_cast<float>(g.width) / page, static_cast<float>(g.height) / page};
                quad.page = g.page;
            } else {
                // Spaces, Pos markers and glyphs without an atlas page take part in the layout but
                // give no quad.
                continue;
            }
            result.quads.push_back(quad);
        }
    }
    return result;
}

}  // namespace klonky
