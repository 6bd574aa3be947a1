#pragma once
// The rampage backdrop: a screen-filling burst in the rampaging monster's colours (a
// gradient with rays turning slowly round a bright core) drawn behind the monsters while the
// city is hidden.
#include "engine/world/WorldShape.h"

namespace klonky {

struct BackdropPicture {
    Color Top, Bottom, Rays;
};

class RampageBackdrop : public Shape<RampageBackdrop> {
  public:
    static constexpr int RAYS = 14;

    BackdropPicture Picture{Color::Rgb(0xff5a5a), Color::Rgb(0x8a0f2b), Color::Rgb(0xffc36b)};

    int SortLayer() const override { return LAYER_SKY + 1; }
    float SortDepth(const WorldView&) const override { return 0.0f; }
    void DrawWorld(const WorldView& view, DrawList& list) override;

  private:
    static float Now();
};

}  // namespace klonky
