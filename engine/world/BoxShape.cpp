/*
 * Draws a box as an upright prism: a rounded rectangle in the XZ plane, raised by half of Size.y
 * either side of Offset.y and handed to DrawPrism in local space.
 */
#include "engine/world/BoxShape.h"

#include "engine/core/Transform.h"
#include "engine/world/Prism.h"
#include "engine/world/Shading.h"

namespace klonky {

float BoxShape::SortDepth(const WorldView& view) const {
    return view.Depth(glm::vec3(transform().LocalToWorld() * glm::vec4(Offset, 1.0f)));
}

void BoxShape::DrawWorld(const WorldView& view, DrawList& list) {
    glm::mat4 toWorld = transform().LocalToWorld();
    std::vector<glm::vec2> footprint;
    RoundedFootprint({Size.x * 0.5f, Size.z * 0.5f}, CornerRadius, 3, footprint);
    for (auto& p : footprint) p += glm::vec2(Offset.x, Offset.z);
    const Material& m = GetMaterial();
    Color side = m.Final();
    // Without a TopColor the lid is the side colour lightened a little, which already has the
    // material applied.
    PrismLook look{side, TopColor ? m.Apply(*TopColor) : Shading::Lighten(side, 0.12f),
                   Shading::OUTLINE, 0.0f};
    if (Outline) look.outlineWidth = Shading::OutlineWidth(view.PixelsPerUnit(SortDepth(view)));
    DrawPrism(view, list, toWorld, footprint, Offset.y - Size.y * 0.5f, Offset.y + Size.y * 0.5f,
              look);
}

}  // namespace klonky
