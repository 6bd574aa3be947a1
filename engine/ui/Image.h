#pragma once
// A tinted box, rounded or square, plain, with a vertical gradient or a texture. Bars fill
// horizontally or vertically; Cutoff hides a clockwise sector from twelve o'clock (a
// countdown that shows the elapsed fraction).
#include <optional>

#include "engine/render/DrawList.h"
#include "engine/ui/Graphic.h"

namespace klonky {

class Image : public UiBehaviour<Image, Graphic> {
  public:
    enum class FillMethod { None, Horizontal, Vertical };
    enum class FillOrigin { Start, End };  // Start: left or bottom; End: right or top

    Image() = default;
    explicit Image(Color c, float radius = 0.0f) : cornerRadius(radius) { color = c; }

    float CornerRadius() const { return cornerRadius; }
    void SetCornerRadius(float r) { cornerRadius = r; }
    // The colour at the bottom edge; none: flat.
    std::optional<Color> GradientBottom() const { return gradientBottom; }
    void SetGradientBottom(std::optional<Color> c) { gradientBottom = c; }
    TextureId Texture() const { return texture; }
    void SetTexture(TextureId t, RectF uv = {0, 0, 1, 1}) {
        texture = t;
        uvRect = uv;
    }
    FillMethod GetFillMethod() const { return fillMethod; }
    void SetFillMethod(FillMethod m) { fillMethod = m; }
    FillOrigin GetFillOrigin() const { return fillOrigin; }
    void SetFillOrigin(FillOrigin o) { fillOrigin = o; }
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float amount);
    float Cutoff() const { return cutoff; }
    void SetCutoff(float value);
    // An outline along the edge, drawn over the fill; width 0: none.
    void SetOutline(Color c, float width) {
        outlineColor = c;
        outlineWidth = width;
    }
    // A soft drop shadow below the box; offset in reference units.
    void SetShadow(Color c, glm::vec2 offset) {
        shadowColor = c;
        shadowOffset = offset;
    }

    void Draw(UiDrawContext& context, const UiNode& node) override;

  private:
    // Everything a drawing depends on: while it stays the same, the last one is reused.
    struct Look {
        RectF rect;
        float unit, radius, alpha;
        Color shadow, top, bottom, outline;  // shadow and outline before the fade
        glm::vec2 shadowOffset;
        FillMethod fillMethod;
        FillOrigin fillOrigin;
        float fillAmount, cutoff, outlineWidth;
        RectF uv;
        TextureId texture;
        bool operator==(const Look&) const = default;
    };
    static void Tessellate(const Look& look, DrawList& list);

    std::optional<Look> drawnLook;
    DrawList drawn;

    float cornerRadius = 0.0f;
    std::optional<Color> gradientBottom;
    TextureId texture = 0;
    RectF uvRect{0, 0, 1, 1};
    FillMethod fillMethod = FillMethod::None;
    FillOrigin fillOrigin = FillOrigin::Start;
    float fillAmount = 1.0f;
    float cutoff = 0.0f;
    Color outlineColor{};
    float outlineWidth = 0.0f;
    Color shadowColor{0, 0, 0, 0};
    glm::vec2 shadowOffset{0.0f};
};

}  // namespace klonky
