#pragma once
// How a tournament round ended, as the results screen needs it once the battle is cleared:
// the fighting monster is gone by then, so only whether it was beaten is kept.
namespace klonky {

class BattleTournament;
class Monster;

struct TournamentResult {
    Monster* monsterPrefab = nullptr;
    bool defeated = false;
    const BattleTournament* tournament = nullptr;
    int roundNumber = 0;
};

}  // namespace klonky
