/*
 * Scales the object along a cosine, from the scale saved in OnEnable up to 1 + amplitude times it
 * and back, once per period; OnDisable restores the saved scale.
 */
#include "engine/ui/Pulse.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace klonky {

void Pulse::OnEnable() {
    baseScale = transform().LocalScale();
    time = 0.0f;
}

void Pulse::OnDisable() {
    transform().SetLocalScale(baseScale);
}

void Pulse::Update() {
    time += Time::DeltaTime();
    // A period of 0 or less holds the base scale. Otherwise the swell starts at 0, so enabling
    // causes no jump, and peaks at half a period.
    float phase = period > 0 ? time / period : 0.0f;
    float swell = 0.5f - 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * phase);
    transform().SetLocalScale(baseScale * (1.0f + amplitude * swell));
}

}  // namespace klonky
