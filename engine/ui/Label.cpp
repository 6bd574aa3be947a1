/*
 * Turns tagged text into glyph and icon quads and draws them, shaping again only when something
 * the layout depends on has changed. The setters that affect layout compare first, then clear both
 * validity flags; Draw and PreferredHeight each check their own flag and lay the text out on
 * demand. Both read the markup through Parsed(), which parses once per text. Draw's layout is in
 * output pixels while the measured height is in reference units, so the two results are cached
 * apart.
 */
#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>

namespace klonky {

Label::Label() {
    raycastTarget = false;
}

Label::Label(std::string t, float size, Color c) : text(std::move(t)), fontSize(size) {
    color = c;
    raycastTarget = false;
}

// Only a new text drops the parse; the other setters change how the same parsed text is laid out
// and keep it.
void Label::SetText(std::string value) {
    if (value == text) return;
    text = std::move(value);
    parsed.reset();
    Invalidate();
}

const RichText& Label::Parsed() {
    if (!parsed) parsed = ParseRichText(text);
    return *parsed;
}

const std::string& Label::PlainText() {
    return Parsed().plain;
}

void Label::SetFontSize(float size) {
    if (size == fontSize) return;
    fontSize = size;
    Invalidate();
}
void Label::SetBold(bool value) {
    if (value == bold) return;
    bold = value;
    Invalidate();
}
void Label::SetAlignment(HorizontalAlign h, VerticalAlign v) {
    if (h == horizontal && v == vertical) return;
    horizontal = h;
    vertical = v;
    Invalidate();
}
void Label::SetWrap(bool value) {
    if (value == wrap) return;
    wrap = value;
    Invalidate();
}
void Label::SetLineSpacing(float value) {
    if (value == lineSpacing) return;
    lineSpacing = value;
    Invalidate();
}
void Label::SetAutoShrink(float minSize) {
    if (minSize == minFontSize) return;
    minFontSize = minSize;
    Invalidate();
}
// Needs no Invalidate: the shadow is applied when the quads are emitted and is no part of the
// layout.
void Label::SetShadow(Color c, glm::vec2 offset) {
    shadowColor = c;
    shadowOffset = offset;
}

// Measures at the full font size, without auto-shrink. The -1 returned without a text system tells
// LayoutGroup::LayoutHeight to look elsewhere for a height.
float Label::PreferredHeight(float width, TextSystem* textSystem) {
    if (!textSystem) return -1.0f;
    if (measureValid && measureWidth == width) return measuredHeight;
    TextStyle style;
    style.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize)));
    style.bold = bold;
    style.wrap = wrap;
    style.lineSpacing = lineSpacing;
    TextLayoutResult measured = LayoutText(Parsed(), style, width, 0.0f, *textSystem);
    ++layoutCount;
    measureValid = true;
    measureWidth = width;
    // Shaping needs a whole pixel size, so the result is scaled back to the real one: at font size
    // 20.4 the text is shaped at 20, and a height of 100 becomes 102.
    measuredHeight = measured.height * fontSize / static_cast<float>(style.pixelSize);
    return measuredHeight;
}

void Label::Draw(UiDrawContext& context, const UiNode& node) {
    if (!context.text || text.empty() || node.alpha <= 0.0f) return;
    const float pixelsPerUnit = context.mapping.scale;
    const glm::vec2 box = node.localSize * pixelsPerUnit;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * pixelsPerUnit)));
    // node.scale is left out of this test because it is applied to the finished quads below, so an
    // animated scale costs no new layout.
    if (!layoutValid || pixelSize != layoutPixelSize || box != layoutBox) {
        TextStyle style;
        style.bold = bold;
        style.horizontal = horizontal;
        style.vertical = vertical;
        style.wrap = wrap;
        style.lineSpacing = lineSpacing;
        style.pixelSize = pixelSize;
        layout = LayoutText(Parsed(), style, box.x, box.y, *context.text);
        ++layoutCount;
        // Auto-shrink: step down about 8% at a time until the text fits its box.
        const int minPixels =
            std::max(1, static_cast<int>(std::lround(minFontSize * pixelsPerUnit)));
        // A minimum of 0 skips the loop. Each pass drops at least one pixel and never goes below
        // minPixels, so it ends: 48 goes to 44, then 40. Half a pixel of overflow is tolerated.
        while (minFontSize > 0.0f && style.pixelSize > minPixels &&
               (layout.height > box.y + 0.5f || layout.brokeWord ||
                (!wrap && layout.width > box.x + 0.5f))) {
            style.pixelSize =
                std::max(minPixels,
                         std::min(style.pixelSize - 1, static_cast<int>(style.pixelSize * 0.92f)));
            layout = LayoutText(Parsed(), style, box.x, box.y, *context.text);
            ++layoutCount;
        }
        shownFontSize = static_cast<float>(style.pixelSize) / pixelsPerUnit;
        layoutValid = true;
        // Keeps the size asked for, not the shrunk one; otherwise a shrunk label would never match
        // on the next draw and would be laid out every time.
        layoutPixelSize = pixelSize;
        layoutBox = box;
    }

    const RectF origin = context.mapping.ToOutput(node.rect);
    const glm::vec2 s = node.scale;
    const Color base = Shown().Faded(node.alpha);
    auto emit = [&](glm::vec2 offset, std::optional<Color> shadow) {
        for (const TextQuad& q : layout.quads) {
            RectF dst{origin.x + offset.x + q.rect.x * s.x, origin.y + offset.y + q.rect.y * s.y,
                      q.rect.w * s.x, q.rect.h * s.y};
            if (q.page == ICON_PAGE) {
                // Icons ignore the label's own colour and tint and fade only with the node, except
                // in the shadow pass.
                Color iconTint = shadow ? *shadow : Color{}.Faded(node.alpha);
                context.list.AddImage(context.text->IconTexture(), dst, q.uv, iconTint);
            } else {
                // A colour set in the markup replaces the label's colour but still takes its tint
                // and its alpha.
                Color glyphTint = shadow    ? *shadow
                                  : q.color ? (*q.color * tint).Faded(node.alpha * color.a / 255.0f)
                                            : base;
                context.list.AddImage(context.text->PageTexture(q.page), dst, q.uv, glyphTint);
            }
        }
    };
    // The shadow goes into the draw list first so that the text lands on top of it.
    if (shadowColor.a > 0) {
        Color shadow = shadowColor.Faded(node.alpha * color.a / 255.0f);
        emit(shadowOffset * pixelsPerUnit * s, shadow);
    }
    emit({0, 0}, std::nullopt);
}

}  // namespace klonky
