/*
 * Builds filled shapes as outlines of points with texture coordinates and colours, cuts them with
 * half-planes and turns them into triangles for a draw list. RoundedBox makes the outline,
 * ClipHalfPlane may then cut it repeatedly, and AddShape emits it. The outline has to stay convex
 * throughout, because AddShape joins the other points to the first one.
 */
#include "engine/ui/UiDraw.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace klonky {
namespace {

ShapePoint Mix(const ShapePoint& a, const ShapePoint& b, float t) {
    return {a.position + (b.position - a.position) * t, a.uv + (b.uv - a.uv) * t,
            Color::Lerp(a.color, b.color, t)};
}

}  // namespace

Shape RoundedBox(RectF rect, float radius, RectF uv, Color top, Color bottom) {
    Shape shape;
    RoundedBox(shape, rect, radius, uv, top, bottom);
    return shape;
}

void RoundedBox(Shape& shape, RectF rect, float radius, RectF uv, Color top, Color bottom) {
    // At most half the shorter side, so neighbouring corner arcs can meet but not overlap: a 100
    // by 20 box asked for radius 30 gets 10.
    radius = std::clamp(radius, 0.0f, std::min(rect.w, rect.h) * 0.5f);
    shape.clear();
    auto add = [&](glm::vec2 p) {
        // Clamped: a coordinate a rounding error past 1 makes SDL refuse a textured draw.
        float u = rect.w > 0 ? std::clamp((p.x - rect.x) / rect.w, 0.0f, 1.0f) : 0.0f;
        float v = rect.h > 0 ? std::clamp((p.y - rect.y) / rect.h, 0.0f, 1.0f) : 0.0f;
        shape.push_back({p, {uv.x + u * uv.w, uv.y + v * uv.h}, Color::Lerp(top, bottom, v)});
    };
    if (radius < 0.5f) {
        add({rect.x, rect.y});
        add({rect.x + rect.w, rect.y});
        add({rect.x + rect.w, rect.y + rect.h});
        add({rect.x, rect.y + rect.h});
        return;
    }
    // Enough segments that the corner looks round at this size, no more.
    int segments = std::clamp(static_cast<int>(radius / 2.5f), 3, 12);
    const glm::vec2 centers[4] = {{rect.x + rect.w - radius, rect.y + radius},
                                  {rect.x + rect.w - radius, rect.y + rect.h - radius},
                                  {rect.x + radius, rect.y + rect.h - radius},
                                  {rect.x + radius, rect.y + radius}};
    const float half = std::numbers::pi_v<float> * 0.5f;
    // Clockwise on screen from the top right, one quarter arc a corner; the straight sides are
    // just the gaps between arcs. Radius 10 gives 4 segments, so 5 points a corner and 20 in all.
    for (int corner = 0; corner < 4; ++corner) {
        float start =
            -half + half * static_cast<float>(corner);  // top-right corner starts pointing up
        for (int s = 0; s <= segments; ++s) {
            float a = start + half * static_cast<float>(s) / static_cast<float>(segments);
            add(centers[corner] + glm::vec2(std::cos(a), std::sin(a)) * radius);
        }
    }
}

Shape ClipHalfPlane(const Shape& shape, glm::vec2 origin, glm::vec2 normal) {
    Shape out;
    ClipHalfPlane(out, shape, origin, normal);
    return out;
}

void ClipHalfPlane(Shape& out, const Shape& shape, glm::vec2 origin, glm::vec2 normal) {
    // `out` must not be the vector being read: clearing it first would empty the input.
    out.clear();
    const size_t n = shape.size();
    for (size_t i = 0; i < n; ++i) {
        const ShapePoint& a = shape[i];
        const ShapePoint& b = shape[(i + 1) % n];
        float da = glm::dot(a.position - origin, normal);
        float db = glm::dot(b.position - origin, normal);
        if (da >= 0) out.push_back(a);
        // The signs differ, so the divisor cannot be zero. With da = 3 and db = -1 the cut lies at
        // t = 0.75 along the edge.
        if ((da >= 0) != (db >= 0)) out.push_back(Mix(a, b, da / (da - db)));
    }
}

void AddShape(DrawList& list, const Shape& shape, TextureId texture) {
    if (shape.size() < 3) return;
    // The list copies them in: the same room serves every shape.
    thread_local std::vector<Vertex> vertices;
    thread_local std::vector<uint32_t> indices;
    vertices.clear();
    indices.clear();
    for (const ShapePoint& p : shape) vertices.push_back({p.position, p.color, p.uv});
    // A fan around point 0: four points give triangles 0 1 2 and 0 2 3.
    for (uint32_t i = 1; i + 1 < shape.size(); ++i) {
        indices.push_back(0);
        indices.push_back(i);
        indices.push_back(i + 1);
    }
    list.AddTriangles(vertices, indices, texture);
}

}  // namespace klonky
