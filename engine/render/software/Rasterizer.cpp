#include "engine/render/software/Rasterizer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#endif

#include "engine/render/software/Shading.h"

namespace klonky {
namespace {

using shading::Plane;
using shading::Setup;

constexpr int SUBPIXEL_BITS = 8;
constexpr int64_t ONE = int64_t{1} << SUBPIXEL_BITS;
constexpr int64_t HALF = ONE / 2;
// Coordinates beyond a million pixels would overflow the edge arithmetic; nothing the game
// draws comes near, so such a triangle is dropped.
constexpr float COORD_LIMIT = 1 << 20;

using FixedPoint = Rasterizer::SubPixel;
// Longer fans are drawn a polygon of this many points at a time.
constexpr size_t MAX_FAN_POINTS = 512;

// To the nearest 1/256 pixel (ties to even). v * 256 is exact in float, so one rounding
// conversion does it; callers have checked v is within COORD_LIMIT.
int64_t Snap(float v) {
#if defined(__SSE2__) && defined(__x86_64__)
    return _mm_cvtss_si64(_mm_set_ss(v * static_cast<float>(ONE)));
#else
    return std::llrint(v * static_cast<float>(ONE));
#endif
}

// The first pixel row (or column) whose centre is at or past this fixed-point coordinate.
int64_t FirstCentre(int64_t f) { return (f - HALF + ONE - 1) >> SUBPIXEL_BITS; }

// floor(n / d) for d > 0, given inverse = 1.0 / d. A 64-bit integer division costs many times
// a double multiply, and the double quotient is never more than one off (quotients are pixel
// counts, far below 2^53), so it is settled exactly with one integer multiply.
int64_t FloorDiv(int64_t n, int64_t d, double inverse) {
    auto q = static_cast<int64_t>(static_cast<double>(n) * inverse);
    if (q * d > n) --q;
    else if ((q + 1) * d <= n) ++q;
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

// One side of a convex polygon, top to bottom: the edge under each row in turn.
class ChainWalk {
public:
    ChainWalk(const std::vector<FixedPoint>& p, size_t from, size_t to, bool ahead, int64_t row)
        : points(p), at(from), end(to), forward(ahead) {
        Enter(row);
    }
    int64_t X() const { return edge.X(); }
    void Next(int64_t row) {
        if (row < rowEnd) edge.Step();
        else Enter(row);
    }

private:
    void Enter(int64_t row) {
        for (;;) {
            const size_t next = forward ? (at + 1 == points.size() ? 0 : at + 1) : (at == 0 ? points.size() - 1 : at - 1);
            const int64_t endRow = FirstCentre(points[next].y);
            if (endRow > row || next == end) {
                edge = EdgeWalk(points[at], points[next], row);
                rowEnd = endRow;
                return;
            }
            at = next;
        }
    }
    const std::vector<FixedPoint>& points;
    size_t at, end;
    bool forward;
    EdgeWalk edge;
    int64_t rowEnd = 0;
};

uint32_t Packed(Color c) { return c.Packed(); }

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

float Channel(Color c, int k) {
    const uint8_t channels[4] = {c.r, c.g, c.b, c.a};
    return static_cast<float>(channels[k]);
}

bool SameRgb(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// Colour planes through three vertices' colours, and the shader they need: only alpha
// varies across a fringe, so its colour channels are flat and need no planes.
void SetColorPlanes(Setup& s, const PlaneBasis& basis, Color c0, Color c1, Color c2) {
    s.VaryingColor = true;
    const bool alphaOnly = SameRgb(c0, c1) && SameRgb(c0, c2);
    for (int k = 0; k < 3; ++k)
        s.Channels[k] = alphaOnly ? Plane{Channel(c0, k), 0.0f, 0.0f} : basis.Through(Channel(c0, k), Channel(c1, k), Channel(c2, k));
    s.Channels[3] = basis.Through(c0.a, c1.a, c2.a);
    s.Type = alphaOnly ? Setup::Kind::Ramp : Setup::Kind::Gouraud;
    s.FlatRows = true;
    for (const Plane& p : s.Channels) s.FlatRows = s.FlatRows && p.Dx == 0.0f;
}

}  // namespace

Rasterizer::Rasterizer() { polygon.reserve(MAX_FAN_POINTS); }

void Rasterizer::SetTarget(uint32_t* p, int w, int h) {
    pixels = p;
    width = w;
    height = h;
    clip = {0, 0, w, h};
}

void Rasterizer::SetClip(PixelBox c) {
    clip = {std::max(c.X0, 0), std::max(c.Y0, 0), std::min(c.X1, width), std::min(c.Y1, height)};
}

void Rasterizer::SetTexture(const SoftwareTexture* t) { texture = t; }

void Rasterizer::Triangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    if (a.color.a == 0 && b.color.a == 0 && c.color.a == 0) return;
    const glm::vec2 pa = a.position, pb = b.position, pc = c.position;
    const float minX = std::min({pa.x, pb.x, pc.x}), maxX = std::max({pa.x, pb.x, pc.x});
    const float minY = std::min({pa.y, pb.y, pc.y}), maxY = std::max({pa.y, pb.y, pc.y});
    // Off the clip (or NaN) before any setup; the margin covers rounding to pixel centres.
    if (!(maxX > static_cast<float>(clip.X0) - 1 && minX < static_cast<float>(clip.X1) + 1 &&
          maxY > static_cast<float>(clip.Y0) - 1 && minY < static_cast<float>(clip.Y1) + 1))
        return;
    if (!(minX > -COORD_LIMIT && maxX < COORD_LIMIT && minY > -COORD_LIMIT && maxY < COORD_LIMIT)) return;

    const Vertex* v[3] = {&a, &b, &c};
    FixedPoint p[3] = {{Snap(pa.x), Snap(pa.y)}, {Snap(pb.x), Snap(pb.y)}, {Snap(pc.x), Snap(pc.y)}};
    auto order = [&](int i, int j) {
        if (p[j].y < p[i].y) {
            std::swap(p[i], p[j]);
            std::swap(v[i], v[j]);
        }
    };
    order(0, 1);
    order(1, 2);
    order(0, 1);
    const int64_t cross = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x);
    if (cross == 0) return;
    const int64_t yStart = std::max<int64_t>(FirstCentre(p[0].y), clip.Y0);
    const int64_t yMid = FirstCentre(p[1].y);
    const int64_t yEnd = std::min<int64_t>(FirstCentre(p[2].y), clip.Y1);
    if (yStart >= yEnd) return;

