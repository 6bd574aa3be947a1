#pragma once
// Where a finished battle goes: the results screen, reached through the screen manager, which
// clears the battle when it shows them. Whether a tournament battle was won is read there from
// the two monsters' health.
#include <vector>

namespace klonky {

class BattleTournament;
class Monster;

class BattleResults {
  public:
    virtual ~BattleResults() = default;
    virtual void ShowEndBattleScreen(Monster& monsterPrefab, Monster& myMonster,
                                     Monster& enemyMonster, const BattleTournament& tournament,
                                     int roundNumber) = 0;
    virtual void ShowEndBattleScreenGauntlett(Monster& monsterPrefab, Monster& myMonster,
                                              const std::vector<const Monster*>& enemies) = 0;
    virtual void ShowEndTrainingScreen(Monster& monsterPrefab, Monster& myMonster, int score,
                                       int xpCandies) = 0;
};

}  // namespace klonky
