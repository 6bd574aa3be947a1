/*
 * Animates the experience bar towards a total that is stored before the bar moves. AddXP first
 * fills it for the levels gained, offering a claim, then up to the new fraction; ClaimClicked
 * empties it again.
 */
#include "game/progression/PlayerLevelBar.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/persistence/SaveData.h"

namespace klonky {

const FieldList<PlayerLevelBar>& PlayerLevelBar::Fields() {
    static const FieldList<PlayerLevelBar> fields{};
    return fields;
}

float PlayerLevelBar::LevelFraction() {
    return float(SaveData::PlayerXP()) / float(SaveData::NextLevelXP());
}

void PlayerLevelBar::OnEnable() {
    fill = LevelFraction();
    claimWarning = false;
    secondClaim = false;
}

Routine PlayerLevelBar::AddXP(int amount) {
    AddingXP = true;
    claimPressable = false;
    fill = LevelFraction();
    // Read before the experience is stored, since storing it can raise the player's level; the gap
    // between the two is what the first loop plays out.
    int level = SaveData::PlayerLevel();
    SaveData::SetPlayerXP(SaveData::PlayerXP() + amount);
    while (level < SaveData::PlayerLevel()) {
        fill += FILL_RATE * Time::DeltaTime();
        if (fill >= 1.0f) {
            ++level;
            fill = 1.0f;
            claimPressable = true;
            claimWarning = true;
            secondClaim = true;
            continueShown = false;
        }
        // Hands control back each frame, so the fill moves with real time and a claim can be
        // clicked in between.
        co_await NextFrame();
    }
    // A level-up leaves the bar full: it is emptied by the claim, not here.
    const float target = LevelFraction();
    while (fill < target) {
        fill = std::min(target, fill + FILL_RATE * Time::DeltaTime());
        co_await NextFrame();
    }
    AddingXP = false;
}

void PlayerLevelBar::ClaimClicked() {
    claimPressable = false;
    // The box is optional; without one the claim still clears the bar and brings back the continue
    // button.
    if (OpenBox) OpenBox();
    claimWarning = false;
    secondClaim = false;
    continueShown = true;
    fill = 0.0f;
}

}  // namespace klonky
