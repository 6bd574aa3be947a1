#include "game/progression/PlayerLevelSlot.h"

#include <map>
#include <memory>

#include "engine/core/NumberFormat.h"
#include "game/persistence/LocalPrefsInt.h"
#include "game/persistence/SaveData.h"

namespace klonky {

LocalPrefsInt& PlayerLevelSlot::LevelClaimed(int level) {
    // Prefs enrol in the save registry when made, so each level's is made only once.
    static std::map<int, std::shared_ptr<LocalPrefsInt>> prefs;
    auto& pref = prefs[level];
    if (!pref) pref = LocalPrefsInt::Make("LevelClaimed" + std::to_string(level), 0);
    return *pref;
}

void PlayerLevelSlot::SetInformation(const PlayerLevelReward& shown, int levelNumber) {
    reward = shown;
    level = levelNumber;
    levelText = FormatN0(levelNumber);
    if (levelNumber > SaveData::PlayerLevel())
        status = Status::Unreached;
    else
        status = LevelClaimed(levelNumber).Value() == 1 ? Status::Claimed : Status::Claimable;
    rewardText.clear();
    if (reward.gemReward == 1)
        rewardText = "+1 gem\n";
    else if (reward.gemReward > 1)
        rewardText = "+" + FormatN0(reward.gemReward) + " gems\n";
    if (reward.givesEgg) rewardText += "free egg\n";
    Changed.Invoke();
}

void PlayerLevelSlot::ClaimReward() {
    // The button is off for any other state; a second call must not pay twice.
    if (status != Status::Claimable) return;
    LevelClaimed(level).SetValue(1);
    status = Status::Claimed;
    SaveData::SetGems(SaveData::Gems() + reward.gemReward);
    if (reward.givesEgg) SaveData::SetFreeEggs(SaveData::FreeEggs() + 1);
    Changed.Invoke();
}

}  // namespace klonky
