#pragma once
// One move played out, the player's or the AI's, regular or rampage: the can-act check, the
// costs, the camera, the rolls, the strikes of a multi-hit, the timed phase, heal, recoil,
// status effects and the mover's per-turn status processing, each writing its log lines.
#include "engine/core/Routine.h"

namespace klonky {

class AttackEffectPlayer;
class BattleCamera;
class BattleScreen;
class BattleStage;
class Monster;
class MoveInfo;

// The parts of the battle a move reaches besides the two monsters; any may be absent.
struct MoveContext {
    BattleCamera* camera = nullptr;
    BattleStage* stage = nullptr;
    AttackEffectPlayer* attackEffects = nullptr;  // the mover's
};

Routine PerformMove(Monster& monster, Monster& enemy, MoveInfo& move, MoveContext context);
Routine PerformRampage(Monster& monster, Monster& enemy, MoveContext context);
// The AI's whole turn: its item, its choice and the move.
Routine PerformAITurn(Monster& monster, BattleScreen& battleScreen, Monster& enemy);

}  // namespace klonky
