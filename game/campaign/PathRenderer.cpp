/*
 * Builds a strip of cross-sections from the path's own position towards a target, then draws
 * footprints by sampling that strip. GenerateMesh refills the vertices, UVs, triangles and bounds
 * and turns the transform; DrawWorld reads the vertices and bounds with that transform, so it
 * shows nothing until a mesh with at least one section has been generated.
 */
#include "game/campaign/PathRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Transform.h"

namespace klonky {
namespace {

// One footprint every few cross-sections, stepping left then right.
constexpr int STRIDE = 3;
constexpr float FOOT_RADIUS = 0.09f;
// A footprint is a few pixels across: a handful of segments is round enough.
constexpr int FOOT_SEGMENTS = 8;

}  // namespace

bool PathRenderer::GenerateMesh(const Target* target, int maxSteps) {
    vertices.clear();
    uvs.clear();
    triangles.clear();
    if (!target) return true;
    const glm::vec3 from = transform().LocalPosition();
    const float distance = glm::distance(from, target->position);
    const float step = IsAirPath ? AIR_STEP : GROUND_STEP;
    // A ground target 1.03 away gives ceil(2.06 / 0.1) = 21 sections; with maxSteps 8 only 8 are
    // built and the result is true.
    const int full = static_cast<int>(std::ceil(2.0f * distance / step));
    const int steps = std::max(0, std::min(maxSteps, full));
    const float w = IsAirPath ? AIR_HALF_WIDTH : GROUND_HALF_WIDTH;
    const glm::vec2 uvX = IsAirPath ? glm::vec2(0.8f, 1.0f) : glm::vec2(0.0f, 0.8f);
    meshName = "footPrints " + std::to_string(target->tournamentID);
    for (int i = 0; i < steps; ++i) {
        const float fi = static_cast<float>(i);
        // One full sine wave is spread over the sections built, so a larger step count reshapes
        // the whole air path; zero steps never reach the division.
        const float y =
            IsAirPath ? std::sin(2.0f * std::numbers::pi_v<float> * fi / static_cast<float>(steps))
                      : GROUND_HEIGHT;
        vertices.push_back({-w, y, step * fi});
        vertices.push_back({w, y, step * fi});
        uvs.push_back({uvX.x, 0.25f * fi});
        uvs.push_back({uvX.y, 0.25f * fi});
        if (i == 0) continue;
        const auto a = static_cast<uint32_t>(2 * (i - 1));
        triangles.insert(triangles.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
    }
    boxMin = {-w, IsAirPath ? -1.0f : 0.0f, 0.0f};
    boxMax = {w, IsAirPath ? 1.0f : GROUND_HEIGHT, step * static_cast<float>(steps)};
    // Face the target: the strip runs along local +z.
    const glm::vec3 to = target->position - from;
    // A target straight above or below, or at the same point, has no heading, so the old rotation
    // stays.
    if (to.x != 0.0f || to.z != 0.0f)
        transform().SetLocalRotation(
            glm::angleAxis(std::atan2(to.x, to.z), glm::vec3(0.0f, 1.0f, 0.0f)));
    return full >= maxSteps;
}

void PathRenderer::DrawWorld(const WorldView& view, DrawList& list) {
    if (vertices.empty()) return;
    const glm::mat4 toWorld = transform().LocalToWorld();
    if (view.BoxOffScreen(toWorld, boxMin, boxMax, FOOT_RADIUS * 100.0f)) return;
    const size_t sections = vertices.size() / 2;
    // Sections 0, 3 and 6 give vertices 0, 7 and 12: left, right, left.
    for (size_t i = 0; i < sections; i += STRIDE) {
        // Left foot, right foot: the cross-section's two vertices in turn.
        const glm::vec3 local = vertices[2 * i + (i / STRIDE) % 2];
        auto p = view.Project(glm::vec3(toWorld * glm::vec4(local, 1.0f)));
        if (!p || !view.Visible(p->depth)) continue;
        const float r = FOOT_RADIUS * view.PixelsPerUnit(p->depth);
        list.AddEllipse(p->screen, {r, r * 0.6f}, 0.0f, FootprintColor, FOOT_SEGMENTS);
    }
}

}  // namespace klonky
