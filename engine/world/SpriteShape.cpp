/*
 * Projects the object's position, sizes an upright rectangle from the depth found there, and fills
 * it with the texture cut at the scroll offset. Nothing is drawn without a texture or when the
 * position does not project.
 */
#include "engine/world/SpriteShape.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace klonky {

void SpriteShape::DrawWorld(const WorldView& view, DrawList& list) {
    const Material& m = GetMaterial();
    if (m.Texture == 0) return;
    auto p = view.Project(transform().Position());
    if (!p) return;
    glm::vec3 scale = transform().LocalScale();
    glm::vec2 px = Size * glm::vec2(scale.x, scale.y) * view.PixelsPerUnit(p->depth);
    // Screen y runs down while Pivot.y runs up, hence 1 - Pivot.y: a pivot of 0 puts the
    // rectangle's bottom edge on the projected point.
    RectF rect{p->screen.x - px.x * Pivot.x, p->screen.y - px.y * (1.0f - Pivot.y), px.x, px.y};
    Color tint = m.Final();
    // Texture coordinates must stay within 0..1, so a scrolled picture is drawn as up to four
    // pieces that meet at the wrap.
    glm::vec2 offset = m.TextureOffset - glm::floor(m.TextureOffset);
    // An offset of 0.25 splits at 0.75: the first piece fills 0 to 0.75 of the width from texture
    // 0.25 to 1, the second fills the rest from 0 to 0.25.
    float splitU = 1.0f - offset.x, splitV = 1.0f - offset.y;
    for (int iu = 0; iu < 2; ++iu) {
        float u0 = iu == 0 ? 0.0f : splitU, u1 = iu == 0 ? splitU : 1.0f;
        // With no offset the second piece has no width, so an unscrolled picture costs one image.
        if (u1 - u0 <= 1e-5f) continue;
        for (int iv = 0; iv < 2; ++iv) {
            float v0 = iv == 0 ? 0.0f : splitV, v1 = iv == 0 ? splitV : 1.0f;
            if (v1 - v0 <= 1e-5f) continue;
            RectF piece{rect.x + rect.w * u0, rect.y + rect.h * v0, rect.w * (u1 - u0),
                        rect.h * (v1 - v0)};
            RectF uv{iu == 0 ? offset.x : 0.0f, iv == 0 ? offset.y : 0.0f, u1 - u0, v1 - v0};
            list.AddImage(m.Texture, piece, uv, tint);
        }
    }
}

}  // namespace klonky
