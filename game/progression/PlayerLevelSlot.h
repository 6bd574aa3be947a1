#pragma once
// One row of the player-level menu: a level, its reward and whether it can be claimed. Each
// level reached is claimed once, for gems and possibly a free egg; the claim is kept in the
// store under "LevelClaimed" followed by the level number.
#include <cstdint>
#include <string>

#include "engine/core/Event.h"

namespace klonky {

class LocalPrefsInt;

struct PlayerLevelReward {
    int32_t gemReward = 1;
    bool givesEgg = false;
};

class PlayerLevelSlot {
  public:
    enum class Status { Unreached, Claimed, Claimable };

    // The store key's value for level `level` (from 1), made once per level.
    static LocalPrefsInt& LevelClaimed(int level);

    void SetInformation(const PlayerLevelReward& reward, int levelNumber);
    void ClaimReward();

    int Level() const { return level; }
    const std::string& LevelText() const { return levelText; }
    const std::string& RewardText() const { return rewardText; }
    Status GetStatus() const { return status; }
    // The claim button and its label show together, only for a reached, unclaimed level.
    bool ClaimOn() const { return status == Status::Claimable; }

    Event<> Changed;

  private:
    PlayerLevelReward reward;
    int level = 0;
    std::string levelText;
    std::string rewardText;
    Status status = Status::Unreached;
};

}  // namespace klonky
