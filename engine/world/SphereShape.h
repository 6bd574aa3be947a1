#pragma once
// A ball: a softly shaded circle lit from the upper left, with a highlight and an outline.
#include "engine/world/WorldShape.h"

namespace klonky {

class SphereShape : public Shape<SphereShape> {
  public:
    float Radius = 0.5f;
    glm::vec3 Offset{0.0f};
    bool Outline = true;
    bool Highlight = true;

    void DrawWorld(const WorldView& view, DrawList& list) override;
    float SortDepth(const WorldView& view) const override;
};

}  // namespace klonky
