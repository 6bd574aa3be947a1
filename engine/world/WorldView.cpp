/*
 * Carries world points into view space and on to output pixels, with y growing downwards on
 * screen. The constructor works out the rotation matrix and the scale once, and later calls reuse
 * them. Points at or behind the near plane are dealt with before the divide by depth: Project
 * gives nothing, BoxOffScreen answers false and ProjectPolygon cuts the edge there. ProjectPolygon
 * writes to clipScratch although it is const, so one view must not run it on two threads at once.
 */
#include "engine/world/WorldView.h"

#include <algorithm>
#include <cmath>

namespace klonky {

// The clamp keeps the tangent finite and above zero, and a size below 1 becomes 1. At 90 degrees
// and 1280x720, focal is 1 and screenScale is 360.
WorldView::WorldView(glm::vec3 p, glm::quat r, float fov, float n, float f, glm::ivec2 size)
    : position(p),
      rotation(glm::normalize(r)),
      toView(glm::mat3_cast(glm::inverse(glm::normalize(r)))),
      focal(1.0f / std::tan(glm::radians(std::clamp(fov, 1.0f, 179.0f)) * 0.5f)),
      nearClip(n),
      farClip(f),
      output(glm::max(size, glm::ivec2(1))),
      screenHalf(glm::vec2(output) * 0.5f),
      screenScale(focal * screenHalf.y) {}

std::optional<WorldView::Point> WorldView::Project(glm::vec3 world) const {
    glm::vec3 v = ToView(world);
    if (v.z <= nearClip) return std::nullopt;
    return Point{ViewToScreen(v), v.z};
}

float WorldView::PixelsPerUnit(float depth) const {
    return screenScale / std::max(depth, nearClip);
}

bool WorldView::BoxOffScreen(const glm::mat4& toWorld, glm::vec3 lo, glm::vec3 hi,
                             float margin) const {
    // In front of the camera a convex box projects inside the hull of its projected corners.
    glm::vec2 screen[8];
    for (int i = 0; i < 8; ++i) {
        glm::vec3 local{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
        glm::vec3 v = ToView(glm::vec3(toWorld * glm::vec4(local, 1.0f)));
        if (v.z <= nearClip) return false;
        screen[i] = ViewToScreen(v);
    }
    return PointsOffScreen(screen, margin);
}

bool WorldView::PointsOffScreen(std::span<const glm::vec2> screen, float margin) const {
    if (screen.empty()) return true;
    glm::vec2 lo = screen[0], hi = screen[0];
    for (glm::vec2 p : screen) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    glm::vec2 size(output);
    return hi.x < -margin || hi.y < -margin || lo.x > size.x + margin || lo.y > size.y + margin;
}

void WorldView::ProjectPolygon(std::span<const glm::vec3> world,
                               std::vector<glm::vec2>& out) const {
    out.clear();
    clipScratch.clear();
    size_t n = world.size();
    if (n == 0) return;
    // Each corner goes to view space once; an edge reuses its neighbour's.
    glm::vec3 first = ToView(world[0]);
    glm::vec3 a = first;
    for (size_t i = 0; i < n; ++i) {
        glm::vec3 b = i + 1 < n ? ToView(world[i + 1]) : first;
        bool aIn = a.z > nearClip, bIn = b.z > nearClip;
        if (aIn) clipScratch.push_back(a);
        if (aIn != bIn) {
            // With nearClip 0.1, an edge from z -0.9 to z 1.1 is cut at t = 1.0 / 2.0 = 0.5.
            float t = (nearClip - a.z) / (b.z - a.z);
            glm::vec3 c = a + (b - a) * t;
            // Nudged past the plane so rounding cannot leave it behind.
            c.z = nearClip * 1.0001f;
            clipScratch.push_back(c);
        }
        a = b;
    }
    if (clipScratch.size() < 3) return;
    for (const glm::vec3& v : clipScratch) out.push_back(ViewToScreen(v));
}

}  // namespace klonky
