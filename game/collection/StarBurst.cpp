/*
 * Draws a fan of separate triangles that fade from the shown colour at the centre to nothing at
 * the tips, rebuilt on each draw from the current scale and angle.
 */
#include "game/collection/StarBurst.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace klonky {

void StarBurst::Draw(UiDrawContext& context, const UiNode& node) {
    RectF box = context.mapping.ToOutput(node.rect);
    float reach = 0.5f * std::min(box.w, box.h) * Scale;
    // A scale of 0, the starting value, gives a reach of 0, so nothing is drawn until the scale is
    // raised.
    if (reach < 1) return;
    glm::vec2 centre = box.Center();
    Color inner = Shown().Faded(node.alpha);
    Color outer = inner.Faded(0.0f);
    vertices.clear();
    indices.clear();
    const float step = 2.0f * 3.14159265f / RAYS;
    const float turn = AngleDegrees * 3.14159265f / 180.0f;
    for (int i = 0; i < RAYS; ++i) {
        float a = turn + step * static_cast<float>(i);
        auto at = [&](float angle) {
            return centre + reach * glm::vec2(std::cos(angle), std::sin(angle));
        };
        uint32_t first = static_cast<uint32_t>(vertices.size());
        vertices.push_back({centre, inner, {0, 0}});
        // The step is 30 degrees, so a ray spans 0.44 * 30 = 13.2 degrees and leaves a gap of
        // 16.8.
        vertices.push_back({at(a - step * 0.22f), outer, {0, 0}});
        vertices.push_back({at(a + step * 0.22f), outer, {0, 0}});
        indices.insert(indices.end(), {first, first + 1, first + 2});
    }
    context.list.AddTriangles(vertices, indices);
}

}  // namespace klonky
