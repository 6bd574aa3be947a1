#pragma once
// The campaign: the tournaments and their rounds, the one number of progress each keeps in the
// store, and the rules that follow from it (which rounds can be played, which win is a first
// win, when a tournament is complete, which flag is locked, the energy a round takes).
#include <cstdint>
#include <string>
#include <vector>

#include "game/battle/BattleTournament.h"
#include "game/items/AchievementType.h"

namespace klonky {

class Monster;

class Tournament : public BattleTournament {
  public:
    // One battle of the ladder: the enemy and its AI come from the battle's record.
    struct Round : BattleRound {
        int32_t EnergyCost = 5;
        int32_t XPReward = 0;
        int32_t PlayerXPReward = 0;
        int32_t CashReward = 0;
        int32_t GemReward = 0;
        bool GivesEggFirstTime = false;
        int32_t FirstCashReward = 0;
        int32_t FirstGemReward = 0;
    };

    // Progress is kept under this prefix followed by the tournament's name.
    static constexpr std::string_view PROGRESS_KEY_PREFIX = "Tournament";

    std::string Name;
    std::string Description;
    // A template holding the stage; null: the battle screen's plain stage.
    const GameObject* battleStagePrefab = nullptr;
    std::vector<Round> Rounds;
    int32_t GemReward = 0;
    int32_t CoinReward = 0;
    int32_t EggReward = 0;
    bool RandomItemReward = false;
    int32_t battlePosition = 0;
    bool Playable = true;
    AchievementType achievementOnComplete = AchievementType::NONE;
    bool AlwaysUnlocked = false;

    // Rounds won for the first time, which is also the number of the next round to win.
    int32_t Progress() const;
    // Stores the value; a tournament complete after the write credits its achievement.
    void SetProgress(int32_t value);
    // A tournament with no rounds is never complete.
    bool Completed() const;

    // Won before (a repeat) or the next one; a later round is locked.
    bool RoundPlayable(int roundNumber) const;
    bool IsFirstWin(int roundNumber) const { return roundNumber == Progress(); }
    // A won round: the first win of the next round moves progress on (true); a repeat leaves
    // it as it was (false).
    bool RecordWin(int roundNumber);

    // The monster has the round's energy.
    bool HasEnergyFor(int roundNumber, const Monster& monster) const;
    // Spends the round's energy before its battle opens; false, with nothing spent, when the
    // round is locked or the monster is short of energy (the refill panel is the way on then).
    bool SpendEnergyToStart(int roundNumber, Monster& monster) const;

    // The battle's view of the tournament.
    const std::string& TournamentName() const override { return Name; }
    const BattleRound& BattleRoundAt(int roundNumber) const override;
    const GameObject* BattleStagePrefab() const override { return battleStagePrefab; }
    int BattlePosition() const override { return battlePosition; }

  private:
    std::string ProgressKey() const;
};

}  // namespace klonky
