#pragma once
// A frame's drawing as coloured, optionally textured triangles in output pixels. Shapes are
// tessellated here, once, so every backend (window, software rasterizer, null) draws the same
// thing: a headless screenshot looks like the window.
#include <algorithm>
#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "engine/render/Color.h"

namespace klonky {

using TextureId = uint32_t;  // 0: no texture (plain colour)

struct RectF {
    float x = 0, y = 0, w = 0, h = 0;
    constexpr bool Contains(glm::vec2 p) const {
        return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h;
    }
    constexpr glm::vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    constexpr bool operator==(const RectF&) const = default;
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
    void AddEllipse(glm::vec2 center, glm::vec2 radii, float rotation, Color color,
                    int segments = 0);
    // The ring's thickness is centred on the radius, like any stroke.
    void AddRing(glm::vec2 center, float radius, float thickness, Color color, int segments = 0);
    void AddEllipseRing(glm::vec2 center, glm::vec2 radii, float rotation, float thickness,
                        Color color, int segments = 0);
    // Soft shading: `inner` at the focus (in units of the radii from the centre, e.g. {-0.3,
    // -0.4} for a light from the upper left), blending to `outer` at the rim.
    void AddShadedEllipse(glm::vec2 center, glm::vec2 radii, float rotation, Color inner,
                          Color outer, glm::vec2 focus = {0, 0}, int segments = 0);
    // A convex polygon, filled, with an anti-aliased edge (either winding).
    void AddConvexPolygon(std::span<const glm::vec2> points, Color color);
    // Joins are mitred (limited, so sharp corners stay short); both sides anti-aliased.
    void AddPolyline(std::span<const glm::vec2> points, float thickness, Color color,
                     bool closed = false);
    void AddLine(glm::vec2 a, glm::vec2 b, float thickness, Color color);
    void AddImage(TextureId texture, RectF rect, RectF uv = {0, 0, 1, 1}, Color tint = {});
    // Another list's triangles, as if drawn here again: under this list's clip (the other's
    // own clips are not kept), batched with what came before.
    void Append(const DrawList& other);

    // Segments for a circle of this radius so the edge is never more than a third of a
    // pixel off the true curve.
    static int SegmentsFor(float radius);
    static constexpr int MAX_SEGMENTS = 512;
    // The clip in force (none: every pixel).
    bool Clipping() const { return !clipStack.empty(); }
    RectF CurrentClip() const { return clipStack.empty() ? RectF{} : clipStack.back(); }

    const std::vector<Vertex>& Vertices() const { return vertices; }
    // The vertices added since the list held `first`, to move or fade what was just drawn.
    std::span<Vertex> VerticesSince(size_t first) {
        return std::span<Vertex>(vertices).subspan(std::min(first, vertices.size()));
    }
    const std::vector<uint32_t>& Indices() const { return indices; }
    const std::vector<DrawCommand>& Commands() const { return commands; }

  private:
    DrawCommand& CommandFor(TextureId texture);
    // Room for `count` more at the end, to be written in place.
    Vertex* AppendVertices(size_t count);
    uint32_t* AppendIndices(size_t count);
    bool ClippedAway() const;
    void FillConvex(std::span<const glm::vec2> points, Color color);
    void Stroke(std::span<const glm::vec2> points, float thickness, Color color, bool closed);
    void EllipsePath(glm::vec2 center, glm::vec2 radii, float rotation, int segments);
    // Points of the unit circle for a segment count, worked out once per list.
    std::span<const glm::vec2> UnitCircle(int segments);
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<DrawCommand> commands;
    std::vector<RectF> clipStack;
    std::vector<glm::vec2> path;                  // scratch outline of the shape being built
    std::vector<glm::vec2> normals;               // scratch per-point miter normals
    std::vector<std::vector<glm::vec2>> circles;  // by segment count
    std::vector<glm::vec2> scratchCircle;
};

}  // namespace klonky
