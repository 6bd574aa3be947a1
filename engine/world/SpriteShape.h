#pragma once
// A billboard: a texture facing the camera, Size world units wide and high, standing on its
// pivot. The material's texture offset scrolls the picture (wrapping), its tint colours it.
#include "engine/world/WorldShape.h"

namespace klonky {

class SpriteShape : public Shape<SpriteShape> {
  public:
    glm::vec2 Size{1.0f, 1.0f};
    glm::vec2 Pivot{0.5f, 0.0f};  // 0,0 bottom left; 0.5,0 stands on its base

    void DrawWorld(const WorldView& view, DrawList& list) override;
};

}  // namespace klonky
