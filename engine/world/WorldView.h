#pragma once
// One frame's projection: world points to output pixels through a camera, with clipping at
// the near plane so that shapes reaching behind the camera (the ground) still draw.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <optional>
#include <span>
#include <vector>

namespace klonky {

class WorldView {
  public:
    WorldView(glm::vec3 position, glm::quat rotation, float fieldOfViewDegrees, float nearClip,
              float farClip, glm::ivec2 outputSize);

    struct Point {
        glm::vec2 screen;
        float depth;  // along the view direction
    };
    std::optional<Point> Project(glm::vec3 world) const;
    // Inline, as every vertex of the world goes through these each frame.
    glm::vec3 ToView(glm::vec3 world) const { return toView * (world - position); }
    glm::vec2 ViewToScreen(glm::vec3 v) const {
        float k = screenScale / v.z;
        return {screenHalf.x + v.x * k, screenHalf.y - v.y * k};
    }
    float Depth(glm::vec3 world) const { return ToView(world).z; }
    // How many pixels one world unit spans at this depth.
    float PixelsPerUnit(float depth) const;
    // A convex polygon clipped at the near plane and projected; empty when nothing is left.
    void ProjectPolygon(std::span<const glm::vec3> world, std::vector<glm::vec2>& out) const;
    bool Visible(float depth) const { return depth > nearClip && depth < farClip; }
    // True only when the local box under `toWorld`, grown by `marginPixels`, is certainly
    // outside the output: a box reaching behind the near plane never counts as off-screen.
    bool BoxOffScreen(const glm::mat4& toWorld, glm::vec3 localMin, glm::vec3 localMax,
                      float marginPixels) const;
    // Whether screen points, grown by `marginPixels`, all lie beyond one edge of the output.
    bool PointsOffScreen(std::span<const glm::vec2> screen, float marginPixels) const;

    glm::vec3 CameraPosition() const { return position; }
    glm::vec3 Forward() const { return rotation * glm::vec3(0, 0, 1); }
    glm::quat Rotation() const { return rotation; }
    glm::ivec2 OutputSize() const { return output; }
    float NearClip() const { return nearClip; }

    // What a view is made from: two views with equal ones project every point alike.
    struct Projection {
        glm::vec3 position;
        glm::quat rotation;
        float focal, nearClip, farClip;
        glm::ivec2 output;
        bool operator==(const Projection&) const = default;
    };
    Projection Made() const { return {position, rotation, focal, nearClip, farClip, output}; }

  private:
    glm::vec3 position;
    glm::quat rotation;
    glm::mat3 toView;  // the inverse rotation, as a matrix: cheaper per point than a quaternion
    float focal;       // 1 / tan(fov / 2)
    float nearClip;
    float farClip;
    glm::ivec2 output;
    glm::vec2 screenHalf;  // the output's centre in pixels
    float screenScale;     // pixels per unit of x / z
    mutable std::vector<glm::vec3> clipScratch;
};

}  // namespace klonky
