#pragma once
// An attention pulse: the object's scale swells and settles, again and again. Disabling the
// component (a tutorial that is done) puts the scale back as it was.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace klonky {

class Pulse : public Behaviour<Pulse> {
  public:
    Pulse() = default;
    Pulse(float amplitudeValue, float periodSeconds)
        : amplitude(amplitudeValue), period(periodSeconds) {}

    float Amplitude() const { return amplitude; }
    void SetAmplitude(float a) { amplitude = a; }
    float Period() const { return period; }
    void SetPeriod(float p) { period = p; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    float amplitude = 0.08f;  // fraction of the scale at the peak
    float period = 1.0f;      // seconds per beat
    float time = 0.0f;
    glm::vec3 baseScale{1.0f};
};

}  // namespace klonky
