/*
 * Runs the enemy's side of a turn: at most one item, then one move, then the turn counter goes up.
 * The move is the tutorial's while that is uncompleted, otherwise a weighted draw in which moves
 * on cooldown weigh nothing. Moves are passed on by reference, so PerformMove works on the
 * monster's own entry.
 */
#include "game/battle/EnemyAI.h"

#include "engine/core/Random.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/PerformMove.h"
#include "game/monsters/Monster.h"

namespace klonky {

EnemyAI::EnemyAI(const AIControllerSettings& settings)
    : Name(settings.Name),
      MovePriority(settings.MovePriority),
      HealThreshold(settings.HealThreshold) {}

AIControllerSettings EnemyAI::Settings() const {
    return AIControllerSettings{Name, MovePriority, HealThreshold};
}

Routine EnemyAI::CalculateMove(BattleScreen& battleScreen, Monster& monster, Monster& enemy) {
    for (size_t i = 0; i < AIItems.size(); ++i) {
        const AIItem& entry = AIItems[i];
        if (entry.UseOnTurn <= turn || entry.UseWhenFirstBelowHealth > monster.HealthPerc()) {
            // Copied before the erase, which leaves the reference entry dangling.
            AIItem used = entry;
            // Each entry is used once per battle.
            AIItems.erase(AIItems.begin() + static_cast<std::ptrdiff_t>(i));
            co_await UseItem(battleScreen, used);
            break;
        }
    }
    bool tutorial = TutorialMove && WhichTutorial != TutorialInfo::Tutorial::NONE &&
                    !TutorialInfo::CompletedTutorial(WhichTutorial);
    MoveInfo& move = tutorial ? TutorialMoveOf(monster, enemy) : ChooseMove(monster, enemy);
    co_await PerformMove(monster, enemy, move, battleScreen.MoveContextOf(monster));
    co_await NextFrame();
    turn += 1;
}

MoveInfo& EnemyAI::ChooseMove(Monster& monster, Monster& enemy) {
    std::array<float, 4> weights{};
    float total = 0.0f;
    for (size_t i = 0; i < 4; ++i) {
        weights[i] = CalculateMoveProbability(monster, enemy, monster.Moves()[i], MovePriority[i]);
        total += weights[i];
    }
    // With weights 1, 0, 1, 1 the total is 3; a roll of 1.5 passes the running sums 1 and 1 and
    // stops at 2, the third move. If all weights are 0, the first move is played even on cooldown.
    float r = Random::Battle().Range(0.0f, total);
    if (r <= 0.0f) return monster.Move1();
    float running = 0.0f;
    for (size_t i = 0; i < 4; ++i) {
        running += weights[i];
        if (running >= r) return monster.Moves()[i];
    }
    return monster.Move4();
}

float EnemyAI::CalculateMoveProbability(Monster& monster, Monster& /*enemy*/, const MoveInfo& move,
                                        float movePriority) const {
    bool onlyHeals = move.AttackDamage <= 0.0f && move.HealAmount > 0;
    // The threshold is compared with hit points, not a fraction of them.
    if (onlyHeals && static_cast<float>(monster.CurrentHealth()) > HealThreshold) return 0.0f;
    return move.CoolDownLeft() <= 0 ? movePriority : 0.0f;
}

Routine EnemyAI::UseItem(BattleScreen& battleScreen, AIItem item) {
    if (item.EnemyItem) co_await battleScreen.EnemyItemUse(*item.EnemyItem);
}

// Needs TutorialMove to hold a value, which CalculateMove checks beforehand.
MoveInfo& EnemyAI::TutorialMoveOf(Monster& monster, Monster& enemy) {
    for (MoveInfo& own : monster.Moves())
        if (own.Id == TutorialMove->Id) return own;
    TutorialMove->SetEnemy(&enemy);
    return *TutorialMove;
}

}  // namespace klonky
