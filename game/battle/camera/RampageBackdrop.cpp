/*
 * Paints the rampage burst afresh on each draw from the output size, the Picture colours and the
 * elapsed time; it keeps no animation state of its own.
 */
#include "game/battle/camera/RampageBackdrop.h"

#include <cmath>

#include "engine/core/Time.h"

namespace klonky {

float RampageBackdrop::Now() {
    return static_cast<float>(klonky::Time::Elapsed());
}

void RampageBackdrop::DrawWorld(const WorldView& view, DrawList& list) {
    glm::vec2 size = view.OutputSize();
    list.AddGradientRect({0, 0, size.x, size.y}, Picture.Top, Picture.Bottom);
    // Rays from a point a little above the middle, where the monsters meet.
    glm::vec2 core{size.x * 0.5f, size.y * 0.42f};
    // The screen's diagonal: from a core inside the screen, rays of this length run past the
    // farthest corner.
    float reach = std::hypot(size.x, size.y);
    float turn = Now() * 0.35f;
    constexpr float TAU = 6.2831853f;
    for (int i = 0; i < RAYS; ++i) {
        float a = turn + TAU * static_cast<float>(i) / RAYS;
        // Half a ray's width. With 14 rays a slot is about 25.7 degrees and a ray fills 44% of it,
        // about 11.3 degrees.
        float half = TAU / RAYS * 0.22f;
        glm::vec2 tri[3] = {core, core + reach * glm::vec2(std::cos(a - half), std::sin(a - half)),
                            core + reach * glm::vec2(std::cos(a + half), std::sin(a + half))};
        list.AddConvexPolygon(tri, Picture.Rays.WithAlpha(70));
    }
    float pulse = 0.5f + 0.5f * std::sin(Now() * 6.0f);
    list.AddCircle(core, size.y * (0.16f + 0.02f * pulse), Picture.Rays.WithAlpha(60));
    list.AddCircle(core, size.y * 0.09f, Color{255, 255, 255, 70});
}

}  // namespace klonky
