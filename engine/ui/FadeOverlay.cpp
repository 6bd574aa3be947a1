/*
 * Draws a screen transition as a grid of growing diamonds. SetCutoff stores the progress, and Draw
 * reads it to add nothing, a field of diamonds or one full rectangle. Nothing here advances the
 * value, so the fade moves only as its caller sets it.
 */
#include "engine/ui/FadeOverlay.h"

#include <algorithm>
#include <cmath>

namespace klonky {
namespace {
constexpr int CELLS_ACROSS = 9;
// How much of the cutoff range one diamond takes to grow; the rest staggers them.
constexpr float SPREAD = 0.55f;
}  // namespace

FadeOverlay::FadeOverlay() {
    color = Color::Rgb(0x14163A);
    // Graphic starts out as a raycast target, but at cutoff 0 the overlay must not catch the
    // pointer.
    raycastTarget = false;
}

void FadeOverlay::SetCutoff(float value) {
    cutoff = std::clamp(value, 0.0f, 1.0f);
    raycastTarget = cutoff > 0.0f;
}

void FadeOverlay::Draw(UiDrawContext& context, const UiNode& node) {
    if (cutoff <= 0.0f || node.alpha <= 0.0f) return;
    const glm::vec2 size(context.outputSize);
    Color c = Shown().Faded(node.alpha);
    // Grid points past the far edges can have an order above 1 and would stop short of full size.
    if (cutoff >= 1.0f) {
        context.list.AddRect({0, 0, size.x, size.y}, c);
        return;
    }
    const float cell = std::max(size.x, size.y) / static_cast<float>(CELLS_ACROSS * 2);
    const int cols = static_cast<int>(std::ceil(size.x / cell)) + 1;
    const int rows = static_cast<int>(std::ceil(size.y / cell)) + 1;
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col) {
            glm::vec2 center{static_cast<float>(col) * cell, static_cast<float>(row) * cell};
            float order =
                (center.x / size.x + center.y / size.y) * 0.5f;  // 0 top-left .. 1 bottom-right
            // Each diamond starts at cutoff order * 0.45 and takes 0.55 more: at 0.5 the top-left
            // one is 0.91 grown, the bottom-right one 0.09.
            float grow = std::clamp((cutoff - order * (1.0f - SPREAD)) / SPREAD, 0.0f, 1.0f);
            if (grow <= 0.0f) continue;
            // A diamond of half-diagonal `cell` covers its whole cell and the seams between.
            float r = grow * cell;
            glm::vec2 diamond[4] = {{center.x, center.y - r},
                                    {center.x + r, center.y},
                                    {center.x, center.y + r},
                                    {center.x - r, center.y}};
            context.list.AddConvexPolygon(diamond, c);
        }
}

}  // namespace klonky
