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
    Look look;
    look.rect = context.mapping.ToOutput(node.rect);
    look.unit = context.mapping.scale * std::min(node.scale.x, node.scale.y);
    look.radius = cornerRadius * look.unit;
    look.alpha = node.alpha;
    look.shadow = shadowColor;
    look.top = Shown().Faded(node.alpha);
    look.bottom =
        gradientBottom ? (*gradientBottom * tint).Faded(node.alpha * color.a / 255.0f) : look.top;
    look.outline = outlineColor;
    look.shadowOffset = shadowOffset;
    look.fillMethod = fillMethod;
    look.fillOrigin = fillOrigin;
    look.fillAmount = fillAmount;
    look.cutoff = cutoff;
    look.outlineWidth = outlineWidth;
    look.uv = uvRect;
    look.texture = texture;
    // Most of the HUD looks the same from frame to frame: its triangles are kept.
    if (drawnLook != look) {
        drawn.Clear();
        Tessellate(look, drawn);
        drawnLook = look;
    }
    context.list.Append(drawn);
}

void Image::Tessellate(const Look& look, DrawList& list) {
    const RectF& r = look.rect;
    const float unit = look.unit;
    const float radius = look.radius;

    // Outlines reused from image to image and frame to frame: drawing allocates nothing.
    thread_local Shape shape, clipped, wedge;
    if (look.shadow.a > 0 && look.fillMethod == FillMethod::None && look.cutoff <= 0.0f) {
        RectF s{r.x + look.shadowOffset.x * unit, r.y + look.shadowOffset.y * unit, r.w, r.h};
        Color c = look.shadow.Faded(look.alpha);
        RoundedBox(shape, s, radius, {}, c, c);
        AddShape(list, shape);
    }

    RoundedBox(shape, r, radius, look.uv, look.top, look.bottom);

    if (look.fillMethod == FillMethod::Horizontal && look.fillAmount < 1.0f) {
        if (look.fillOrigin == FillOrigin::Start)
            ClipHalfPlane(clipped, shape, {r.x + r.w * look.fillAmount, 0}, {-1, 0});
        else
            ClipHalfPlane(clipped, shape, {r.x + r.w * (1.0f - look.fillAmount), 0}, {1, 0});
        shape.swap(clipped);
    } else if (look.fillMethod == FillMethod::Vertical && look.fillAmount < 1.0f) {
        if (look.fillOrigin == FillOrigin::Start)
            ClipHalfPlane(clipped, shape, {0, r.y + r.h * (1.0f - look.fillAmount)}, {0, 1});
        else
            ClipHalfPlane(clipped, shape, {0, r.y + r.h * look.fillAmount}, {0, -1});
        shape.swap(clipped);
    }

    if (look.cutoff > 0.0f) {
        // The visible sector, from the cut-off angle round to twelve, in wedges of at most a
        // quarter turn: each wedge is the meet of two half-planes, so every piece stays convex.
        const float full = 2.0f * std::numbers::pi_v<float>;
        const glm::vec2 center = r.Center();
        float from = look.cutoff * full;
        while (from < full - 1e-4f) {
            float to = std::min(from + full * 0.25f, full);
            ClipHalfPlane(clipped, shape, center, -Hand(from - full * 0.25f));
            ClipHalfPlane(wedge, clipped, center, Hand(to - full * 0.25f));
            AddShape(list, wedge, look.texture);
            from = to;
        }
    } else {
        AddShape(list, shape, look.texture);
    }

    if (look.outlineWidth > 0.0f && look.outline.a > 0 && look.fillMethod == FillMethod::None &&
        look.cutoff <= 0.0f)
        list.AddRoundedRectOutline(r, radius, look.outlineWidth * unit,
                                   look.outline.Faded(look.alpha));
}

}  // namespace klonky
