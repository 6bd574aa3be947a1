/*
 * Builds a disc as a ring of world points, clips and projects it like any polygon, then fills and
 * optionally outlines it.
 */
#include "engine/world/DiscShape.h"

#include <cmath>
#include <numbers>

#include "engine/core/Transform.h"
#include "engine/world/Shading.h"

namespace klonky {

void DiscShape::DrawWorld(const WorldView& view, DrawList& list) {
    glm::mat4 toWorld = transform().LocalToWorld();
    auto center = view.Project(glm::vec3(toWorld[3]));
    // A centre behind the camera has no depth, yet part of the rim may still show; the fixed scale
    // keeps a usable segment count.
    float ppu = center ? view.PixelsPerUnit(center->depth) : 50.0f;
    int n = std::clamp(DrawList::SegmentsFor(std::max(Radii.x, Radii.y) * ppu), 12, 96);
    std::vector<glm::vec3> ring(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
        ring[static_cast<size_t>(i)] =
            glm::vec3(toWorld * glm::vec4(std::cos(a) * Radii.x, 0, std::sin(a) * Radii.y, 1));
    }
    std::vector<glm::vec2> screen;
    view.ProjectPolygon(ring, screen);
    // Clipping can leave too few points for an area.
    if (screen.size() < 3) return;
    Color c = GetMaterial().Final();
    list.AddConvexPolygon(screen, c);
    if (Outline)
        list.AddPolyline(screen, Shading::OutlineWidth(ppu), Shading::OUTLINE.WithAlpha(c.a), true);
}

}  // namespace klonky
