#pragma once
// The rampage's shock wave: when shown, a ring of dust rolls out along the street from where
// the monsters meet, fading as it grows, then hides itself.
#include "engine/world/WorldShape.h"

namespace klonky {

class Shockwave : public Shape<Shockwave> {
  public:
    static constexpr float DURATION = 0.9f;
    float MaxRadius = 12.0f;
    Color RingColor = Color::Rgb(0xfff3c4);

    int SortLayer() const override { return LAYER_ON_GROUND + 1; }
    void OnEnable() override { age = 0.0f; }
    void Update() override;
    void DrawWorld(const WorldView& view, DrawList& list) override;
    float Age() const { return age; }

  private:
    float age = 0.0f;
};

}  // namespace klonky
