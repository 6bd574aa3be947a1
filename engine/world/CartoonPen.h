#pragma once
// Drawing in a model's own 2D frame (x forward, y up, one unit = the model's height) onto the
// screen: mirrored to face its way, leaning, squashed and stretched. Parts are drawn as soft
// shaded blobs with bold outlines, coloured through the model's material.
#include <span>

#include "engine/render/DrawList.h"
#include "engine/world/Material.h"

namespace klonky {

class CartoonPen {
  public:
    CartoonPen(DrawList& list, glm::vec2 origin, float unit, float mirror);

    // Rotation about the feet (leaning forward), stretch and a sideways jitter.
    void SetPose(float tilt, float stretchX, float stretchY, float shake);
    void SetMaterial(const Material* material) { materialOf = material; }

    glm::vec2 P(glm::vec2 local) const;
    float Unit() const { return unit; }
    float OutlineWidth() const;
    // A local angle (radians, counter-clockwise) as the screen angle DrawList expects.
    float ScreenAngle(float local) const;
    // Colours of the body go through the material (tint, glow); the ink does not.
    Color Paint(Color c) const { return materialOf ? materialOf->Apply(c) : c; }
    Color Ink() const;

    // The outline ring of a part, drawn first so neighbours merge into one silhouette.
    void OutlineBlob(glm::vec2 center, glm::vec2 radii, float angle = 0.0f, float grow = 1.0f);
    // The fill of a part, shaded from the upper left.
    void FillBlob(glm::vec2 center, glm::vec2 radii, float angle, Color color);
    void Blob(glm::vec2 center, glm::vec2 radii, float angle, Color color) {
        OutlineBlob(center, radii, angle);
        FillBlob(center, radii, angle, color);
    }
    void FlatEllipse(glm::vec2 center, glm::vec2 radii, float angle, Color color);
    void Polygon(std::span<const glm::vec2> local, Color color, bool outline = true);
    void Line(std::span<const glm::vec2> local, float width, Color color);
    DrawList& List() { return list; }

  private:
    DrawList& list;
    glm::vec2 origin;
    float unit;
    float mirror;
    float tilt = 0.0f, cosT = 1.0f, sinT = 0.0f;
    glm::vec2 stretch{1.0f};
    float shake = 0.0f;
    const Material* materialOf = nullptr;
};

}  // namespace klonky
