/*
 * Turns triangles and rectangular pairs of them into horizontal spans of pixels. The target, clip
 * and texture are set beforehand and stay in force for the draws that follow. Triangle and Quad
 * each discard what cannot show, snap positions to fixed point to decide which pixels are covered,
 * build colour and uv planes from the unsnapped positions, and pass a row loop to WithShader,
 * which supplies the function that fills a span. SetTarget has to come before SetClip, because it
 * resets the clip and supplies the size that SetClip limits to.
 */
#include "engine/render/software/Rasterizer.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/render/software/RasterMath.h"

namespace klonky {

using namespace raster;
using shading::Plane;
using shading::Setup;

Rasterizer::Rasterizer() {
    // Fan stops adding points at this limit, so the vector never has to grow.
    polygon.reserve(MAX_FAN_POINTS);
}

void Rasterizer::SetTarget(uint32_t* p, int w, int h) {
    pixels = p;
    width = w;
    height = h;
    clip = {0, 0, w, h};
}

void Rasterizer::SetClip(PixelBox c) {
    // Replaces the former clip rather than narrowing it. A box off the target comes out reversed,
    // as [900, 800) for columns 900 to 1000 on a width of 800, and the draws treat that as empty.
    clip = {std::max(c.X0, 0), std::max(c.Y0, 0), std::min(c.X1, width), std::min(c.Y1, height)};
}

void Rasterizer::SetTexture(const SoftwareTexture* t) {
    // Only the pointer is kept, so the texture must outlive the draws that use it.
    texture = t;
}

void Rasterizer::Triangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    if (a.color.a == 0 && b.color.a == 0 && c.color.a == 0) return;
    const glm::vec2 pa = a.position, pb = b.position, pc = c.position;
    const float minX = std::min({pa.x, pb.x, pc.x}), maxX = std::max({pa.x, pb.x, pc.x});
    const float minY = std::min({pa.y, pb.y, pc.y}), maxY = std::max({pa.y, pb.y, pc.y});
    // Off the clip (or NaN) before any setup; the margin covers rounding to pixel centres.
    if (!(maxX > static_cast<float>(clip.X0) - 1 && minX < static_cast<float>(clip.X1) + 1 &&
          maxY > static_cast<float>(clip.Y0) - 1 && minY < static_cast<float>(clip.Y1) + 1))
        return;
    if (!(minX > -COORD_LIMIT && maxX < COORD_LIMIT && minY > -COORD_LIMIT && maxY < COORD_LIMIT))
        return;

    const Vertex* v[3] = {&a, &b, &c};
    FixedPoint p[3] = {
        {Snap(pa.x), Snap(pa.y)}, {Snap(pb.x), Snap(pb.y)}, {Snap(pc.x), Snap(pc.y)}};
    auto order = [&](int i, int j) {
        if (p[j].y < p[i].y) {
            std::swap(p[i], p[j]);
            std::swap(v[i], v[j]);
        }
    };
    // Three compare-and-swaps sort by y, moving each vertex along with its snapped point: 3 2 1
    // becomes 2 3 1, then 2 1 3, then 1 2 3.
    order(0, 1);
    order(1, 2);
    order(0, 1);
    const int64_t cross =
        (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x);
    if (cross == 0) return;
    // The end row is exclusive. From y 1.25 to 4.5 the rows are 1 to 3: the centre of row 4 lies
    // exactly on the lower limit and is left to whatever starts there.
    const int64_t yStart = std::max<int64_t>(FirstCentre(p[0].y), clip.Y0);
    const int64_t yMid = FirstCentre(p[1].y);
    const int64_t yEnd = std::min<int64_t>(FirstCentre(p[2].y), clip.Y1);
    if (yStart >= yEnd) return;

