#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ui/UiDraw.h"

namespace klonky {
namespace {

// The direction of a clock hand at `angle` radians clockwise from twelve (y points down).
glm::vec2 Hand(float angle) {
    return {std::sin(angle), -std::cos(angle)};
}

}  // namespace

void Image::SetFillAmount(float amount) {
    fillAmount = std::clamp(amount, 0.0f, 1.0f);
}
void Image::SetCutoff(float value) {
    cutoff = std::clamp(value, 0.0f, 1.0f);
}

void Image::Draw(UiDrawContext& context, const UiNode& node) {
    if (node.alpha <= 0.0f || node.rect.w <= 0.0f || node.rect.h <= 0.0f) return;
    if (fillMethod != FillMethod::None && fillAmount <= 0.0f) return;
    if (cutoff >= 1.0f) return;
    const RectF r = context.mapping.ToOutput(node.rect);
    const float unit = context.mapping.scale * std::min(node.scale.x, node.scale.y);
    const float radius = cornerRadius * unit;

    if (shadowColor.a > 0 && fillMethod == FillMethod::None && cutoff <= 0.0f) {
        RectF s{r.x + shadowOffset.x * unit, r.y + shadowOffset.y * unit, r.w, r.h};
        Color c = shadowColor.Faded(node.alpha);
        AddShape(context.list, RoundedBox(s, radius, {}, c, c));
    }

    Color top = Shown().Faded(node.alpha);
    Color bottom =
        gradientBottom ? (*gradientBottom * tint).Faded(node.alpha * color.a / 255.0f) : top;
    Shape shape = RoundedBox(r, radius, uvRect, top, bottom);

    if (fillMethod == FillMethod::Horizontal && fillAmount < 1.0f) {
        shape = fillOrigin == FillOrigin::Start
                    ? ClipHalfPlane(shape, {r.x + r.w * fillAmount, 0}, {-1, 0})
                    : ClipHalfPlane(shape, {r.x + r.w * (1.0f - fillAmount), 0}, {1, 0});
    } else if (fillMethod == FillMethod::Vertical && fillAmount < 1.0f) {
        shape = fillOrigin == FillOrigin::Start
                    ? ClipHalfPlane(shape, {0, r.y + r.h * (1.0f - fillAmount)}, {0, 1})
                    : ClipHalfPlane(shape, {0, r.y + r.h * fillAmount}, {0, -1});
    }

    if (cutoff > 0.0f) {
        // The visible sector, from the cut-off angle round to twelve, in wedges of at most a
        // quarter turn: each wedge is the meet of two half-planes, so every piece stays convex.
        const float full = 2.0f * std::numbers::pi_v<float>;
        const glm::vec2 center = r.Center();
        float from = cutoff * full;
        while (from < full - 1e-4f) {
            float to = std::min(from + full * 0.25f, full);
            Shape wedge = ClipHalfPlane(shape, center, -Hand(from - full * 0.25f));
            wedge = ClipHalfPlane(wedge, center, Hand(to - full * 0.25f));
            AddShape(context.list, wedge, texture);
            from = to;
        }
    } else {
        AddShape(context.list, shape, texture);
    }

    if (outlineWidth > 0.0f && outlineColor.a > 0 && fillMethod == FillMethod::None &&
        cutoff <= 0.0f)
        context.list.AddRoundedRectOutline(r, radius, outlineWidth * unit,
                                           outlineColor.Faded(node.alpha));
}

}  // namespace klonky
