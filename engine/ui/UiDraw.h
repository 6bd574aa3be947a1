#pragma once
// Shape helpers for widgets: convex outlines (rounded boxes) clipped by half-planes, so fills,
// wipes and reveals of any box come out as a few triangles with matching texture coordinates.
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/DrawList.h"

namespace klonky {

struct ShapePoint {
    glm::vec2 position;
    glm::vec2 uv;
    Color color;
};
using Shape = std::vector<ShapePoint>;

// A rounded box (radius 0: a plain one) as a convex outline, uv spread over `uv`; colours
// run from `top` to `bottom`.
Shape RoundedBox(RectF rect, float radius, RectF uv, Color top, Color bottom);
// Keeps the part where dot(p - origin, normal) >= 0.
Shape ClipHalfPlane(const Shape& shape, glm::vec2 origin, glm::vec2 normal);
// The same into `out`, whose room is reused: a widget drawn every frame allocates nothing.
void RoundedBox(Shape& out, RectF rect, float radius, RectF uv, Color top, Color bottom);
void ClipHalfPlane(Shape& out, const Shape& shape, glm::vec2 origin, glm::vec2 normal);
void AddShape(DrawList& list, const Shape& shape, TextureId texture = 0);

}  // namespace klonky
