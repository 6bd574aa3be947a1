#pragma once
// The arithmetic the rasterizer's paths share: fixed-point snapping, exact edge stepping and
// attribute planes. Internal to the software renderer.
#include <algorithm>
#include <cmath>
#include <cstdint>
#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#endif

#include "engine/render/software/Rasterizer.h"
#include "engine/render/software/Shading.h"

namespace klonky::raster {

using shading::Plane;
using shading::Setup;

inline constexpr int SUBPIXEL_BITS = 8;
inline constexpr int64_t ONE = int64_t{1} << SUBPIXEL_BITS;
inline constexpr int64_t HALF = ONE / 2;
// Coordinates beyond a million pixels would overflow the edge arithmetic; nothing the game
// draws comes near, so such a triangle is dropped.
inline constexpr float COORD_LIMIT = 1 << 20;

using FixedPoint = Rasterizer::SubPixel;
// Longer fans are drawn a polygon of this many points at a time.
inline constexpr size_t MAX_FAN_POINTS = 512;

// To the nearest 1/256 pixel (ties to even). v * 256 is exact in float, so one rounding
// conversion does it; callers have checked v is within COORD_LIMIT.
inline int64_t Snap(float v) {
#if defined(__SSE2__) && defined(__x86_64__)
    return _mm_cvtss_si64(_mm_set_ss(v * static_cast<float>(ONE)));
#else
    return std::llrint(v * static_cast<float>(ONE));
#endif
}

// The first pixel row (or column) whose centre is at or past this fixed-point coordinate.
inline int64_t FirstCentre(int64_t f) {
    return (f - HALF + ONE - 1) >> SUBPIXEL_BITS;
}

// floor(n / d) for d > 0, given inverse = 1.0 / d. A 64-bit integer division costs many times
// a double multiply, and the double quotient is never more than one off (quotients are pixel
// counts, far below 2^53), so it is settled exactly with one integer multiply.
inline int64_t FloorDiv(int64_t n, int64_t d, double inverse) {
    auto q = static_cast<int64_t>(static_cast<double>(n) * inverse);
    if (q * d > n)
        --q;
    else if ((q + 1) * d <= n)
        ++q;
    return q;
}

// Where an edge crosses successive row centres: the first pixel whose centre is at or right
// of it, stepped exactly in integers (quotient and remainder), so both triangles sharing an
// edge find the same pixel on every row.
class EdgeWalk {
  public:
    EdgeWalk() = default;
    EdgeWalk(FixedPoint a, FixedPoint b, int64_t row) {  // a above b
        const int64_t dx = b.x - a.x, dy = b.y - a.y;
        d = dy * ONE;
        // Pixel x is right of the edge at this row when x * ONE * dy >= n.
        const int64_t n = (row * ONE + HALF - a.y) * dx + (a.x - HALF) * dy;
        const double inverse = 1.0 / static_cast<double>(d);
        x = FloorDiv(n + d - 1, d, inverse);
        error = x * d - n;
        const int64_t stepN = ONE * dx;
        stepX = FloorDiv(stepN, d, inverse);
        stepError = stepN - stepX * d;
    }
    int64_t X() const { return x; }
    // Without a branch: whether the remainder wraps is as good as random from row to row.
    void Step() {
        x += stepX;
        error -= stepError;
        const int64_t wrapped = error >> 63;  // all ones when negative
        x -= wrapped;
        error += d & wrapped;
    }

  private:
    int64_t x = 0, error = 0, stepX = 0, stepError = 0, d = 1;
};

// Planes through three points, one division shared by all the attributes.
class PlaneBasis {
  public:
    explicit PlaneBasis(const glm::vec2 (&q)[3])
        : e1x(q[1].x - q[0].x), e1y(q[1].y - q[0].y), e2x(q[2].x - q[0].x), e2y(q[2].y - q[0].y) {
        inverse = 1.0f / (e1x * e2y - e2x * e1y);
    }
    // False for points on a line (or so near one that the planes would be nonsense).
    bool Usable() const { return std::isfinite(inverse); }
    Plane Through(float f0, float f1, float f2) const {
        const float d1 = f1 - f0, d2 = f2 - f0;
        return {f0, (d1 * e2y - d2 * e1y) * inverse, (d2 * e1x - d1 * e2x) * inverse};
    }

  private:
    float e1x, e1y, e2x, e2y, inverse;
};

inline float Channel(Color c, int k) {
    const uint8_t channels[4] = {c.r, c.g, c.b, c.a};
    return static_cast<float>(channels[k]);
}

inline bool SameRgb(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// Colour planes through three vertices' colours, and the shader they need: only alpha
// varies across a fringe, so its colour channels are flat and need no planes.
inline void SetColorPlanes(Setup& s, const PlaneBasis& basis, Color c0, Color c1, Color c2) {
    s.VaryingColor = true;
    const bool alphaOnly = SameRgb(c0, c1) && SameRgb(c0, c2);
    for (int k = 0; k < 3; ++k)
        s.Channels[k] = alphaOnly ? Plane{Channel(c0, k), 0.0f, 0.0f}
                                  : basis.Through(Channel(c0, k), Channel(c1, k), Channel(c2, k));
    s.Channels[3] = basis.Through(c0.a, c1.a, c2.a);
    s.Type = alphaOnly ? Setup::Kind::Ramp : Setup::Kind::Gouraud;
    s.FlatRows = true;
    for (const Plane& p : s.Channels) s.FlatRows = s.FlatRows && p.Dx == 0.0f;
}

}  // namespace klonky::raster
