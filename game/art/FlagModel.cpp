/*
 * Draws a waving flag on a pole, computed afresh each frame from the elapsed time, with no stored
 * cloth state. One wave function places the strips, the outline and the star, so they move
 * together. The base, pole and cloth go in first, then the star and the ball on top.
 */
#include "game/art/FlagModel.h"

#include <array>
#include <cmath>
#include <numbers>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/world/CartoonPen.h"
#include "engine/world/Prism.h"
#include "engine/world/Shading.h"

namespace klonky {

void FlagModel::DrawWorld(const WorldView& view, DrawList& list) {
    auto p = view.Project(transform().Position());
    if (!p) return;
    float unit = Height * transform().LocalScale().y * view.PixelsPerUnit(p->depth);
    if (unit < 2.0f) return;
    const Material& m = GetMaterial();
    CartoonPen pen(list, p->screen, unit, 1.0f);
    pen.SetMaterial(&m);
    float time = static_cast<float>(Time::Elapsed());

    list.AddEllipse(p->screen, glm::vec2(0.2f, 0.05f) * unit, 0, Color{20, 30, 60, 70});
    pen.Blob({0, 0.03f}, {0.13f, 0.05f}, 0, Color::Rgb(0x9aa6c4));
    const std::array<glm::vec2, 2> pole = {glm::vec2(0, 0.03f), glm::vec2(0, 1.0f)};
    pen.Line(pole, 0.05f, pen.Ink());
    // Drawn over the wider ink line, which leaves an ink border of 0.011 on either side.
    pen.Line(pole, 0.028f, pen.Paint(Color::Rgb(0xeef2fa)));

    // The cloth as strips, each shaded by its slope so the wave reads.
    constexpr int STRIPS = 10;
    const float width = 0.55f, top = 0.98f, depth = 0.34f;
    // The factor x / width pins the cloth at the pole and lets the swing grow to 0.045 at the free
    // edge.
    auto wave = [&](float x) {
        return std::sin(time * WaveSpeed - x * 7.0f) * 0.045f * (x / width);
    };
    // The strips go straight to the draw list instead of through pen.Paint, so the material is
    // applied here.
    Color cloth = m.Apply(ClothColor);
    std::vector<glm::vec2> outline;
    for (int i = 0; i < STRIPS; ++i) {
        float x0 = width * static_cast<float>(i) / STRIPS,
              x1 = width * static_cast<float>(i + 1) / STRIPS;
        // The cloth tapers from 0.34 deep at the pole to 0.255 at the free edge. Neighbouring
        // strips share their edge values, so no gap opens between them.
        float h0 = depth * (1.0f - 0.25f * x0 / width), h1 = depth * (1.0f - 0.25f * x1 / width);
        float y0 = top + wave(x0), y1 = top + wave(x1);
        const std::array<glm::vec2, 4> strip = {pen.P({x0, y0}), pen.P({x1, y1}),
                                                pen.P({x1, y1 - h1}), pen.P({x0, y0 - h0})};
        float slope = (y1 - y0) / (x1 - x0);
        // The clamp limits brightness to between 0.7 and 1.3; a slope of 0.25 gives 1.15.
        FillQuad(list, strip, Shading::Scale(cloth, 1.0f + std::clamp(slope, -0.5f, 0.5f) * 0.6f));
    }
    for (int i = 0; i <= STRIPS; ++i) {
        float x = width * static_cast<float>(i) / STRIPS;
        outline.push_back(pen.P({x, top + wave(x)}));
    }
    // Walks the lower edge back towards the pole so that the points form one closed loop. The
    // taper must match the strips above.
    for (int i = STRIPS; i >= 0; --i) {
        float x = width * static_cast<float>(i) / STRIPS;
        outline.push_back(pen.P({x, top + wave(x) - depth * (1.0f - 0.25f * x / width)}));
    }
    list.AddPolyline(outline, pen.OutlineWidth(), pen.Ink(), true);
    if (ShowStar) {
        glm::vec2 c{width * 0.45f, top - depth * 0.45f + wave(width * 0.45f)};
        float r = depth * 0.3f;
        std::array<glm::vec2, 10> pts;
        for (int k = 0; k < 10; ++k) {
            // Steps of 36 degrees starting straight up; even points are the outer tips, odd ones
            // the inner corners.
            float a = std::numbers::pi_v<float> * (0.5f + 0.2f * static_cast<float>(k));
            float rr = k % 2 == 0 ? r : r * 0.45f;
            pts[static_cast<size_t>(k)] = pen.P(c + rr * glm::vec2(std::cos(a), std::sin(a)));
        }
        Color star = m.Apply(StarColor);
        // A star is not convex: five points around a pentagon.
        std::array<glm::vec2, 5> core;
        for (int k = 0; k < 5; ++k) {
            core[static_cast<size_t>(k)] = pts[static_cast<size_t>(2 * k + 1)];
            // Each tip joins an outer point to the inner corners beside it. Adding 9 modulo 10
            // steps back by one, so tip 0 uses points 9, 0 and 1.
            const std::array<glm::vec2, 3> tip = {pts[static_cast<size_t>((2 * k + 9) % 10)],
                                                  pts[static_cast<size_t>(2 * k)],
                                                  pts[static_cast<size_t>(2 * k + 1)]};
            list.AddConvexPolygon(tip, star);
        }
        list.AddConvexPolygon(core, star);
    }
    pen.Blob({0, 1.02f}, {0.045f, 0.045f}, 0, Color::Rgb(0xffd23f));
}

}  // namespace klonky