    Setup s;
    s.Texture = texture;
    const bool sameColor = v[0]->color == v[1]->color && v[0]->color == v[2]->color;
    s.Color = Packed(v[0]->color);
    // Colour and uv planes through the vertices as given: snapping them would tilt a
    // fringe's ramp by up to a level, and neighbours on one plane would no longer agree.
    const glm::vec2 q[3] = {v[0]->position, v[1]->position, v[2]->position};
    s.OriginX = q[0].x;
    s.OriginY = q[0].y;
    const PlaneBasis basis(q);
    if (!sameColor) SetColorPlanes(s, basis, v[0]->color, v[1]->color, v[2]->color);
    if (texture) {
        const auto w = static_cast<float>(texture->Width), h = static_cast<float>(texture->Height);
        s.U = basis.Through(v[0]->uv.x * w, v[1]->uv.x * w, v[2]->uv.x * w);
        s.V = basis.Through(v[0]->uv.y * h, v[1]->uv.y * h, v[2]->uv.y * h);
        shading::ChooseSampling(s);
    } else {
        if (sameColor) s.Type = Setup::Kind::Solid;
    }

    // The middle vertex right of the long edge (y grows downwards) puts the long edge left.
    const bool longEdgeLeft = cross > 0;
    shading::WithShader(s, [&](const auto& shade) {
        EdgeWalk longEdge(p[0], p[2], yStart);
        auto rows = [&](EdgeWalk& shortEdge, int64_t from, int64_t to) {
            EdgeWalk& left = longEdgeLeft ? longEdge : shortEdge;
            EdgeWalk& right = longEdgeLeft ? shortEdge : longEdge;
            for (int64_t y = from; y < to; ++y) {
                const int64_t x0 = std::max<int64_t>(left.X(), clip.X0), x1 = std::min<int64_t>(right.X(), clip.X1);
                if (x0 < x1)
                    shade(pixels + y * width, static_cast<int>(y), static_cast<int>(x0), static_cast<int>(x1));
                left.Step();
                right.Step();
            }
        };
        if (const int64_t topEnd = std::min(yMid, yEnd); yStart < topEnd) {
            EdgeWalk upper(p[0], p[1], yStart);
            rows(upper, yStart, topEnd);
        }
        if (const int64_t bottomStart = std::max(yMid, yStart); bottomStart < yEnd) {
            EdgeWalk lower(p[1], p[2], bottomStart);
            rows(lower, bottomStart, yEnd);
        }
    });
}

bool Rasterizer::Quad(const Vertex* const (&v)[6]) {
    // Most pairs are not rectangles, and show it within the first few vertices: each must
    // sit on one of two xs and one of two ys.
    float xa = v[0]->position.x, ya = v[0]->position.y, xb = xa, yb = ya;
    for (const Vertex* q : v) {
        const float x = q->position.x, y = q->position.y;
        if (x != xa) {
            if (xb == xa) xb = x;
            else if (x != xb) return false;
        }
        if (y != ya) {
            if (yb == ya) yb = y;
            else if (y != yb) return false;
        }
    }
    const float x0 = std::min(xa, xb), x1 = std::max(xa, xb), y0 = std::min(ya, yb), y1 = std::max(ya, yb);
    if (!(x0 < x1 && y0 < y1) || !(x0 > -COORD_LIMIT && x1 < COORD_LIMIT && y0 > -COORD_LIMIT && y1 < COORD_LIMIT))
        return false;
    // Corners: bit 0 right, bit 1 bottom. A corner met twice must carry the same values.
    const Vertex* corner[4] = {};
    unsigned covered[2] = {0, 0};
    for (int i = 0; i < 6; ++i) {
        const Vertex& q = *v[i];
        const bool right = q.position.x == x1, bottom = q.position.y == y1;
        if ((!right && q.position.x != x0) || (!bottom && q.position.y != y0)) return false;
        const int k = (right ? 1 : 0) | (bottom ? 2 : 0);
        if (corner[k] && (corner[k]->color != q.color || (texture && corner[k]->uv != q.uv))) return false;
        corner[k] = &q;
        covered[i / 3] |= 1u << k;
    }
    // Each triangle has three corners and they miss opposite ones: they meet on a diagonal
    // and tile the rectangle.
    const unsigned missed = (~covered[0] & 0xfu) | (~covered[1] & 0xfu);
    if (std::popcount(covered[0]) != 3 || std::popcount(covered[1]) != 3 || (missed != 0b1001u && missed != 0b0110u))
        return false;
    const Color tl = corner[0]->color, tr = corner[1]->color, bl = corner[2]->color, br = corner[3]->color;
    const bool constant = tl == tr && tl == bl && tl == br;
    const bool vertical = tl == tr && bl == br, horizontal = tl == bl && tr == br;
    if (!constant && !vertical && !horizontal) return false;
    if (texture && (corner[0]->uv.x != corner[2]->uv.x || corner[1]->uv.x != corner[3]->uv.x ||
                    corner[0]->uv.y != corner[1]->uv.y || corner[2]->uv.y != corner[3]->uv.y))
        return false;
    if (tl.a == 0 && tr.a == 0 && bl.a == 0 && br.a == 0) return true;

    const int64_t sx0 = Snap(x0), sx1 = Snap(x1), sy0 = Snap(y0), sy1 = Snap(y1);
    const int64_t px0 = std::max<int64_t>(FirstCentre(sx0), clip.X0), px1 = std::min<int64_t>(FirstCentre(sx1), clip.X1);
    const int64_t py0 = std::max<int64_t>(FirstCentre(sy0), clip.Y0), py1 = std::min<int64_t>(FirstCentre(sy1), clip.Y1);
    if (px0 >= px1 || py0 >= py1) return true;

    Setup s;
    s.Texture = texture;
    s.Color = Packed(tl);
    s.OriginX = x0;
    s.OriginY = y0;
    const float w = x1 - x0, h = y1 - y0;
    if (!constant) {
        // Three corners span the colour plane: the fourth matches by the checks above.
        const glm::vec2 q[3] = {{x0, y0}, {x1, y0}, {x0, y1}};
        SetColorPlanes(s, PlaneBasis(q), tl, tr, bl);
    }
    if (texture) {
        const auto tw = static_cast<float>(texture->Width), th = static_cast<float>(texture->Height);
        const float u0 = corner[0]->uv.x * tw, u1 = corner[1]->uv.x * tw;
        const float v0 = corner[0]->uv.y * th, v1 = corner[2]->uv.y * th;
        s.U = {u0, (u1 - u0) / w, 0.0f};
        s.V = {v0, 0.0f, (v1 - v0) / h};
        shading::ChooseSampling(s);
    } else {
        if (constant) s.Type = Setup::Kind::Solid;
    }
    shading::WithShader(s, [&](const auto& shade) {
        for (int64_t y = py0; y < py1; ++y)
            shade(pixels + y * width, static_cast<int>(y), static_cast<int>(px0), static_cast<int>(px1));
    });
    return true;
}

size_t Rasterizer::Fan(std::span<const Vertex> vs, std::span<const uint32_t> is) {
    if (texture || is.size() < 6 || is[3] != is[0] || is[4] != is[2]) return 0;
    const uint32_t apex = is[0];
    auto inRange = [&](uint32_t i) {
        if (i >= vs.size()) return false;
        const glm::vec2 p = vs[i].position;
        return p.x > -COORD_LIMIT && p.x < COORD_LIMIT && p.y > -COORD_LIMIT && p.y < COORD_LIMIT;  // NaN too
    };
    if (!inRange(apex) || !inRange(is[1]) || !inRange(is[2])) return 0;
    const Color color = vs[apex].color;
    const bool solid = vs[is[1]].color == color && vs[is[2]].color == color;

    polygon.clear();
    auto snapped = [&](uint32_t i) { return FixedPoint{Snap(vs[i].position.x), Snap(vs[i].position.y)}; };
    polygon.push_back(snapped(apex));
    polygon.push_back(snapped(is[1]));
    polygon.push_back(snapped(is[2]));
    Setup s;
    s.Color = color.Packed();
    if (!solid) {
        // Colour varies (a fringe's alpha ramp): the fan is one polygon only if every vertex
        // lies on the first triangle's colour plane, to well under a level.
        const glm::vec2 q[3] = {vs[apex].position, vs[is[1]].position, vs[is[2]].position};
        s.OriginX = q[0].x;
        s.OriginY = q[0].y;
        const PlaneBasis basis(q);
        if (!basis.Usable()) return 0;
        SetColorPlanes(s, basis, color, vs[is[1]].color, vs[is[2]].color);
    }
    auto fits = [&](uint32_t i) {
        if (solid) return vs[i].color == color;
        constexpr float SLACK = 0.25f;
        const glm::vec2 q = vs[i].position;
        const bool ramp = s.Type == Setup::Kind::Ramp;
        if (ramp && !SameRgb(vs[i].color, color)) return false;
        for (int k = ramp ? 3 : 0; k < 4; ++k) {
            const Plane& c = s.Channels[k];
            const float predicted = c.C + c.Dx * (q.x - s.OriginX) + c.Dy * (q.y - s.OriginY);
            if (!(std::fabs(predicted - Channel(vs[i].color, k)) <= SLACK)) return false;
        }
        return true;
    };
    size_t used = 3;
    while (used + 3 <= is.size() && polygon.size() < MAX_FAN_POINTS && is[used] == apex && is[used + 1] == is[used - 1] &&
           inRange(is[used + 2])) {
        const FixedPoint p = snapped(is[used + 2]);
        if (!fits(is[used + 2])) break;
        polygon.push_back(p);
        used += 3;
    }
    if (used < 6) return 0;
    if (solid && color.a == 0) return used;
    // Convex and going round once: every turn the same way, and y turning back only twice.
    const size_t n = polygon.size();
    int turnSign = 0;
    // (Indices wrap by hand: a modulo is a division, dearer than the rest of the loop.)
    for (size_t k = 0; k < n; ++k) {
        const size_t k1 = k + 1 == n ? 0 : k + 1, k2 = k1 + 1 == n ? 0 : k1 + 1;
        const FixedPoint a = polygon[k], b = polygon[k1], c = polygon[k2];
        const int64_t turn = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        const int sign = turn > 0 ? 1 : turn < 0 ? -1 : 0;
        if (sign != 0 && turnSign != 0 && sign != turnSign) return 0;
        if (sign != 0) turnSign = sign;
    }
    if (turnSign == 0) return used;  // all on one line: no pixel centre inside
    int firstDir = 0, lastDir = 0, yTurns = 0;
    for (size_t k = 0; k < n; ++k) {
        const int64_t dy = polygon[k + 1 == n ? 0 : k + 1].y - polygon[k].y;
        const int dir = dy > 0 ? 1 : dy < 0 ? -1 : 0;
        if (dir == 0) continue;
        if (firstDir == 0) firstDir = dir;
        else if (dir != lastDir) ++yTurns;
        lastDir = dir;
    }
    if (lastDir != firstDir) ++yTurns;
    if (yTurns != 2) return 0;
    FillConvex(s, turnSign > 0);
    return used;
}

void Rasterizer::FillConvex(const shading::Setup& s, bool clockwise) {
    const size_t n = polygon.size();
    size_t top = 0, bottom = 0;
    for (size_t k = 1; k < n; ++k) {
        if (polygon[k].y < polygon[top].y) top = k;
        if (polygon[k].y > polygon[bottom].y) bottom = k;
    }
    const int64_t yStart = std::max<int64_t>(FirstCentre(polygon[top].y), clip.Y0);
    const int64_t yEnd = std::min<int64_t>(FirstCentre(polygon[bottom].y), clip.Y1);
    if (yStart >= yEnd) return;
    // Clockwise on screen (y grows downwards), forward from the top runs down the right side.
    shading::WithShader(s, [&](const auto& shade) {
        ChainWalk right(polygon, top, bottom, clockwise, yStart), left(polygon, top, bottom, !clockwise, yStart);
        for (int64_t y = yStart;;) {
            const int64_t x0 = std::max<int64_t>(left.X(), clip.X0), x1 = std::min<int64_t>(right.X(), clip.X1);
            if (x0 < x1) shade(pixels + y * width, static_cast<int>(y), static_cast<int>(x0), static_cast<int>(x1));
            if (++y >= yEnd) break;
            left.Next(y);
            right.Next(y);
        }
    });
}

}  // namespace klonky
