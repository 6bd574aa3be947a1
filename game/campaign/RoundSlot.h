#pragma once
// One round's face on the map: the enemy's portrait, greyed with a defeated mark once won.
#include "engine/render/Color.h"

namespace klonky {

class Monster;
class Tournament;

struct RoundSlot {
    static constexpr Color WON_TINT{153, 153, 153, 255};
    static constexpr Color OPEN_TINT{255, 255, 255, 255};

    // Hidden for a position past the tournament's last round.
    void SetRound(const Tournament& tournament, int roundNumber);

    bool shown = false;
    const Monster* monsterImage = nullptr;
    Color tint = OPEN_TINT;
    bool defeated = false;
};

}  // namespace klonky
