#pragma once
// The battle's state. Every write of the phase on the battle screen also refreshes which
// buttons take taps.
#include "engine/core/EnumNames.h"

namespace klonky {

enum class TurnPhase {
    Intro = 0,
    AwaitingFirstMoveTutorial = 1,
    // Handled by the buttons, but no transition enters it.
    AwaitingSecondMoveTutorial = 2,
    AwaitingInput = 3,
    RampageTutorial = 4,
    MyAttack = 5,
    EnemyAttack = 6,
    BattleOver = 7,
    WaitOnRevive = 8,
    WaitForItem = 9,
    PotionTutorial = 10,
    GauntlettNewEnemy = 11,
    GauntlettOver = 12,
    GauntlettPerkPick = 13,
};
inline constexpr EnumNames<TurnPhase, 14> TURN_PHASE_NAMES{
    {"Intro", "AwaitingFirstMoveTutorial", "AwaitingSecondMoveTutorial", "AwaitingInput",
     "RampageTutorial", "MyAttack", "EnemyAttack", "BattleOver", "WaitOnRevive", "WaitForItem",
     "PotionTutorial", "GauntlettNewEnemy", "GauntlettOver", "GauntlettPerkPick"}};

}  // namespace klonky
