#pragma once
// A map flag: a pole on a little base with a pennant waving in the wind, a star on the cloth.
#include "engine/world/WorldShape.h"

namespace klonky {

class FlagModel : public Shape<FlagModel> {
  public:
    Color ClothColor = Color::Rgb(0xf2584a);
    Color StarColor{255, 255, 255, 255};
    bool ShowStar = true;
    float Height = 2.2f;  // world units at scale 1
    float WaveSpeed = 4.0f;

    void DrawWorld(const WorldView& view, DrawList& list) override;
};

}  // namespace klonky
