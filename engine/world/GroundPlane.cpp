/*
 * Draws a flat rectangle as a grid of single-coloured cells, each projected, clipped if needed and
 * hazed by its depth. DrawWorld replays the kept drawing while nothing has changed; otherwise
 * Build computes the grid corners once in view space and then emits the cells row by row through
 * reused member buffers.
 */
#include "engine/world/GroundPlane.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/world/Shading.h"

namespace klonky {

void GroundPlane::DrawWorld(const WorldView& view, DrawList& list) {
    glm::mat4 toWorld = transform().LocalToWorld();
    // Overlay is absent because it affects only the sort layer, not the triangles.
    Look look{Size, TileSize, TilePattern, AlternateColor, HazeColor, HazeStart, HazeEnd};
    kept.Draw(view, toWorld, GetMaterial(), look, list,
              [&](DrawList& into) { Build(view, toWorld, into); });
}

void GroundPlane::Build(const WorldView& view, const glm::mat4& toWorld, DrawList& list) {
    const Material& m = GetMaterial();
    Color a = m.Final(), b = m.Apply(AlternateColor);
    // The floor keeps the divisions below from meeting a zero tile size.
    float tile = std::max(TileSize, 0.05f);
    // Cells are stretched or shrunk to fill the plane exactly: a size of 10 with tiles of 4 gives
    // 3 cells of 3.33. The cap of 64 a side bounds the work, so a size of 600 gets cells of 9.375.
    int nx = std::clamp(static_cast<int>(std::ceil(Size.x / tile)), 1, 64);
    int nz = std::clamp(static_cast<int>(std::ceil(Size.y / tile)), 1, 64);
    float cellX = Size.x / static_cast<float>(nx), cellZ = Size.y / static_cast<float>(nz);
    // The offset counts in tiles and is floored to whole cells, so the pattern moves in steps of
    // one cell.
    glm::vec2 scroll = m.TextureOffset * tile;
    // The pattern scrolls; the plane's edges stay put.
    int shiftX = static_cast<int>(std::floor(scroll.x / cellX)),
        shiftZ = static_cast<int>(std::floor(scroll.y / cellZ));
    // The plane is flat and the view transform affine: every tile corner goes to view space
    // once, and a cell wholly in front of the camera needs no clipping.
    size_t stride = static_cast<size_t>(nx) + 1;
    gridInView.resize(stride * (static_cast<size_t>(nz) + 1));
    auto corner = [&](int ix, int iz) {
        float x = -Size.x * 0.5f + cellX * static_cast<float>(ix),
              z = -Size.y * 0.5f + cellZ * static_cast<float>(iz);
        return glm::vec3(toWorld * glm::vec4(x, 0, z, 1));
    };
    for (int iz = 0; iz <= nz; ++iz)
        for (int ix = 0; ix <= nx; ++ix)
            gridInView[static_cast<size_t>(iz) * stride + static_cast<size_t>(ix)] =
                view.ToView(corner(ix, iz));
    for (int iz = 0; iz < nz; ++iz) {
        for (int ix = 0; ix < nx; ++ix) {
            size_t at = static_cast<size_t>(iz) * stride + static_cast<size_t>(ix);
            // Corners go round the cell, not row by row, so they form a proper polygon.
            const glm::vec3 inView[4] = {gridInView[at], gridInView[at + 1],
                                         gridInView[at + stride + 1], gridInView[at + stride]};
            bool inFront = true;
            for (const glm::vec3& v : inView) inFront = inFront && v.z > view.NearClip();
            if (inFront) {
                screen.resize(4);
                for (int k = 0; k < 4; ++k)
                    screen[static_cast<size_t>(k)] = view.ViewToScreen(inView[k]);
            } else {
                const glm::vec3 corners[4] = {corner(ix, iz), corner(ix + 1, iz),
                                              corner(ix + 1, iz + 1), corner(ix, iz + 1)};
                view.ProjectPolygon(corners, screen);
            }
            // Fewer than three points means clipping left no area.
            if (screen.size() < 3 || view.PointsOffScreen(screen, 1.0f)) continue;
            // Shifts may be negative; `& 1` still tells odd from even there, where `% 2` could
            // give -1.
            int tx = ix + shiftX, tz = iz + shiftZ;
            bool alternate = TilePattern == Pattern::Checker   ? ((tx + tz) & 1) != 0
                             : TilePattern == Pattern::Stripes ? (tz & 1) != 0
                                                               : false;
            Color c = alternate ? b : a;
            // The mean of two opposite corners is the depth at the cell's centre, giving one haze
            // colour for the whole cell.
            float depth = (inView[0].z + inView[2].z) * 0.5f;
            c = Shading::Hazed(c, HazeColor, depth, HazeStart, HazeEnd);
            // Neighbouring cells share edges: without fringes they meet with no seams. One fan
            // a cell, which a rasterizer can fill as a polygon.
            cellVertices.clear();
            cellIndices.clear();
            for (glm::vec2 p : screen) cellVertices.push_back({p, c, {}});
            // A clipped cell may have three to five points; a fan from point 0 makes two triangles
            // fewer than points.
            for (uint32_t i = 1; i + 1 < cellVertices.size(); ++i)
                cellIndices.insert(cellIndices.end(), {0u, i, i + 1});
            list.AddTriangles(cellVertices, cellIndices);
        }
    }
}

}  // namespace klonky
