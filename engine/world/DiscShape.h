#pragma once
// A flat disc lying on its object's x-z plane: shadows under monsters, round platforms,
// puddles. Sorted with the things on the ground, before anything standing on it.
#include "engine/world/WorldShape.h"

namespace klonky {

class DiscShape : public Shape<DiscShape> {
  public:
    glm::vec2 Radii{0.5f, 0.5f};  // x and z
    bool Outline = false;
    bool OnGround = true;  // false: sorts by depth like any standing shape

    int SortLayer() const override { return OnGround ? LAYER_ON_GROUND : LAYER_DEFAULT; }
    void DrawWorld(const WorldView& view, DrawList& list) override;
};

}  // namespace klonky
