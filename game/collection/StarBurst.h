#pragma once
// The golden rays behind a monster that levels up: they grow from nothing and keep turning.
#include <vector>

#include "engine/ui/Graphic.h"

namespace klonky {

class StarBurst : public UiBehaviour<StarBurst, Graphic> {
  public:
    static constexpr int RAYS = 12;
    // Turning speed, degrees a second.
    static constexpr float TURN_RATE = 90.0f;

    // Times the box's half height the rays reach.
    float Scale = 0;
    float AngleDegrees = 0;

    void Draw(UiDrawContext& context, const UiNode& node) override;

  private:
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
};

}  // namespace klonky
