#pragma once
// A building a rampage can knock down: after fallTime it kicks up its dust and sinks into
// the street, jittering sideways, for 2.4 seconds.
#include "engine/core/Component.h"

namespace klonky {

class FallBuilding : public Behaviour<FallBuilding> {
  public:
    static constexpr float SINK_SPEED = 3.5f;      // units a second
    static constexpr float FALL_CLOCK_END = 1.2f;  // the clock runs at half speed: 2.4 s

    Routine Fall();
    bool Falling() const { return falling; }

    float fallTime = 0.0f;

  private:
    bool falling = false;
};

}  // namespace klonky
