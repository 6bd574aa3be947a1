/*
 * Refills the energy of one monster, at once for gems or after a rewarded video. DisplayForMonster
 * has to come first, as it sets the monster that both ways act on; closing only hides the panel
 * and keeps that pointer.
 */
#include "game/items/shop/RefillEnergyPanel.h"

#include "engine/core/GameObject.h"
#include "game/monsters/Monster.h"
#include "game/persistence/SaveData.h"

namespace klonky {

const FieldList<RefillEnergyPanel>& RefillEnergyPanel::Fields() {
    static const FieldList<RefillEnergyPanel> fields{Field<&RefillEnergyPanel::rewardedVideo>()};
    return fields;
}

void RefillEnergyPanel::DisplayForMonster(Monster& shown) {
    monster = &shown;
    gameObject().SetActive(true);
    Shown.Invoke();
}

void RefillEnergyPanel::GemPressed() {
    // With too few gems nothing is charged and the panel stays open.
    if (!monster || SaveData::Gems() < RefillGemCost) return;
    SaveData::SetGems(SaveData::Gems() - RefillGemCost);
    monster->RefillEnergy();
    gameObject().SetActive(false);
}

void RefillEnergyPanel::VideoPressed() {
    // The fallback object means the call below needs no null test.
    RewardedVideo& video = rewardedVideo ? *rewardedVideo : noVideo;
    video.ShowVideo([this] { StartRoutine(RefillAfterVideo()); });
}

Routine RefillEnergyPanel::RefillAfterVideo() {
    co_await NextFrame();
    if (monster) monster->RefillEnergy();
    gameObject().SetActive(false);
}

void RefillEnergyPanel::ClosePressed() {
    gameObject().SetActive(false);
}

bool RefillEnergyPanel::IsOpen() const {
    return gameObject().ActiveSelf();
}

}  // namespace klonky
