/*
 * Derives a tournament's rules from its stored progress, read afresh from the store on each query,
 * so no copy here can go stale.
 */
#include "game/campaign/Tournament.h"

#include "engine/store/Store.h"
#include "game/items/Item.h"
#include "game/monsters/Monster.h"

namespace klonky {

// The key holds the name, so a renamed tournament starts again from zero.
std::string Tournament::ProgressKey() const {
    return std::string(PROGRESS_KEY_PREFIX) + Name;
}

int32_t Tournament::Progress() const {
    return Store::Instance().GetInt(ProgressKey(), 0);
}

void Tournament::SetProgress(int32_t value) {
    Store::Instance().SetInt(ProgressKey(), value);
    if (Completed() && achievementOnComplete != AchievementType::NONE)
        Item::AchievementProgress.Invoke(achievementOnComplete, 1);
}

bool Tournament::Completed() const {
    return !Rounds.empty() && Progress() >= static_cast<int32_t>(Rounds.size());
}

bool Tournament::RoundPlayable(int roundNumber) const {
    return roundNumber >= 0 && roundNumber < static_cast<int>(Rounds.size()) &&
           roundNumber <= Progress();
}

// With three rounds and progress 1, rounds 0 and 1 are playable but only a win of round 1 moves
// progress, to 2. At 3 no round number qualifies, so repeats on this path do not credit the
// achievement again.
bool Tournament::RecordWin(int roundNumber) {
    if (!RoundPlayable(roundNumber) || !IsFirstWin(roundNumber)) return false;
    SetProgress(Progress() + 1);
    return true;
}

bool Tournament::HasEnergyFor(int roundNumber, const Monster& monster) const {
    return monster.EnergyRemaining() >= Rounds.at(static_cast<size_t>(roundNumber)).EnergyCost;
}

bool Tournament::SpendEnergyToStart(int roundNumber, Monster& monster) const {
    if (!RoundPlayable(roundNumber) || !HasEnergyFor(roundNumber, monster)) return false;
    monster.ConsumeEnergy(*this, roundNumber);
    return true;
}

const BattleRound& Tournament::BattleRoundAt(int roundNumber) const {
    return Rounds.at(static_cast<size_t>(roundNumber));
}

}  // namespace klonky
