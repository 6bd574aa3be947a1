#include "engine/world/WorldView.h"

#include <algorithm>
#include <cmath>

namespace klonky {

WorldView::WorldView(glm::vec3 p, glm::quat r, float fov, float n, float f, glm::ivec2 size)
    : position(p), rotation(glm::normalize(r)), inverse(glm::inverse(glm::normalize(r))),
      focal(1.0f / std::tan(glm::radians(std::clamp(fov, 1.0f, 179.0f)) * 0.5f)), nearClip(n), farClip(f),
      output(glm::max(size, glm::ivec2(1))) {}

glm::vec3 WorldView::ToView(glm::vec3 world) const { return inverse * (world - position); }

glm::vec2 WorldView::ViewToScreen(glm::vec3 v) const {
    float half = static_cast<float>(output.y) * 0.5f;
    float k = focal * half / v.z;
    return {static_cast<float>(output.x) * 0.5f + v.x * k, half - v.y * k};
}

std::optional<WorldView::Point> WorldView::Project(glm::vec3 world) const {
    glm::vec3 v = ToView(world);
    if (v.z <= nearClip) return std::nullopt;
    return Point{ViewToScreen(v), v.z};
}

float WorldView::PixelsPerUnit(float depth) const {
    return focal * static_cast<float>(output.y) * 0.5f / std::max(depth, nearClip);
}

void WorldView::ProjectPolygon(std::span<const glm::vec3> world, std::vector<glm::vec2>& out) const {
    out.clear();
    clipScratch.clear();
    size_t n = world.size();
    for (size_t i = 0; i < n; ++i) {
        glm::vec3 a = ToView(world[i]);
        glm::vec3 b = ToView(world[(i + 1) % n]);
        bool aIn = a.z > nearClip, bIn = b.z > nearClip;
        if (aIn) clipScratch.push_back(a);
        if (aIn != bIn) {
            float t = (nearClip - a.z) / (b.z - a.z);
            glm::vec3 c = a + (b - a) * t;
            c.z = nearClip * 1.0001f;
            clipScratch.push_back(c);
        }
    }
    if (clipScratch.size() < 3) return;
    for (const glm::vec3& v : clipScratch) out.push_back(ViewToScreen(v));
}

}  // namespace klonky
