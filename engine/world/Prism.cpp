/*
 * Draws upright convex solids: a footprint in local x and z is raised between two heights, and the
 * faces turned to the camera are filled. RoundedFootprint makes such outlines, and ConvexHull
 * finds the silhouette that DrawPrism strokes last, over the fills. The visible faces of a convex
 * solid do not cover one another, so they need no depth sorting. Working vectors are kept per
 * thread and overwritten by the next call.
 */
#include "engine/world/Prism.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "engine/world/Shading.h"

namespace klonky {

void RoundedFootprint(glm::vec2 half, float radius, int segs, std::vector<glm::vec2>& out,
                      std::vector<int>* flat) {
    out.clear();
    if (flat) flat->clear();
    // A radius cannot pass the shorter half side: half (1, 2) with radius 3 becomes 1, which
    // rounds the short ends fully.
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    if (radius <= 1e-4f || segs < 1) {
        out = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
        if (flat) *flat = {0, 1, 2, 3};
        return;
    }
    const glm::vec2 centers[4] = {{half.x - radius, -half.y + radius},
                                  {half.x - radius, half.y - radius},
                                  {-half.x + radius, half.y - radius},
                                  {-half.x + radius, -half.y + radius}};
    constexpr float QUARTER = std::numbers::pi_v<float> * 0.5f;
    for (int c = 0; c < 4; ++c) {
        // Corners follow the same turning direction as their arcs, starting at +x, -z, so the
        // points form one loop without crossings.
        float start = -QUARTER + QUARTER * static_cast<float>(c);
        for (int i = 0; i <= segs; ++i) {
            float a = start + QUARTER * static_cast<float>(i) / static_cast<float>(segs);
            out.push_back(centers[c] + radius * glm::vec2(std::cos(a), std::sin(a)));
        }
        // The last point of an arc starts the straight edge to the next corner. With segs 4 these
        // are 4, 9, 14 and 19, the last one wrapping round to point 0.
        if (flat) flat->push_back(c * (segs + 1) + segs);
    }
}

void FillQuad(DrawList& list, const std::array<glm::vec2, 4>& q, Color color) {
    const Vertex vs[] = {
        {q[0], color, {}}, {q[1], color, {}}, {q[2], color, {}}, {q[3], color, {}}};
    const uint32_t is[] = {0, 1, 2, 0, 2, 3};
    list.AddTriangles(vs, is);
}

void ConvexHull(std::vector<glm::vec2>& p) {
    if (p.size() < 3) return;
    // Sorting by x, then y, lets one sweep build the chain on one side of the hull and a sweep
    // back build the other.
    std::sort(p.begin(), p.end(),
              [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    auto cross = [](glm::vec2 o, glm::vec2 a, glm::vec2 b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    // Kept between calls: silhouettes are traced for every prism of every frame.
    thread_local std::vector<glm::vec2> hull;
    // The two sweeps add at most 2n - 1 points, so the writes below stay in range.
    hull.resize(2 * p.size());
    size_t k = 0;
    // A point is popped unless it makes a strict left turn, which also drops duplicates and points
    // along a straight edge.
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
        hull[k++] = p[i];
    }
    // The bound t protects the finished first chain from being popped by the second.
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], p[i - 1]) <= 0) --k;
        hull[k++] = p[i - 1];
    }
    // The second sweep ends on the starting point again, so that repeat is left off.
    p.assign(hull.begin(), hull.begin() + static_cast<std::ptrdiff_t>(k - 1));
}

namespace {

// Reused from prism to prism: a city frame draws hundreds of them.
struct PrismScratch {
    std::vector<glm::vec3> bottom, top;
    std::vector<glm::vec2> screen, silhouette;
};

}  // namespace

