/*
 * Fills the output with a gradient over the top 62 % and plain horizon colour below, then lays
 * four clouds over it at positions derived from the elapsed time, so no state is kept between
 * frames. Sizes scale with the output height, 960 rows being one unit a pixel.
 */
#include "engine/world/SkyGradient.h"

#include <cmath>

#include "engine/core/Time.h"

namespace klonky {

void SkyGradient::DrawWorld(const WorldView& view, DrawList& list) {
    glm::vec2 size = view.OutputSize();
    const Material& m = GetMaterial();
    Color top = m.Apply(Top), horizon = m.Apply(Horizon);
    list.AddGradientRect({0, 0, size.x, size.y * 0.62f}, top, horizon);
    list.AddRect({0, size.y * 0.62f, size.x, size.y * 0.38f}, horizon);
    if (!Clouds) return;
    float unit = size.y / 960.0f;
    struct Cloud {
        float x, y, scale;
    };
    static constexpr Cloud CLOUDS[] = {
        {0.15f, 0.10f, 1.0f}, {0.70f, 0.06f, 0.8f}, {0.45f, 0.20f, 0.65f}, {0.92f, 0.24f, 0.9f}};
    float drift =
        static_cast<float>(std::fmod(Time::Elapsed() * CloudSpeed * unit, size.x + 300.0 * unit));
    Color white = m.Apply(Color{255, 255, 255, 235});
    Color shade = m.Apply(Color{225, 238, 252, 235});
    for (const Cloud& c : CLOUDS) {
        float w = 110.0f * unit * c.scale;
        // Wrapping over the width plus 300 units, then shifting back by 150, makes a cloud jump
        // only while off screen: the largest reaches about 105 units from its centre.
        float x = std::fmod(c.x * size.x + drift, size.x + 300.0f * unit) - 150.0f * unit;
        glm::vec2 at{x, c.y * size.y};
        // Drawn first and reaching lower than the white parts, so a shaded rim stays visible
        // underneath.
        list.AddEllipse(at + glm::vec2(0, w * 0.12f), {w * 0.95f, w * 0.28f}, 0, shade);
        list.AddCircle(at + glm::vec2(-w * 0.45f, 0), w * 0.32f, white);
        list.AddCircle(at + glm::vec2(w * 0.05f, -w * 0.18f), w * 0.45f, white);
        list.AddCircle(at + glm::vec2(w * 0.5f, 0), w * 0.3f, white);
        list.AddEllipse(at + glm::vec2(0, w * 0.08f), {w * 0.85f, w * 0.22f}, 0, white);
    }
}

}  // namespace klonky
