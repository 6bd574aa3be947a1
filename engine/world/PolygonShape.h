#pragma once
// A flat convex polygon in its object's space (signs, ramps, effect shapes), shaded by which
// way it faces, seen from both sides.
#include <vector>

#include "engine/world/WorldShape.h"

namespace klonky {

class PolygonShape : public Shape<PolygonShape> {
  public:
    std::vector<glm::vec3> Points;  // local, convex, in one plane
    bool Outline = true;
    bool Shaded = true;

    void DrawWorld(const WorldView& view, DrawList& list) override;
    float SortDepth(const WorldView& view) const override;
};

}  // namespace klonky
