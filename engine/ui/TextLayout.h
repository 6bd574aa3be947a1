#pragma once
// Lays rich text out in a box: glyph and icon quads in pixels from the box's top-left,
// wrapped at spaces (or inside a word that is wider than the box), aligned per line.
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextSystem.h"

namespace klonky {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextStyle {
    int pixelSize = 16;
    bool bold = false;
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    bool wrap = true;
    float lineSpacing = 1.0f;  // times the font's line skip
};

struct TextQuad {
    RectF rect;  // pixels from the box's top-left
    RectF uv;
    int page = -1;               // glyph atlas page, or ICON_PAGE
    std::optional<Color> color;  // none: the label's colour
};
inline constexpr int ICON_PAGE = -2;

struct TextLayoutResult {
    std::vector<TextQuad> quads;
    int lineCount = 0;
    float width = 0.0f;      // widest line
    float height = 0.0f;     // all lines
    bool brokeWord = false;  // a word had to be split to fit
};

TextLayoutResult LayoutText(const RichText& text, const TextStyle& style, float boxWidth,
                            float boxHeight, GlyphSource& glyphs);

}  // namespace klonky
