#pragma once
// The full-screen transition: Cutoff 0 leaves the screen visible, 1 covers it completely,
// and in between a field of diamonds grows from the top-left corner to the bottom-right.
// It covers the whole window, bars included, and swallows taps while it covers anything.
#include "engine/ui/Graphic.h"

namespace klonky {

class FadeOverlay : public UiBehaviour<FadeOverlay, Graphic> {
  public:
    FadeOverlay();

    float Cutoff() const { return cutoff; }
    void SetCutoff(float value);

    void Draw(UiDrawContext& context, const UiNode& node) override;

  private:
    float cutoff = 0.0f;
};

}  // namespace klonky
