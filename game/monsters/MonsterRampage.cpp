// The rampage meter: filled by the damage the player's monster takes, kept per species in the
// store, spent one rampage at a time, and shown as a red glow while full.
#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/store/Store.h"
#include "game/monsters/Monster.h"
#include "game/monsters/Saturating.h"

namespace klonky {

float Monster::RampageCapacity() const {
    // Kept unrounded: a limit of 1.5 with 75 maximum health gives 112.5, which RampageLimit cuts
    // to 112.
    return rampageLimit * static_cast<float>(MaxHealth());
}

int Monster::RampageLimit() const {
    return SaturatingTruncate(RampageCapacity());
}

float Monster::RampagePerc() const {
    int limit = RampageLimit();
    if (limit <= 0) return 0.0f;
    // The meter can hold more than one rampage, so the fraction is capped at 1.
    return std::min(static_cast<float>(rampageValue) / static_cast<float>(limit), 1.0f);
}

bool Monster::HasDoubleRampage() const {
    return static_cast<float>(rampageValue) >=
           (rampageLimit + rampageLimit) * static_cast<float>(MaxHealth());
}

float Monster::PrefabRampagePerc() const {
    int limit = RampageLimit();
    if (isEnemy || limit <= 0) return 0.0f;
    // Reads the store, not rampageValue, so it also answers for an instance whose own meter was
    // never loaded.
    auto stored = static_cast<float>(Store::Instance().GetInt(keys->rampage, 0));
    return std::min(stored / static_cast<float>(limit), 1.0f);
}

void Monster::StoreRampage() {
    if (!isEnemy) Store::Instance().SetInt(keys->rampage, rampageValue);
}

void Monster::FillRampage(int howManyTimes) {
    if (isEnemy) {
        rampageValue = 0;
        return;
    }
    // Replaces the meter instead of adding to it. Rounding up ensures that one fill of 112.5
    // reaches capacity, at 113.
    rampageValue =
        SaturatingTruncate(std::ceil(RampageCapacity() * static_cast<float>(howManyTimes)));
    StoreRampage();
}

void Monster::SpendRampage() {
    rampageValue = SaturatingSub(rampageValue, SaturatingTruncate(std::ceil(RampageCapacity())));
    // Hurt tops the meter up to the truncated 112 while the cost rounds up to 113, so a plain full
    // meter would end at -1.
    if (rampageValue < 1) rampageValue = 0;
    StoreRampage();
}

void Monster::StartRampageHit() {
    View().Play("Rampage Hit");
    View().SetFlag("RampageHit", true);
}

void Monster::EndRampageHit() {
    View().SetFlag("RampageHit", false);
}

void Monster::UpdateGlow() {
    constexpr Color RED{255, 0, 0, 255};
    if (!isEnemy && View().HasMaterial() && RampagePerc() >= 1.0f) {
        glowOn = true;
        // glowT runs from 0 to 2: up to 1 the colour moves towards red, then back, so 1.5 is
        // halfway again.
        glowT += RAMPAGE_GLOW_RATE * Time::DeltaTime();
        if (glowT < 1.0f)
            View().SetMaterialColor(Color::Lerp(startColor, RED, glowT));
        else if (glowT < 2.0f)
            View().SetMaterialColor(Color::Lerp(startColor, RED, 2.0f - glowT));
        else
            glowT = 0.0f;
    } else if (glowOn) {
        // Runs once when the glow ends, restoring the colour the fade started from.
        glowOn = false;
        View().SetMaterialColor(startColor);
        glowT = 0.0f;
    }
}

}  // namespace klonky
