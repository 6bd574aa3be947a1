/*
 * Turns shapes into triangles appended to one shared vertex array and one index array, with
 * commands that mark which run of indices uses which texture and clip. Curved and outlined shapes
 * first build their outline in the scratch `path`, then FillConvex or Stroke adds the vertices and
 * a soft edge; plain rectangles and images go straight through AddTriangles. Writers call
 * CommandFor before they append indices, because a new command starts at the current end of the
 * index array, and afterwards add what they wrote to its indexCount.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace klonky {
namespace {

// Half a pixel each side of an edge fades from full to clear: a one-pixel alpha fringe that
// keeps integer-aligned edges crisp and curves smooth.
constexpr float FRINGE = 0.5f;
// A sharp corner's miter would shoot far out; beyond this many half-widths it is clipped.
constexpr float MITER_LIMIT = 3.0f;

Color Transparent(Color c) {
    return c.WithAlpha(0);
}

RectF Intersect(RectF a, RectF b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool SameRect(RectF a, RectF b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// For a path with positive shoelace area this points outward: the top edge of a rectangle running
// right, {1, 0}, gives {0, -1}, which is up on screen.
glm::vec2 Perp(glm::vec2 d) {
    return {d.y, -d.x};
}

// Drops repeated points (and a closing point equal to the first), which have no direction.
void Dedupe(std::vector<glm::vec2>& points, bool closed) {
    // The limit is on the squared distance, so points closer than 0.0001 pixels count as one.
    auto same = [](glm::vec2 a, glm::vec2 b) { return glm::dot(a - b, a - b) < 1e-8f; };
    points.erase(std::unique(points.begin(), points.end(), same), points.end());
    if (closed && points.size() > 1 && same(points.front(), points.back())) points.pop_back();
}

// Miter normal of the corner between unit edge normals n0 and n1, length-limited.
glm::vec2 Miter(glm::vec2 n0, glm::vec2 n1) {
    // At a right angle, {0, -1} and {1, 0} add up to {1, -1} with squared length 2; the factor 2 /
    // 2 leaves it 1.414 long, which moves both edges out by exactly one unit.
    glm::vec2 m = n0 + n1;
    float len2 = glm::dot(m, m);
    // Opposite normals, where a line turns straight back, cancel out and would make the division
    // below blow up.
    if (len2 < 1e-6f) return n0;
    // m / (|m|^2 / 2) has length 1 / cos(half angle): the true miter.
    m *= 2.0f / len2;
    // Only a miter that may be too long needs its length (a root).
    float mm = glm::dot(m, m);
    if (mm <= MITER_LIMIT * MITER_LIMIT) return m;
    float len = std::sqrt(mm);
    if (len > MITER_LIMIT) m *= MITER_LIMIT / len;
    return m;
}

}  // namespace

// The vectors keep their capacity, so a list reused each frame soon stops allocating. The circle
// tables stay as well, since they depend only on the segment count.
void DrawList::Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
    clipStack.clear();
}

void DrawList::PushClip(RectF rect) {
    // Each entry is already cut by those below it, so the top alone is the clip in force and
    // popping restores the previous one.
    clipStack.push_back(clipStack.empty() ? rect : Intersect(clipStack.back(), rect));
}

void DrawList::PopClip() {
    if (!clipStack.empty()) clipStack.pop_back();
}

// True when the clip in force has no area; the shapes then add neither vertices nor commands.
bool DrawList::ClippedAway() const {
    return !clipStack.empty() && (clipStack.back().w <= 0.0f || clipStack.back().h <= 0.0f);
}

// Only the last command is ever extended, so shapes keep their drawing order even when an earlier
// command has the same texture. The reference holds until the next command is added, so callers
// finish with it before asking again.
DrawCommand& DrawList::CommandFor(TextureId texture) {
    bool clipped = !clipStack.empty();
    RectF clip = clipped ? clipStack.back() : RectF{};
    if (!commands.empty()) {
        DrawCommand& last = commands.back();
        if (last.texture == texture && last.clipped == clipped &&
            (!clipped || SameRect(last.clip, clip)))
            return last;
    }
    DrawCommand command;
    command.texture = texture;
    command.firstIndex = static_cast<uint32_t>(indices.size());
    command.clipped = clipped;
    command.clip = clip;
    commands.push_back(command);
    return commands.back();
}

void DrawList::AddTriangles(std::span<const Vertex> vs, std::span<const uint32_t> is,
                            TextureId texture) {
    if (vs.empty() || is.empty() || ClippedAway()) return;
    // The given indices count from zero, so they are shifted past the vertices already held: with
    // 10 in the list, index 2 becomes 12.
    auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), vs.begin(), vs.end());
    DrawCommand& command = CommandFor(texture);
    uint32_t* out = AppendIndices(is.size());
    for (uint32_t i : is) *out++ = base + i;
    command.indexCount += static_cast<uint32_t>(is.size());
}

// The pointer is good only until the vertex array grows again, so the caller must fill all `count`
// entries before any other append.
Vertex* DrawList::AppendVertices(size_t count) {
    size_t at = vertices.size();
    vertices.resize(at + count);
    return vertices.data() + at;
}

uint32_t* DrawList::AppendIndices(size_t count) {
    size_t at = indices.size();
    indices.resize(at + count);
    return indices.data() + at;
}

void DrawList::Append(const DrawList& other) {
    if (other.indices.empty() || ClippedAway()) return;
    auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    // As the source clips are ignored, two source commands that differ only in their clip merge
    // into one here.
    for (const DrawCommand& from : other.commands) {
        DrawCommand& command = CommandFor(from.texture);
        uint32_t* out = AppendIndices(from.indexCount);
        const uint32_t* in = other.indices.data() + from.firstIndex;
        for (uint32_t i = 0; i < from.indexCount; ++i) out[i] = base + in[i];
        command.indexCount += from.indexCount;
    }
}

// A chord spanning the angle `step` lies at most radius * (1 - cos(step / 2)) inside the circle;
// setting that to MAX_ERROR and solving gives the step. Radius 30 gives acos(0.99) = 0.1415, a
// step of 0.283 and so 23 segments. Tiny, zero and negative radii leave early with 8, before the
// division.
int DrawList::SegmentsFor(float radius) {
    constexpr float MAX_ERROR = 0.3f;
    if (radius <= MAX_ERROR) return 8;
    float step = 2.0f * std::acos(std::max(-1.0f, 1.0f - MAX_ERROR / radius));
    int n = static_cast<int>(std::ceil(2.0f * std::numbers::pi_v<float> / step));
    return std::clamp(n, 8, MAX_SEGMENTS);
}

// Fills with a fan from the first point, so the outline must be convex. Each point becomes two
// vertices, the solid one at base + 2 * i and the clear one right after it, and the index code
// relies on that layout.
void DrawList::FillConvex(std::span<const glm::vec2> points, Color color) {
    size_t n = points.size();
    if (n < 3 || color.a == 0 || ClippedAway()) return;
    // Twice the signed area: its sign tells the winding, and an outline squashed to a line is
    // dropped before anything is appended.
    float area = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        glm::vec2 a = points[i], b = points[i + 1 == n ? 0 : i + 1];
        area += a.x * b.y - b.x * a.y;
    }
    if (std::abs(area) < 1e-6f) return;
    // Outward normals whichever way the points wind.
    float side = area > 0.0f ? 1.0f : -1.0f;
    normals.resize(n);
    for (size_t i = 0; i < n; ++i) {
        glm::vec2 d = points[i + 1 == n ? 0 : i + 1] - points[i];
        // Entry i belongs to the edge from point i to the next, so the corner at i lies between
        // entries prev and i. The floor on the length avoids dividing by zero.
        normals[i] = side * Perp(d) / std::max(glm::length(d), 1e-6f);
    }
    auto base = static_cast<uint32_t>(vertices.size());
    Vertex* v = AppendVertices(2 * n);
    const Color clear = Transparent(color);
    for (size_t i = 0, prev = n - 1; i < n; prev = i++) {
        // The top left corner of a rectangle at {10, 10} gets its solid vertex at {10.5, 10.5} and
        // its clear one at {9.5, 9.5}.
        glm::vec2 m = Miter(normals[prev], normals[i]) * FRINGE;
        *v++ = {points[i] - m, color, {}};
        *v++ = {points[i] + m, clear, {}};
    }
    DrawCommand& command = CommandFor(0);
    // n - 2 fan triangles plus two per edge for the fringe; a square takes 6 + 24 = 30 indices.
    // The loops below must write exactly this many.
    const size_t count = 3 * (n - 2) + 6 * n;
    uint32_t* out = AppendIndices(count);
    for (uint32_t i = 1; i + 1 < n; ++i) {
        *out++ = base;
        *out++ = base + 2 * i;
        *out++ = base + 2 * (i + 1);
    }
    for (uint32_t i = 0; i < n; ++i) {
        uint32_t j = i + 1 == n ? 0 : i + 1;
        uint32_t in0 = base + 2 * i, out0 = in0 + 1, in1 = base + 2 * j, out1 = in1 + 1;
        *out++ = in0, *out++ = out0, *out++ = out1, *out++ = in0, *out++ = out1, *out++ = in1;
    }
    command.indexCount += static_cast<uint32_t>(count);
}

// Each point becomes four vertices across the line: clear, solid, solid, clear. Neighbouring
// points are joined by three bands, the middle one solid and the outer two fading.
void DrawList::Stroke(std::span<const glm::vec2> points, float thickness, Color color,
                      bool closed) {
    size_t n = points.size();
    if (n < 2 || color.a == 0 || thickness <= 0.0f || ClippedAway()) return;
    // Two points have no loop to close; closing them would draw the same segment there and back.
    if (closed && n < 3) closed = false;
    // Hairlines keep a one-pixel core and fade instead of thinning to nothing.
    if (thickness < 1.0f) {
        color = color.Faded(thickness);
        thickness = 1.0f;
    }
    // Thickness 5 gives core 2 and outer 3, so the fade is halfway at 2.5, the true edge. At
    // thickness 1 the core is 0 and the line is all fringe.
    float core = (thickness - 1.0f) * 0.5f;  // full colour out to here, then the fringe
    float outer = core + 2.0f * FRINGE;
    size_t segments = closed ? n : n - 1;
    normals.resize(segments);
    for (size_t i = 0; i < segments; ++i) {
        glm::vec2 d = points[(i + 1) % n] - points[i];
        normals[i] = Perp(d) / std::max(glm::length(d), 1e-6f);
    }
    auto base = static_cast<uint32_t>(vertices.size());
    Vertex* v = AppendVertices(4 * n);
    const Color clear = Transparent(color);
    // The ends of an open line use their only segment's normal, so they are cut square at the end
    // point, without a cap or a fringe across the end.
    for (size_t i = 0; i < n; ++i) {
        glm::vec2 m;
        if (closed)
            m = Miter(normals[(i + n - 1) % n], normals[i]);
        else if (i == 0)
            m = normals[0];
        else if (i == n - 1)
            m = normals[segments - 1];
        else
            m = Miter(normals[i - 1], normals[i]);
        *v++ = {points[i] + m * outer, clear, {}};
        *v++ = {points[i] + m * core, color, {}};
        *v++ = {points[i] - m * core, color, {}};
        *v++ = {points[i] - m * outer, clear, {}};
    }
    DrawCommand& command = CommandFor(0);
    const size_t count = 18 * segments;
    uint32_t* out = AppendIndices(count);
    for (uint32_t s = 0; s < segments; ++s) {
        uint32_t a = base + 4 * s;
        // The wrap to point 0 happens only on a closed line; an open one has n - 1 segments, so s
        // + 1 stops at the last point.
        uint32_t b = base + 4 * (s + 1 == n ? 0 : s + 1);
        for (uint32_t k = 0; k < 3; ++k) {
            *out++ = a + k, *out++ = a + k + 1, *out++ = b + k + 1;
            *out++ = a + k, *out++ = b + k + 1, *out++ = b + k;
        }
    }
    command.indexCount += static_cast<uint32_t>(count);
}

namespace {
glm::vec2 CirclePoint(size_t i, size_t n) {
    float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
    return {std::cos(a), std::sin(a)};
}
}  // namespace

// A result from the scratch buffer is overwritten by the next oversized request, so callers use
// the points at once.
std::span<const glm::vec2> DrawList::UnitCircle(int segments) {
    auto n = static_cast<size_t>(segments);
    // Every radius asks for at most MAX_SEGMENTS; a caller's larger count is not kept.
    if (segments > MAX_SEGMENTS) {
        scratchCircle.resize(n);
        for (size_t i = 0; i < n; ++i) scratchCircle[i] = CirclePoint(i, n);
        return scratchCircle;
    }
    // The table is indexed by the segment count itself: 23 segments need slot 23, hence n + 1
    // slots. Counts not yet asked for stay empty. Growing comes before the reference is taken, as
    // it may move the entries.
    if (n >= circles.size()) circles.resize(n + 1);
    std::vector<glm::vec2>& circle = circles[n];
    if (circle.empty()) {
        circle.resize(n);
        for (size_t i = 0; i < n; ++i) circle[i] = CirclePoint(i, n);
    }
    return circle;
}

// Fewer than 3 segments, such as the default 0, means a count chosen from the larger radius.
// Points are scaled before they are turned, so the radii run along the ellipse's own axes, and
// with positive radii the path has positive area.
void DrawList::EllipsePath(glm::vec2 center, glm::vec2 radii, float rotation, int segments) {
    int n = segments > 2 ? segments : SegmentsFor(std::max(radii.x, radii.y));
    float c = std::cos(rotation), s = std::sin(rotation);
    std::span<const glm::vec2> circle = UnitCircle(n);
    path.resize(circle.size());
    for (size_t i = 0; i < circle.size(); ++i) {
        glm::vec2 p = circle[i] * radii;
        path[i] = center + glm::vec2{p.x * c - p.y * s, p.x * s + p.y * c};
    }
}

// Has no fringe, unlike the outlined shapes, so an edge at a fractional position is not softened
// here.
void DrawList::AddRect(RectF r, Color color) {
    if (r.w <= 0 || r.h <= 0 || color.a == 0) return;
    const Vertex vs[] = {{{r.x, r.y}, color, {}},
                         {{r.x + r.w, r.y}, color, {}},
                         {{r.x + r.w, r.y + r.h}, color, {}},
                         {{r.x, r.y + r.h}, color, {}}};
    const uint32_t is[] = {0, 1, 2, 0, 2, 3};
    AddTriangles(vs, is);
}

void DrawList::AddGradientRect(RectF r, Color top, Color bottom) {
    if (r.w <= 0 || r.h <= 0 || (top.a == 0 && bottom.a == 0)) return;
    const Vertex vs[] = {{{r.x, r.y}, top, {}},
                         {{r.x + r.w, r.y}, top, {}},
                         {{r.x + r.w, r.y + r.h}, bottom, {}},
                         {{r.x, r.y + r.h}, bottom, {}}};
    const uint32_t is[] = {0, 1, 2, 0, 2, 3};
    AddTriangles(vs, is);
}

namespace {
// Writes the outline clockwise on screen, starting at the top of the right upper corner. The sides
// of `r` must not be negative, since std::clamp needs its lower bound at or below the upper. A
// radius of half a side makes neighbouring arcs share a point, which is why callers run Dedupe
// afterwards.
void RoundedPath(std::vector<glm::vec2>& out, RectF r, float radius) {
    out.clear();
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    if (radius < 0.5f) {
        out.insert(out.end(),
                   {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}});
        return;
    }
    // Radius 30 has 23 segments to the circle, so 5 per corner; both ends of each arc are
    // included, making 24 points.
    int perCorner = std::max(2, DrawList::SegmentsFor(radius) / 4);
    const glm::vec2 centers[4] = {{r.x + r.w - radius, r.y + radius},
                                  {r.x + r.w - radius, r.y + r.h - radius},
                                  {r.x + radius, r.y + r.h - radius},
                                  {r.x + radius, r.y + radius}};
    constexpr float QUARTER = std::numbers::pi_v<float> * 0.5f;
    for (int corner = 0; corner < 4; ++corner) {
        float start = -QUARTER + QUARTER * static_cast<float>(corner);
        for (int i = 0; i <= perCorner; ++i) {
            float a = start + QUARTER * static_cast<float>(i) / static_cast<float>(perCorner);
            out.push_back(centers[corner] + radius * glm::vec2{std::cos(a), std::sin(a)});
        }
    }
}
}  // namespace

void DrawList::AddRoundedRect(RectF r, float radius, Color color) {
    if (r.w <= 0 || r.h <= 0) return;
    RoundedPath(path, r, radius);
    Dedupe(path, true);
    FillConvex(path, color);
}

void DrawList::AddRoundedRectOutline(RectF r, float radius, float thickness, Color color) {
    if (r.w <= 0 || r.h <= 0 || thickness <= 0) return;
    // The outline stays inside the rectangle, so a panel's bounds are its outline's bounds.
    float half = std::min(thickness, std::min(r.w, r.h)) * 0.5f;
    // The stroke is centred on its path, so the path moves in by half the thickness and its radius
    // shrinks as much. A 100 by 40 panel with radius 10 and thickness 4 is traced as 96 by 36 with
    // radius 8, which puts the outer edge back at radius 10.
    RectF inset{r.x + half, r.y + half, r.w - 2 * half, r.h - 2 * half};
    RoundedPath(path, inset, radius - half);
    Dedupe(path, true);
    Stroke(path, thickness, color, true);
}

void DrawList::AddCircle(glm::vec2 center, float radius, Color color, int segments) {
    AddEllipse(center, {radius, radius}, 0.0f, color, segments);
}

void DrawList::AddEllipse(glm::vec2 center, glm::vec2 radii, float rotation, Color color,
                          int segments) {
    if (radii.x <= 0 || radii.y <= 0) return;
    EllipsePath(center, radii, rotation, segments);
    FillConvex(path, color);
}

void DrawList::AddRing(glm::vec2 center, float radius, float thickness, Color color, int segments) {
    AddEllipseRing(center, {radius, radius}, 0.0f, thickness, color, segments);
}

void DrawList::AddEllipseRing(glm::vec2 center, glm::vec2 radii, float rotation, float thickness,
                              Color color, int segments) {
    if (radii.x <= 0 || radii.y <= 0) return;
    // The outer edge is longer than the centre line, so the thickness counts towards the segments:
    // radius 10 with thickness 20 takes 23 instead of 13.
    EllipsePath(center, radii, rotation,
                segments > 2 ? segments : SegmentsFor(std::max(radii.x, radii.y) + thickness));
    Stroke(path, thickness, color, true);
}

void DrawList::AddShadedEllipse(glm::vec2 center, glm::vec2 radii, float rotation, Color inner,
                                Color outer, glm::vec2 focus, int segments) {
    if (radii.x <= 0 || radii.y <= 0 || ClippedAway()) return;
    EllipsePath(center, radii, rotation, segments);
    size_t n = path.size();
    float c = std::cos(rotation), s = std::sin(rotation);
    // The focus is scaled and turned like the rim points: {-0.3, -0.4} with radii {100, 50} and no
    // rotation lies 30 left of and 20 above the centre. It should stay well within length 1, or
    // the fan's hub leaves the shape and its triangles overlap.
    glm::vec2 f = focus * radii;
    glm::vec2 focusPoint = center + glm::vec2{f.x * c - f.y * s, f.x * s + f.y * c};
    // A fan from the focus, then the usual fringe around the rim.
    auto base = static_cast<uint32_t>(vertices.size());
    Vertex* v = AppendVertices(1 + 2 * n);
    *v++ = {focusPoint, inner, {}};
    normals.resize(n);
    for (size_t i = 0; i < n; ++i) {
        glm::vec2 d = path[i + 1 == n ? 0 : i + 1] - path[i];
        normals[i] =
            Perp(d) / std::max(glm::length(d), 1e-6f);  // outward: the path winds positively
    }
    const Color clear = Transparent(outer);
    for (size_t i = 0, prev = n - 1; i < n; prev = i++) {
        glm::vec2 m = Miter(normals[prev], normals[i]) * FRINGE;
        *v++ = {path[i] - m, outer, {}};
        *v++ = {path[i] + m, clear, {}};
    }
    DrawCommand& command = CommandFor(0);
    // One fan triangle and two fringe triangles per edge. The hub is vertex base, so the rim pairs
    // start at base + 1.
    const size_t count = 9 * n;
    uint32_t* out = AppendIndices(count);
    for (uint32_t i = 0; i < n; ++i) {
        uint32_t j = i + 1 == n ? 0 : i + 1;
        uint32_t in0 = base + 1 + 2 * i, out0 = in0 + 1, in1 = base + 1 + 2 * j, out1 = in1 + 1;
        *out++ = base, *out++ = in0, *out++ = in1;
        *out++ = in0, *out++ = out0, *out++ = out1;
        *out++ = in0, *out++ = out1, *out++ = in1;
    }
    command.indexCount += static_cast<uint32_t>(count);
}

void DrawList::AddConvexPolygon(std::span<const glm::vec2> points, Color color) {
    path.assign(points.begin(), points.end());
    Dedupe(path, true);
    FillConvex(path, color);
}

// The points are copied because Dedupe edits them in place. If all of them coincide, one is left
// and Stroke draws nothing, so a line from a point to itself leaves no dot.
void DrawList::AddPolyline(std::span<const glm::vec2> points, float thickness, Color color,
                           bool closed) {
    path.assign(points.begin(), points.end());
    Dedupe(path, closed);
    Stroke(path, thickness, color, closed);
}

void DrawList::AddLine(glm::vec2 a, glm::vec2 b, float thickness, Color color) {
    const glm::vec2 points[] = {a, b};
    AddPolyline(points, thickness, color, false);
}

// The sides of `uv` are not checked, so a negative one mirrors the image: x = 1 with w = -1 runs
// from the right edge to the left. A texture unlike that of the last command starts a new one.
void DrawList::AddImage(TextureId texture, RectF r, RectF uv, Color tint) {
    if (r.w <= 0 || r.h <= 0 || tint.a == 0) return;
    const Vertex vs[] = {{{r.x, r.y}, tint, {uv.x, uv.y}},
                         {{r.x + r.w, r.y}, tint, {uv.x + uv.w, uv.y}},
                         {{r.x + r.w, r.y + r.h}, tint, {uv.x + uv.w, uv.y + uv.h}},
                         {{r.x, r.y + r.h}, tint, {uv.x, uv.y + uv.h}}};
    const uint32_t is[] = {0, 1, 2, 0, 2, 3};
    AddTriangles(vs, is, texture);
}

}  // namespace klonky
