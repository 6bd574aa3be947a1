// The turn of a battle: who moves first, each side's move, fainting, the damage tutorial and
// the rules that pick the next input phase.
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/store/Store.h"
#include "game/battle/BattleLog.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/RevivePanel.h"
#include "game/items/Item.h"
#include "game/monsters/Monster.h"
#include "game/persistence/TutorialInfo.h"

namespace klonky {

using Tutorial = TutorialInfo::Tutorial;

namespace {
// Waiting on a revive counts as over too, so the other side does not move while the player's
// monster is down.
bool Over(TurnPhase phase) {
    return phase == TurnPhase::BattleOver || phase == TurnPhase::WaitOnRevive;
}
}  // namespace

// Plays both moves in speed order, then picks the next input phase. PlayerTurn and EnemyTurn
// report their outcome through currentTurnPhase, so it is read after each of them. Once a monster
// has fainted the second move is dropped, which means playerMove may never be awaited.
Routine BattleScreen::TurnRoutine(Routine playerMove, bool forcedFirst) {
    int mySpeed = myMonster->Speed();
    int enemySpeed = enemyMonster->Speed();
    bool playerFirst = mySpeed > enemySpeed;
    // Equal speeds, such as 10 and 10, are settled by a battle roll; 12 against 10 draws none.
    if (!playerFirst && mySpeed == enemySpeed)
        playerFirst = Random::Battle().Range(0.0f, 1.0f) <= 0.5f;
    // Applied after the roll, so a forced first move at equal speeds still uses one up.
    if (forcedFirst) playerFirst = true;

    if (playerFirst) {
        co_await PlayerTurn(std::move(playerMove));
        if (currentTurnPhase == TurnPhase::GauntlettNewEnemy) {
            SpawnNextGauntlettMonster();
        } else if (!Over(currentTurnPhase)) {
            co_await EnemyTurn();
            if (!TutorialInfo::CompletedTutorial(Tutorial::FIRST_DAMAGE)) co_await DamageTutorial();
            if (currentTurnPhase == TurnPhase::GauntlettNewEnemy) SpawnNextGauntlettMonster();
        }
    } else {
        co_await EnemyTurn();
        if (!TutorialInfo::CompletedTutorial(Tutorial::FIRST_DAMAGE)) co_await DamageTutorial();
        if (currentTurnPhase == TurnPhase::GauntlettNewEnemy) {
            SpawnNextGauntlettMonster();
        } else if (!Over(currentTurnPhase)) {
            co_await PlayerTurn(std::move(playerMove));
            if (currentTurnPhase == TurnPhase::GauntlettNewEnemy) SpawnNextGauntlettMonster();
        }
    }

    if (currentTurnPhase == TurnPhase::GauntlettNewEnemy) {
        // Set before the panel opens, because TriggerPerk ignores a pick in any other phase; its
        // own phase change ends the wait below.
        SetCurrentTurnPhase(TurnPhase::GauntlettPerkPick);
        ShowGauntlettPerkPick();
        while (currentTurnPhase == TurnPhase::GauntlettPerkPick) co_await NextFrame();
    }

    if (myMonster->CurrentHealth() < POTION_TUTORIAL_HEALTH &&
        !TutorialInfo::CompletedTutorial(Tutorial::POTION)) {
        SetCurrentTurnPhase(TurnPhase::PotionTutorial);
        // The stored 1 keeps the gift to a single time, even if this branch is reached again
        // before the potion tutorial is completed.
        if (Store::Instance().GetInt(FREE_POTION_KEY, 0) != 1) {
            if (potionPrefab) potionPrefab->GiveAFreeOne();
            Store::Instance().SetInt(FREE_POTION_KEY, 1);
        }
        SetOverlay(Overlay::Potion, true);
        PulseStarted.Invoke(Pulse::ItemButton);
    } else if (!Over(currentTurnPhase)) {
        // At most one of these two overlays opens per turn. The second-move one goes first and is
        // marked completed as it is shown, so a full rampage is left for a later turn.
        if (!TutorialInfo::CompletedTutorial(Tutorial::SECOND_MOVE)) {
            SetCurrentTurnPhase(TurnPhase::AwaitingInput);
            TutorialInfo::SetCompletedTutorial(Tutorial::SECOND_MOVE);
            SetOverlay(Overlay::SecondMove, true);
        } else if (myMonster->RampagePerc() >= 1.0f &&
                   !TutorialInfo::CompletedTutorial(Tutorial::RAMPAGE)) {
            SetCurrentTurnPhase(TurnPhase::RampageTutorial);
            SetOverlay(Overlay::Rampage, true);
        } else {
            SetCurrentTurnPhase(TurnPhase::AwaitingInput);
        }
    }
}

Routine BattleScreen::PlayerTurn(Routine playerMove) {
    co_await playerMove;
    SetCurrentTurnPhase(TurnPhase::EnemyAttack);
    co_await Seconds(AFTER_MOVE_TIME);
    if (myMonster->CurrentHealth() > 0 && enemyMonster->CurrentHealth() > 0) co_return;
    // The player's health is tested first, so when both monsters are at 0 the outcome is a revive,
    // not a win.
    if (myMonster->CurrentHealth() <= 0) {
        LogFainted(*myMonster);
        SetCurrentTurnPhase(TurnPhase::WaitOnRevive);
        revivePanel->gameObject().SetActive(true);
    } else {
        LogFainted(*enemyMonster);
        if (gauntlett) {
            SetCurrentTurnPhase(TurnPhase::GauntlettNewEnemy);
        } else {
            SetCurrentTurnPhase(TurnPhase::BattleOver);
            StartEndBattle();
        }
    }
}

// Sets a phase itself only when a monster has fainted; if both still stand, TurnRoutine goes on
// with the turn.
Routine BattleScreen::EnemyTurn() {
    co_await PerformAITurn(*enemyMonster, *this, *myMonster);
    co_await Seconds(AFTER_MOVE_TIME);
    if (myMonster->CurrentHealth() <= 0) {
        SetCurrentTurnPhase(TurnPhase::WaitOnRevive);
        revivePanel->gameObject().SetActive(true);
        LogFainted(*myMonster);
    } else if (enemyMonster->CurrentHealth() <= 0) {
        if (gauntlett) {
            SetCurrentTurnPhase(TurnPhase::GauntlettNewEnemy);
        } else {
            SetCurrentTurnPhase(TurnPhase::BattleOver);
            StartEndBattle();
        }
        LogFainted(*enemyMonster);
    }
}

Routine BattleScreen::DamageTutorial() {
    SetOverlay(Overlay::FirstDamage, true);
    co_await Seconds(FIRST_DAMAGE_TIME);
    SetOverlay(Overlay::FirstDamage, false);
    // Marked after the wait, so a turn cut short while the overlay is up leaves the tutorial to be
    // shown again.
    TutorialInfo::SetCompletedTutorial(Tutorial::FIRST_DAMAGE);
}

}  // namespace klonky
