#pragma once
// One frame's projection: world points to output pixels through a camera, with clipping at
// the near plane so that shapes reaching behind the camera (the ground) still draw.
#include <optional>
#include <span>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace klonky {

class WorldView {
public:
    WorldView(glm::vec3 position, glm::quat rotation, float fieldOfViewDegrees, float nearClip, float farClip,
              glm::ivec2 outputSize);

    struct Point {
        glm::vec2 screen;
        float depth;  // along the view direction
    };
    std::optional<Point> Project(glm::vec3 world) const;
    glm::vec3 ToView(glm::vec3 world) const;
    glm::vec2 ViewToScreen(glm::vec3 view) const;
    float Depth(glm::vec3 world) const { return ToView(world).z; }
    // How many pixels one world unit spans at this depth.
    float PixelsPerUnit(float depth) const;
    // A convex polygon clipped at the near plane and projected; empty when nothing is left.
    void ProjectPolygon(std::span<const glm::vec3> world, std::vector<glm::vec2>& out) const;
    bool Visible(float depth) const { return depth > nearClip && depth < farClip; }

    glm::vec3 CameraPosition() const { return position; }
    glm::vec3 Forward() const { return rotation * glm::vec3(0, 0, 1); }
    glm::quat Rotation() const { return rotation; }
    glm::ivec2 OutputSize() const { return output; }
    float NearClip() const { return nearClip; }

private:
    glm::vec3 position;
    glm::quat rotation;
    glm::quat inverse;
    float focal;  // 1 / tan(fov / 2)
    float nearClip;
    float farClip;
    glm::ivec2 output;
    mutable std::vector<glm::vec3> clipScratch;
};

}  // namespace klonky
