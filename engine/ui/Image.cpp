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

    // Outlines reused from image to image and frame to frame: drawing allocates nothing.
    thread_local Shape shape, clipped, wedge;
    if (shadowColor.a > 0 && fillMethod == FillMethod::None && cutoff <= 0.0f) {
        RectF s{r.x + shadowOffset.x * unit, r.y + shadowOffset.y * unit, r.w, r.h};
        Color c = shadowColor.Faded(node.alpha);
        RoundedBox(shape, s, radius, {}, c, c);
        AddShape(context.list, shape);
    }

    Color top = Shown().Faded(node.alpha);
    Color bottom =
        gradientBottom ? (*gradientBottom * tint).Faded(node.alpha * color.a / 255.0f) : top;
    RoundedBox(shape, r, radius, uvRect, top, bottom);

    if (fillMethod == FillMethod::Horizontal && fillAmount < 1.0f) {
        if (fillOrigin == FillOrigin::Start)
            ClipHalfPlane(clipped, shape, {r.x + r.w * fillAmount, 0}, {-1, 0});
        else
            ClipHalfPlane(clipped, shape, {r.x + r.w * (1.0f - fillAmount), 0}, {1, 0});
        shape.swap(clipped);
    } else if (fillMethod == FillMethod::Vertical && fillAmount < 1.0f) {
        if (fillOrigin == FillOrigin::Start)
            ClipHalfPlane(clipped, shape, {0, r.y + r.h * (1.0f - fillAmount)}, {0, 1});
        else
            ClipHalfPlane(clipped, shape, {0, r.y + r.h * fillAmount}, {0, -1});
        shape.swap(clipped);
    }

    if (cutoff > 0.0f) {
        // The visible sector, from the cut-off angle round to twelve, in wedges of at most a
        // quarter turn: each wedge is the meet of two half-planes, so every piece stays convex.
        const float full = 2.0f * std::numbers::pi_v<float>;
        const glm::vec2 center = r.Center();
        float from = cutoff * full;
        while (from < full - 1e-4f) {
            float to = std::min(from + full * 0.25f, full);
            ClipHalfPlane(clipped, shape, center, -Hand(from - full * 0.25f));
            ClipHalfPlane(wedge, clipped, center, Hand(to - full * 0.25f));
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
