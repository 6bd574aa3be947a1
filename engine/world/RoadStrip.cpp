/*
 * Turns a street's measurements into flat quads in its local x-z plane, centred on the object's
 * origin. DrawWorld hands the settings and a Build callback to the kept drawing; Build lays the
 * surfaces first and the paint after, sending each piece through Quad, which projects, clips and
 * hazes it. Nothing here compares depths, so the order of calls in Build decides what covers what.
 */
#include "engine/world/RoadStrip.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Transform.h"
#include "engine/world/Shading.h"

namespace klonky {
namespace {

constexpr float DASH = 1.0f, DASH_PERIOD = 2.2f, LINE = 0.14f;
constexpr float ZEBRA_DEPTH = 1.6f, ZEBRA_STRIPE = 0.42f;

}  // namespace

void RoadStrip::Quad(const WorldView& view, DrawList& list, const glm::mat4& toWorld,
                     glm::vec2 from, glm::vec2 to, Color color) {
    const glm::vec3 corners[4] = {
        glm::vec3(toWorld * glm::vec4(from.x, 0, from.y, 1)),
        glm::vec3(toWorld * glm::vec4(to.x, 0, from.y, 1)),
        glm::vec3(toWorld * glm::vec4(to.x, 0, to.y, 1)),
        glm::vec3(toWorld * glm::vec4(from.x, 0, to.y, 1)),
    };
    view.ProjectPolygon(corners, screen);
    if (screen.size() < 3 || view.PointsOffScreen(screen, 1.0f)) return;
    // The centre can lie behind the camera while the clipped rest is still in view, hence the
    // floor at 0.
    float depth = std::max(view.Depth((corners[0] + corners[2]) * 0.5f), 0.0f);
    list.AddConvexPolygon(screen, Shading::Hazed(color, HazeColor, depth, HazeStart, HazeEnd));
}

void RoadStrip::DrawWorld(const WorldView& view, DrawList& list) {
    glm::mat4 toWorld = transform().LocalToWorld();
    // Filled by position: the values must follow the member order of Look, and two swapped colours
    // would still compile.
    Look look{Length,  Width,     Kerb,          Pavement,   SlabLength, Lines,     Crossings,
              Asphalt, KerbColor, PavementColor, PaintColor, HazeColor,  HazeStart, HazeEnd};
    kept.Draw(view, toWorld, GetMaterial(), std::move(look), list,
              [&](DrawList& into) { Build(view, toWorld, into); });
}

void RoadStrip::Build(const WorldView& view, const glm::mat4& toWorld, DrawList& list) {
    const Material& m = GetMaterial();
    Color asphalt = m.Apply(Asphalt), kerb = m.Apply(KerbColor), paint = m.Apply(PaintColor);
    Color paving = m.Apply(PavementColor), joint = Shading::Scale(paving, 0.93f);
    float half = Width * 0.5f, z0 = -Length * 0.5f;
    // The 0.1 floor keeps the division away from 0. The slab is then resized to fit a whole number
    // of times: length 9 at 2 gives 5 slabs of 1.8.
    int slabs = std::clamp(static_cast<int>(std::ceil(Length / std::max(SlabLength, 0.1f))), 1, 64);
    float slab = Length / static_cast<float>(slabs);
    for (int i = 0; i < slabs; ++i) {
        float a = z0 + slab * static_cast<float>(i), b = a + slab;
        for (float side : {-1.0f, 1.0f}) {
            if (Pavement > 0.0f)
                Quad(view, list, toWorld, {side * (half + Kerb), a},
                     {side * (half + Kerb + Pavement), b}, i % 2 ? joint : paving);
            Quad(view, list, toWorld, {side * half, a}, {side * (half + Kerb), b}, kerb);
        }
        Quad(view, list, toWorld, {-half, a}, {half, b}, asphalt);
    }
    // Whether a dash would touch a crossing or the 0.3 gap on either side of it: a crossing at 0
    // keeps dashes out of -1.1 to 1.1.
    auto onCrossing = [&](float za, float zb) {
        return std::any_of(Crossings.begin(), Crossings.end(), [&](float c) {
            return zb > c - ZEBRA_DEPTH * 0.5f - 0.3f && za < c + ZEBRA_DEPTH * 0.5f + 0.3f;
        });
    };
    if (Lines != Markings::None) {
        for (float z = z0 + 0.5f; z + DASH <= -z0; z += DASH_PERIOD)
            if (!onCrossing(z, z + DASH))
                Quad(view, list, toWorld, {-LINE * 0.5f, z}, {LINE * 0.5f, z + DASH}, paint);
    }
    if (Lines == Markings::Lanes) {
        for (float side : {-1.0f, 1.0f})
            Quad(view, list, toWorld, {side * (half - 0.3f), z0},
                 {side * (half - 0.3f - LINE), -z0}, paint);
    }
    for (float c : Crossings) {
        // Stripes and gaps are equally wide: a width of 6 starts at -2.7, steps by 0.84 and fits 7
        // stripes.
        for (float x = -half + 0.3f; x + ZEBRA_STRIPE <= half - 0.2f; x += ZEBRA_STRIPE * 2.0f)
            Quad(view, list, toWorld, {x, c - ZEBRA_DEPTH * 0.5f},
                 {x + ZEBRA_STRIPE, c + ZEBRA_DEPTH * 0.5f}, paint);
    }
}

}  // namespace klonky
