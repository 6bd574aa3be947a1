#pragma once
// Triangles into an RGBA8 pixel buffer, GPU style: vertices snap to 1/256 pixel, a pixel is
// drawn when its centre is inside (top-left rule on edges, so triangles sharing an edge
// never draw a pixel twice or leave a gap), colour and uv are interpolated to pixel centres.
// Pairs of triangles that make an axis-aligned rectangle go through a span fill instead.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/software/Shading.h"
#include "engine/render/software/SoftwareTexture.h"

namespace klonky {

// The pixels [X0, X1) x [Y0, Y1).
struct PixelBox {
    int X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
};

class Rasterizer {
  public:
    Rasterizer();
    // Pixels are 0xRRGGBBAA, row-major, width * height of them; the clip resets to all of it.
    void SetTarget(uint32_t* pixels, int width, int height);
    // Intersected with the target.
    void SetClip(PixelBox clip);
    void SetTexture(const SoftwareTexture* texture);  // null: plain colour

    void Triangle(const Vertex& a, const Vertex& b, const Vertex& c);
    // The triangles (v0 v1 v2) and (v3 v4 v5), drawn as spans when they tile an axis-aligned
    // rectangle with colour and uv that each change along one axis at most. False, having
    // drawn nothing, for any other pair.
    bool Quad(const Vertex* const (&v)[6]);
    // Triangles (a b c) (a c d) (a d e) ... that fan out a convex polygon with one colour, or
    // colour on one plane (a fringe's ramp), drawn as that polygon: two edges a row, however
    // many triangles; the same pixels as drawing the triangles, far fewer steps (ConvexFan.cpp).
    // Returns how many indices it drew; 0, having drawn nothing, when they do not start such a
    // fan (of two triangles or more).
    size_t Fan(std::span<const Vertex> vertices, std::span<const uint32_t> indices);

    struct SubPixel {
        int64_t x, y;
    };

  private:
    void FillConvex(const shading::Setup& s, bool clockwise);

    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    PixelBox clip;
    const SoftwareTexture* texture = nullptr;
    std::vector<SubPixel> polygon;  // the fan being drawn; capacity kept, so no allocation a frame
};

}  // namespace klonky
