/*
 * Fills one round's portrait, tint and defeated mark from a tournament's progress.
 */
#include "game/campaign/RoundSlot.h"

#include "game/campaign/Tournament.h"

namespace klonky {

void RoundSlot::SetRound(const Tournament& tournament, int roundNumber) {
    shown = roundNumber >= 0 && roundNumber < static_cast<int>(tournament.Rounds.size());
    // Clears whatever an earlier round left here.
    if (!shown) {
        monsterImage = nullptr;
        defeated = false;
        tint = OPEN_TINT;
        return;
    }
    monsterImage = tournament.Rounds[static_cast<size_t>(roundNumber)].EnemyPrefab;
    // With progress 2, rounds 0 and 1 are defeated.
    defeated = roundNumber < tournament.Progress();
    tint = defeated ? WON_TINT : OPEN_TINT;
}

}  // namespace klonky
