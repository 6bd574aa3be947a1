/*
 * Takes a local polygon to world space, clips and projects it, and fills it with one colour, lit
 * by its facing if Shaded. The mean of its points stands for the whole shape, both in sorting and
 * in the outline's width.
 */
#include "engine/world/PolygonShape.h"

#include "engine/core/Transform.h"
#include "engine/world/Shading.h"

namespace klonky {

float PolygonShape::SortDepth(const WorldView& view) const {
    // No points means no mean to divide out, so the object's position serves.
    if (Points.empty()) return view.Depth(transform().Position());
    glm::vec3 sum{0.0f};
    for (const auto& p : Points) sum += p;
    return view.Depth(glm::vec3(transform().LocalToWorld() *
                                glm::vec4(sum / static_cast<float>(Points.size()), 1)));
}

void PolygonShape::DrawWorld(const WorldView& view, DrawList& list) {
    if (Points.size() < 3) return;
    glm::mat4 toWorld = transform().LocalToWorld();
    std::vector<glm::vec3> world;
    for (const auto& p : Points) world.push_back(glm::vec3(toWorld * glm::vec4(p, 1)));
    std::vector<glm::vec2> screen;
    view.ProjectPolygon(world, screen);
    if (screen.size() < 3) return;
    Color c = GetMaterial().Final();
    if (Shaded) {
        // The first three points alone give the normal. If they lie on one line it is near zero,
        // and the colour stays unlit rather than being normalized into NaN.
        glm::vec3 normal = glm::cross(world[1] - world[0], world[2] - world[0]);
        if (glm::length(normal) > 1e-8f) {
            normal = glm::normalize(normal);
            // Seen from behind, the other side faces us.
            if (glm::dot(normal, view.CameraPosition() - world[0]) < 0.0f) normal = -normal;
            c = Shading::Lit(c, normal);
        }
    }
    list.AddConvexPolygon(screen, c);
    if (Outline)
        list.AddPolyline(screen, Shading::OutlineWidth(view.PixelsPerUnit(SortDepth(view))),
                         Shading::OUTLINE.WithAlpha(c.a), true);
}

}  // namespace klonky
