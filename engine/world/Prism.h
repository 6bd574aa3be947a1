#pragma once
// Upright prisms over a convex footprint: the boxes, rounded boxes and tower blocks of the
// toy city. Visible sides are shaded by the light, the top is lighter, and a bold outline
// runs round the silhouette.
#include <array>
#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/world/WorldView.h"

namespace klonky {

struct PrismLook {
    Color side;
    Color top;
    Color outline;
    float outlineWidth = 0.0f;  // pixels; 0 draws none
};

struct PrismFace {
    int edge;                          // footprint edge index
    std::array<glm::vec3, 4> corners;  // bottom a, bottom b, top b, top a (world)
    glm::vec3 normal;
    // A point on the face: u along the edge, v up, both 0..1.
    glm::vec3 At(float u, float v) const {
        glm::vec3 bottom = corners[0] + (corners[1] - corners[0]) * u;
        glm::vec3 top = corners[3] + (corners[2] - corners[3]) * u;
        return bottom + (top - bottom) * v;
    }
};

// Footprint of a rounded rectangle centred on the origin; `flatEdges` gets the indices of its
// four straight edges (the ones that carry windows).
void RoundedFootprint(glm::vec2 half, float radius, int segmentsPerCorner,
                      std::vector<glm::vec2>& out, std::vector<int>* flatEdges = nullptr);

// Draws the prism over `footprint` (local x, z) from local y0 to y1; the visible sides go
// into `visibleSides` when given.
void DrawPrism(const WorldView& view, DrawList& list, const glm::mat4& toWorld,
               std::span<const glm::vec2> footprint, float y0, float y1, const PrismLook& look,
               std::vector<PrismFace>* visibleSides = nullptr);

// Two triangles, no fringe: for small details (windows) where an edge fade would blur.
void FillQuad(DrawList& list, const std::array<glm::vec2, 4>& quad, Color color);

// Convex hull of points (counter-clockwise on screen), for silhouettes.
void ConvexHull(std::vector<glm::vec2>& points);

}  // namespace klonky