    Setup s;
    s.Texture = texture;
    const bool sameColor = v[0]->color == v[1]->color && v[0]->color == v[2]->color;
    s.Color = v[0]->color.Packed();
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
        // Where the colours differ, SetColorPlanes has already chosen the type.
        if (sameColor) s.Type = Setup::Kind::Solid;
    }

    // The middle vertex right of the long edge (y grows downwards) puts the long edge left.
    const bool longEdgeLeft = cross > 0;
    shading::WithShader(s, [&](const auto& shade) {
        // One walk serves both halves, so it must arrive at the middle row already stepped once
        // for every row above it.
        EdgeWalk longEdge(p[0], p[2], yStart);
        auto rows = [&](EdgeWalk& shortEdge, int64_t from, int64_t to) {
            EdgeWalk& left = longEdgeLeft ? longEdge : shortEdge;
            EdgeWalk& right = longEdgeLeft ? shortEdge : longEdge;
            for (int64_t y = from; y < to; ++y) {
                const int64_t x0 = std::max<int64_t>(left.X(), clip.X0),
                              x1 = std::min<int64_t>(right.X(), clip.X1);
                if (x0 < x1)
                    shade(pixels + y * width, static_cast<int>(y), static_cast<int>(x0),
                          static_cast<int>(x1));
                // Both edges step even when the clipped span is empty, or they would lag behind y.
                left.Step();
                right.Step();
            }
        };
        // A half is walked only if it owns a row. This also keeps a flat top or bottom edge, whose
        // height is zero, away from EdgeWalk.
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
            if (xb == xa)
                xb = x;
            else if (x != xb)
                return false;
        }
        if (y != ya) {
            if (yb == ya)
                yb = y;
            else if (y != yb)
                return false;
        }
    }
    const float x0 = std::min(xa, xb), x1 = std::max(xa, xb), y0 = std::min(ya, yb),
                y1 = std::max(ya, yb);
    if (!(x0 < x1 && y0 < y1) ||
        !(x0 > -COORD_LIMIT && x1 < COORD_LIMIT && y0 > -COORD_LIMIT && y1 < COORD_LIMIT))
        return false;
    // Corners: bit 0 right, bit 1 bottom. A corner met twice must carry the same values.
    const Vertex* corner[4] = {};
    unsigned covered[2] = {0, 0};
    for (int i = 0; i < 6; ++i) {
        const Vertex& q = *v[i];
        const bool right = q.position.x == x1, bottom = q.position.y == y1;
        if ((!right && q.position.x != x0) || (!bottom && q.position.y != y0)) return false;
        // The corners number 0 top left, 1 top right, 2 bottom left and 3 bottom right.
        const int k = (right ? 1 : 0) | (bottom ? 2 : 0);
        if (corner[k] && (corner[k]->color != q.color || (texture && corner[k]->uv != q.uv)))
            return false;
        corner[k] = &q;
        covered[i / 3] |= 1u << k;
    }
    // Each triangle has three corners and they miss opposite ones: they meet on a diagonal
    // and tile the rectangle.
    const unsigned missed = (~covered[0] & 0xfu) | (~covered[1] & 0xfu);
    if (std::popcount(covered[0]) != 3 || std::popcount(covered[1]) != 3 ||
        (missed != 0b1001u && missed != 0b0110u))
        return false;
    const Color tl = corner[0]->color, tr = corner[1]->color, bl = corner[2]->color,
                br = corner[3]->color;
    const bool constant = tl == tr && tl == bl && tl == br;
    const bool vertical = tl == tr && bl == br, horizontal = tl == bl && tr == br;
    // If colour changed along both axes, the two triangles could lie on different planes, which
    // one Setup cannot describe.
    if (!constant && !vertical && !horizontal) return false;
    // u may depend on x alone and v on y alone, so a rotated or skewed image is refused while a
    // mirrored one passes.
    if (texture && (corner[0]->uv.x != corner[2]->uv.x || corner[1]->uv.x != corner[3]->uv.x ||
                    corner[0]->uv.y != corner[1]->uv.y || corner[2]->uv.y != corner[3]->uv.y))
        return false;
    // True means the pair is dealt with, even if nothing shows; the same holds when the clip
    // leaves no pixels.
    if (tl.a == 0 && tr.a == 0 && bl.a == 0 && br.a == 0) return true;

    // Snapped as in Triangle, so both agree on shared edges. From x 0.6 to 2.5 only column 1 is
    // filled: centre 0.5 is outside and 2.5 lies on the excluded right edge.
    const int64_t sx0 = Snap(x0), sx1 = Snap(x1), sy0 = Snap(y0), sy1 = Snap(y1);
    const int64_t px0 = std::max<int64_t>(FirstCentre(sx0), clip.X0),
                  px1 = std::min<int64_t>(FirstCentre(sx1), clip.X1);
    const int64_t py0 = std::max<int64_t>(FirstCentre(sy0), clip.Y0),
                  py1 = std::min<int64_t>(FirstCentre(sy1), clip.Y1);
    if (px0 >= px1 || py0 >= py1) return true;

    Setup s;
    s.Texture = texture;
    s.Color = tl.Packed();
    s.OriginX = x0;
    s.OriginY = y0;
    const float w = x1 - x0, h = y1 - y0;
    if (!constant) {
        // Three corners span the colour plane: the fourth matches by the checks above.
        const glm::vec2 q[3] = {{x0, y0}, {x1, y0}, {x0, y1}};
        SetColorPlanes(s, PlaneBasis(q), tl, tr, bl);
    }
    if (texture) {
        const auto tw = static_cast<float>(texture->Width),
                   th = static_cast<float>(texture->Height);
        const float u0 = corner[0]->uv.x * tw, u1 = corner[1]->uv.x * tw;
        const float v0 = corner[0]->uv.y * th, v1 = corner[2]->uv.y * th;
        // The slopes are texels per pixel: u from 0 to 0.5 of a texture 64 wide, across 16 pixels,
        // gives 32 / 16 = 2.
        s.U = {u0, (u1 - u0) / w, 0.0f};
        s.V = {v0, 0.0f, (v1 - v0) / h};
        shading::ChooseSampling(s);
    } else {
        if (constant) s.Type = Setup::Kind::Solid;
    }
    shading::WithShader(s, [&](const auto& shade) {
        for (int64_t y = py0; y < py1; ++y)
            shade(pixels + y * width, static_cast<int>(y), static_cast<int>(px0),
                  static_cast<int>(px1));
    });
    return true;
}

}  // namespace klonky
