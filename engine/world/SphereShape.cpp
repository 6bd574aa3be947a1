/*
 * Draws a ball as a screen-space circle at its projected centre: outline disc first, shaded disc
 * over it, highlight last. Sorting uses the depth of that same offset centre, not of the object's
 * origin.
 */
#include "engine/world/SphereShape.h"

#include "engine/core/Transform.h"
#include "engine/world/Shading.h"

namespace klonky {

float SphereShape::SortDepth(const WorldView& view) const {
    return view.Depth(glm::vec3(transform().LocalToWorld() * glm::vec4(Offset, 1.0f)));
}

void SphereShape::DrawWorld(const WorldView& view, DrawList& list) {
    glm::vec3 center = glm::vec3(transform().LocalToWorld() * glm::vec4(Offset, 1.0f));
    auto p = view.Project(center);
    if (!p) return;
    glm::vec3 scale = transform().LocalScale();
    // A circle cannot be squashed, so the largest axis scale sets the radius.
    float r = Radius * std::max({scale.x, scale.y, scale.z}) * view.PixelsPerUnit(p->depth);
    if (r < 0.3f) return;
    Color base = GetMaterial().Final();
    // The shaded disc hides all but the outer half of this width: at r = 50 the width is 5 and a
    // 2.5 pixel ring shows.
    if (Outline)
        list.AddCircle(p->screen, r + Shading::OutlineWidth(r * 2.0f) * 0.5f,
                       Shading::OUTLINE.WithAlpha(base.a));
    list.AddShadedEllipse(p->screen, {r, r}, 0.0f, Shading::Lighten(base, 0.25f),
                          Shading::Scale(base, 0.72f), {-0.35f, -0.4f});
    if (Highlight)
        list.AddEllipse(p->screen + glm::vec2(-0.38f, -0.45f) * r, glm::vec2(0.26f, 0.16f) * r,
                        -0.6f, Color{255, 255, 255, static_cast<uint8_t>(150 * base.a / 255)});
}

}  // namespace klonky
