#pragma once
// The sky behind the world: a screen-filling gradient with a few soft clouds drifting by.
#include "engine/world/WorldShape.h"

namespace klonky {

class SkyGradient : public Shape<SkyGradient> {
  public:
    Color Top = Color::Rgb(0x4fb4ff);
    Color Horizon = Color::Rgb(0xd6f0ff);
    bool Clouds = true;
    float CloudSpeed = 6.0f;  // pixels a second at 960 rows

    int SortLayer() const override { return LAYER_SKY; }
    float SortDepth(const WorldView&) const override { return 0.0f; }
    void DrawWorld(const WorldView& view, DrawList& list) override;
};

}  // namespace klonky
