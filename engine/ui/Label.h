#pragma once
// Rich text in a box (see RichText.h for the tags). The laid-out quads are kept until the
// text, size, box or style changes, so a label that did not change costs no shaping.
#include <optional>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace klonky {

class Label : public UiBehaviour<Label, Graphic> {
  public:
    Label();
    explicit Label(std::string text, float fontSize = 48.0f, Color c = {});

    const std::string& Text() const { return text; }
    void SetText(std::string value);
    // What the player reads: tags stripped, icons left out.
    const std::string& PlainText();

    float FontSize() const { return fontSize; }
    void SetFontSize(float size);
    bool Bold() const { return bold; }
    void SetBold(bool value);
    HorizontalAlign Horizontal() const { return horizontal; }
    VerticalAlign Vertical() const { return vertical; }
    void SetAlignment(HorizontalAlign h, VerticalAlign v = VerticalAlign::Middle);
    bool Wrap() const { return wrap; }
    void SetWrap(bool value);
    float LineSpacing() const { return lineSpacing; }
    void SetLineSpacing(float value);
    // Shrinks the font down to `minSize` until the text fits its box; 0 turns it off.
    void SetAutoShrink(float minSize);
    // A drop shadow under the glyphs for contrast on busy backgrounds.
    void SetShadow(Color c, glm::vec2 offset = {0, 4});

    void Draw(UiDrawContext& context, const UiNode& node) override;
    float PreferredHeight(float width, TextSystem* text) override;

    // The font size the last layout settled on (auto-shrink), in reference units.
    float ShownFontSize() const { return shownFontSize; }
    // How often this label has shaped its text: a benchmark and test probe.
    uint64_t LayoutCount() const { return layoutCount; }

  private:
    const RichText& Parsed();
    void Invalidate() {
        layoutValid = false;
        measureValid = false;
    }

    std::string text;
    float fontSize = 48.0f;
    bool bold = false;
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Middle;
    bool wrap = true;
    float lineSpacing = 1.0f;
    float minFontSize = 0.0f;
    Color shadowColor{0, 0, 0, 0};
    glm::vec2 shadowOffset{0.0f};

    std::optional<RichText> parsed;
    // The cached layout and what it was made for.
    TextLayoutResult layout;
    bool layoutValid = false;
    int layoutPixelSize = 0;
    glm::vec2 layoutBox{-1.0f};
    float shownFontSize = 0.0f;
    uint64_t layoutCount = 0;
    // The height measured for layout groups, in reference units.
    bool measureValid = false;
    float measureWidth = -1.0f;
    float measuredHeight = 0.0f;
};

}  // namespace klonky
