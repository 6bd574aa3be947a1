#pragma once
// A frame's drawing as coloured, optionally textured triangles in output pixels. Shapes are
// tessellated here, once, so every backend (window, software surface, null) draws the same
// thing: a headless screenshot looks like the window.
#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "engine/render/Color.h"

namespace klonky {

using TextureId = uint32_t;  // 0: no texture (plain colour)

struct RectF {
    float x = 0, y = 0, w = 0, h = 0;
    constexpr bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    constexpr glm::vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

struct Vertex {
    glm::vec2 position;
    Color color;
    glm::vec2 uv;
};

struct DrawCommand {
    TextureId texture = 0;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    bool clipped = false;
    RectF clip;
};

class DrawList {
public:
    void Clear();

    void PushClip(RectF rect);  // intersected with the current clip
    void PopClip();

    // Raw triangles; indices are relative to the first vertex given here.
    void AddTriangles(std::span<const Vertex> vertices, std::span<const uint32_t> indices,
                      TextureId texture = 0);
    void AddRect(RectF rect, Color color);
    void AddGradientRect(RectF rect, Color top, Color bottom);
    void AddRoundedRect(RectF rect, float radius, Color color);
    void AddRoundedRectOutline(RectF rect, float radius, float thickness, Color color);
    void AddCircle(glm::vec2 center, float radius, Color color, int segments = 0);
    void AddEllipse(glm::vec2 center, glm::vec2 radii, float rotation, Color color, int segments = 0);
    void AddRing(glm::vec2 center, float radius, float thickness, Color color, int segments = 0);
    // A convex polygon, filled.
    void AddConvexPolygon(std::span<const glm::vec2> points, Color color);
    void AddPolyline(std::span<const glm::vec2> points, float thickness, Color color, bool closed = false);
    void AddLine(glm::vec2 a, glm::vec2 b, float thickness, Color color);
    void AddImage(TextureId texture, RectF rect, RectF uv = {0, 0, 1, 1}, Color tint = {});

    const std::vector<Vertex>& Vertices() const { return vertices; }
    const std::vector<uint32_t>& Indices() const { return indices; }
    const std::vector<DrawCommand>& Commands() const { return commands; }

private:
    DrawCommand& CommandFor(TextureId texture);
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<DrawCommand> commands;
    std::vector<RectF> clipStack;
};

}  // namespace klonky
