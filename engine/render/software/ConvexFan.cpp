/*
 * Draws a triangle fan as one polygon, so that a row takes a single span however many triangles
 * cross it. Fan reads indices while they continue the fan and the colours agree, gathers the
 * snapped points in the shared polygon member, and checks that one left and one right edge per row
 * can bound the outline. FillConvex then moves two ChainWalks in step from the top point to the
 * bottom one and hands each clipped span to the shader. No pixel is touched before FillConvex.
 */
#include <algorithm>
#include <cmath>

#include "engine/render/software/RasterMath.h"
#include "engine/render/software/Rasterizer.h"

namespace klonky {

using namespace raster;
using shading::Plane;
using shading::Setup;

namespace {

// One side of a convex polygon, top to bottom: the edge under each row in turn.
class ChainWalk {
  public:
    ChainWalk(const std::vector<FixedPoint>& p, size_t from, size_t to, bool ahead, int64_t row)
        : points(p), at(from), end(to), forward(ahead) {
        Enter(row);
    }
    int64_t X() const { return edge.X(); }
    // The row must be the one just below the last, because Step moves the edge by exactly one row.
    void Next(int64_t row) {
        if (row < rowEnd)
            edge.Step();
        else
            Enter(row);
    }

  private:
    void Enter(int64_t row) {
        for (;;) {
            const size_t next = forward ? (at + 1 == points.size() ? 0 : at + 1)
                                        : (at == 0 ? points.size() - 1 : at - 1);
            const int64_t endRow = FirstCentre(points[next].y);
            // An edge serves the rows whose centres lie from its upper point up to, but not
            // including, its lower one. Edges that end at or above the row are passed over, flat
            // ones included, so the edge kept has a height above zero, which EdgeWalk divides by.
            // The test against end stops the walk from climbing the other side.
            if (endRow > row || next == end) {
                edge = EdgeWalk(points[at], points[next], row);
                rowEnd = endRow;
                return;
            }
            at = next;
        }
    }
    // Held by reference: the polygon must not change while a walk is in use.
    const std::vector<FixedPoint>& points;
    size_t at, end;
    bool forward;
    EdgeWalk edge;
    int64_t rowEnd = 0;
};

}  // namespace

size_t Rasterizer::Fan(std::span<const Vertex> vs, std::span<const uint32_t> is) {
    if (texture || is.size() < 6 || is[3] != is[0] || is[4] != is[2]) return 0;
    const uint32_t apex = is[0];
    auto inRange = [&](uint32_t i) {
        if (i >= vs.size()) return false;
        const glm::vec2 p = vs[i].position;
        return p.x > -COORD_LIMIT && p.x < COORD_LIMIT && p.y > -COORD_LIMIT &&
               p.y < COORD_LIMIT;  // NaN too
    };
    if (!inRange(apex) || !inRange(is[1]) || !inRange(is[2])) return 0;
    const Color color = vs[apex].color;
    const bool solid = vs[is[1]].color == color && vs[is[2]].color == color;

    polygon.clear();
    auto snapped = [&](uint32_t i) {
        return FixedPoint{Snap(vs[i].position.x), Snap(vs[i].position.y)};
    };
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
        // A first triangle without area fixes no plane to test the other vertices against.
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
            // Negated so that a NaN prediction is refused as well.
            if (!(std::fabs(predicted - Channel(vs[i].color, k)) <= SLACK)) return false;
        }
        return true;
    };
    size_t used = 3;
    // Each further triangle must repeat the apex and the previous triangle's last index. With 0 1
    // 2 0 2 3 0 3 4 the polygon becomes 0 1 2 3 4 and used ends at 9. At the point limit the loop
    // just stops, and the count returned tells where the rest of the fan begins.
    while (used + 3 <= is.size() && polygon.size() < MAX_FAN_POINTS && is[used] == apex &&
           is[used + 1] == is[used - 1] && inRange(is[used + 2])) {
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
        // Snapped coordinates stay within 2^28, so the differences stay within 2^29 and the
        // products within 2^58, which 64 bits hold. Repeated points and straight runs give 0 and
        // are let through.
        const int64_t turn = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        const int sign = turn > 0 ? 1 : turn < 0 ? -1 : 0;
        if (sign != 0 && turnSign != 0 && sign != turnSign) return 0;
        if (sign != 0) turnSign = sign;
    }
    if (turnSign == 0) return used;  // all on one line: no pixel centre inside
    int firstDir = 0, lastDir = 0, yTurns = 0;
    // Equal turns alone do not prove a simple outline: a five-pointed star drawn in one stroke
    // always turns the same way, yet its y reverses four times. Flat edges are skipped, and the
    // comparison after the loop closes the ring.
    for (size_t k = 0; k < n; ++k) {
        const int64_t dy = polygon[k + 1 == n ? 0 : k + 1].y - polygon[k].y;
        const int dir = dy > 0 ? 1 : dy < 0 ? -1 : 0;
        if (dir == 0) continue;
        if (firstDir == 0)
            firstDir = dir;
        else if (dir != lastDir)
            ++yTurns;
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
        ChainWalk right(polygon, top, bottom, clockwise, yStart),
            left(polygon, top, bottom, !clockwise, yStart);
        for (int64_t y = yStart;;) {
            const int64_t x0 = std::max<int64_t>(left.X(), clip.X0),
                          x1 = std::min<int64_t>(right.X(), clip.X1);
            if (x0 < x1)
                shade(pixels + y * width, static_cast<int>(y), static_cast<int>(x0),
                      static_cast<int>(x1));
            // Leaving before Next keeps the walks from being asked for a row beyond their last
            // edge.
            if (++y >= yEnd) break;
            left.Next(y);
            right.Next(y);
        }
    });
}

}  // namespace klonky
