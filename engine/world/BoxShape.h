#pragma once
// A box with rounded upright edges, centred on Offset in its object's space: crates,
// platforms, building parts. Coloured by its material; TopColor tints the lid.
#include <optional>

#include "engine/world/WorldShape.h"

namespace klonky {

class BoxShape : public Shape<BoxShape> {
  public:
    glm::vec3 Size{1.0f};
    glm::vec3 Offset{0.0f};
    float CornerRadius = 0.1f;  // world units, on the upright edges
    std::optional<Color> TopColor;
    bool Outline = true;

    void DrawWorld(const WorldView& view, DrawList& list) override;
    float SortDepth(const WorldView& view) const override;
};

}  // namespace klonky
