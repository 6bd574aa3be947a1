#pragma once
// What a battle needs of the tournament it is fought for: each round's enemy, its level and
// its AI, and the stage with the battle position. The campaign's tournaments provide it; the
// battle harness has one of its own.
#include <string>

#include "game/battle/EnemyAI.h"

namespace klonky {

class GameObject;
class Monster;

struct BattleRound {
    const Monster* EnemyPrefab = nullptr;
    int EnemyLevel = 0;
    // None: the enemy species' own controller.
    const EnemyAI* EnemyController = nullptr;
};

class BattleTournament {
  public:
    virtual ~BattleTournament() = default;
    virtual const std::string& TournamentName() const = 0;
    virtual const BattleRound& BattleRoundAt(int roundNumber) const = 0;
    // A template holding a BattleStage; null: the battle screen's plain stage.
    virtual const GameObject* BattleStagePrefab() const { return nullptr; }
    virtual int BattlePosition() const { return 0; }
};

}  // namespace klonky
