#pragma once
// The enemy's controller: on each of its turns it may use one item, then picks one of its
// four moves by weighted chance (or a fixed move while a tutorial runs) and plays it out.
// Each battle works on its own copy, so used items and the turn counter start afresh.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "game/monsters/MonsterBreed.h"
#include "game/monsters/MoveInfo.h"
#include "game/persistence/TutorialInfo.h"

namespace klonky {

class BattleScreen;
class Item;
class Monster;

struct AIItem {
    Item* EnemyItem = nullptr;
    int UseOnTurn = -1;
    float UseWhenFirstBelowHealth = 0.0f;
};

class EnemyAI {
  public:
    EnemyAI() = default;
    // The species' default controller: its weights and heal threshold, no items, no tutorial.
    explicit EnemyAI(const AIControllerSettings& settings);

    std::string Name;
    std::array<float, 4> MovePriority{1.0f, 1.0f, 1.0f, 1.0f};
    float HealThreshold = 0.5f;
    std::vector<AIItem> AIItems;
    TutorialInfo::Tutorial WhichTutorial = TutorialInfo::Tutorial::NONE;
    // Played while the tutorial is not completed. When the monster has a move of the same Id,
    // that move is played, so its cooldown is the monster's.
    std::optional<MoveInfo> TutorialMove;

    // The weights and threshold, as the monster record keeps them.
    AIControllerSettings Settings() const;

    int Turn() const { return turn; }

    // One turn of `monster` against `enemy`.
    Routine CalculateMove(BattleScreen& battleScreen, Monster& monster, Monster& enemy);
    float CalculateMoveProbability(Monster& monster, Monster& enemy, const MoveInfo& move,
                                   float movePriority) const;
    Routine UseItem(BattleScreen& battleScreen, AIItem item);
    // The move this turn's draw picks, by the weights (draws one battle roll).
    MoveInfo& ChooseMove(Monster& monster, Monster& enemy);

  private:
    MoveInfo& TutorialMoveOf(Monster& monster, Monster& enemy);
    int turn = 1;
};

}  // namespace klonky