void DrawPrism(const WorldView& view, DrawList& list, const glm::mat4& toWorld,
               std::span<const glm::vec2> fp, float y0, float y1, const PrismLook& look,
               std::vector<PrismFace>* visibleSides) {
    size_t n = fp.size();
    if (n < 3 || y1 <= y0) return;
    thread_local PrismScratch scratch;
    std::vector<glm::vec3>& bottom = scratch.bottom;
    std::vector<glm::vec3>& top = scratch.top;
    std::vector<glm::vec2>& screen = scratch.screen;
    std::vector<glm::vec2>& silhouette = scratch.silhouette;
    bottom.resize(n);
    top.resize(n);
    silhouette.clear();
    glm::vec3 centroid{0.0f};
    for (size_t i = 0; i < n; ++i) {
        bottom[i] = glm::vec3(toWorld * glm::vec4(fp[i].x, y0, fp[i].y, 1.0f));
        top[i] = glm::vec3(toWorld * glm::vec4(fp[i].x, y1, fp[i].y, 1.0f));
        centroid += bottom[i] + top[i];
    }
    // Side normals are pointed away from this centre, so the footprint may wind either way, but it
    // must be convex.
    centroid /= static_cast<float>(2 * n);
    glm::vec3 eye = view.CameraPosition();
    // The anti-aliased fringe reaches half a pixel past the edge.
    auto fill = [&](Color c) {
        if (screen.size() >= 3 && !view.PointsOffScreen(screen, 1.0f))
            list.AddConvexPolygon(screen, c);
    };
    for (size_t i = 0; i < n; ++i) {
        size_t j = (i + 1) % n;
        PrismFace face{static_cast<int>(i), {bottom[i], bottom[j], top[j], top[i]}, {}};
        glm::vec3 normal = glm::cross(bottom[j] - bottom[i], top[i] - bottom[i]);
        // Repeated footprint points make a side with no area and no direction; the face numbers of
        // the others still match their footprint edges.
        if (glm::length(normal) < 1e-8f) continue;
        normal = glm::normalize(normal);
        glm::vec3 middle = (bottom[i] + bottom[j] + top[i] + top[j]) * 0.25f;
        if (glm::dot(normal, middle - centroid) < 0.0f) normal = -normal;
        face.normal = normal;
        if (glm::dot(normal, eye - middle) <= 0.0f) continue;
        view.ProjectPolygon(face.corners, screen);
        fill(Shading::Lit(look.side, normal));
        // Sides facing the camera are added even if the fill was off screen. The list is appended
        // to, so a caller reusing it must clear it first.
        if (visibleSides) visibleSides->push_back(face);
    }
    glm::vec3 up = glm::normalize(glm::vec3(toWorld * glm::vec4(0, 1, 0, 0)));
    glm::vec3 topCenter = glm::vec3(toWorld * glm::vec4(0, y1, 0, 1));
    glm::vec3 bottomCenter = glm::vec3(toWorld * glm::vec4(0, y0, 0, 1));
    // With the eye level between top and bottom, neither cap faces it and neither is drawn.
    if (glm::dot(up, eye - topCenter) > 0.0f) {
        view.ProjectPolygon(top, screen);
        fill(Shading::Lit(look.top, up));
        // A thin rim where the top meets the sides reads as a bevel.
        if (look.outlineWidth > 0.0f && screen.size() >= 3)
            list.AddPolyline(screen, std::max(1.0f, look.outlineWidth * 0.45f),
                             look.outline.Faded(0.55f), true);
    } else if (glm::dot(-up, eye - bottomCenter) > 0.0f) {
        view.ProjectPolygon(bottom, screen);
        fill(Shading::Lit(look.side, -up));
    }
    if (look.outlineWidth <= 0.0f) return;
    for (size_t i = 0; i < n; ++i) {
        auto a = view.Project(bottom[i]);
        auto b = view.Project(top[i]);
        if (!a || !b) return;  // reaching behind the camera: no clean silhouette to trace
        silhouette.insert(silhouette.end(), {a->screen, b->screen});
    }
    // The outline of a convex solid on screen is the hull of its projected corners; this holds
    // because the loop above gave up if one was behind the camera.
    ConvexHull(silhouette);
    list.AddPolyline(silhouette, look.outlineWidth, look.outline, true);
}

}  // namespace klonky
