#pragma once
// The --battle option read against the species in the content. What was wrong, or changed
// (a level lowered to its cap), is printed for the player; a refused option exits 2.
#include <optional>

#include "game/battle/BattleMatch.h"

namespace klonky {

struct LaunchOptions;

struct BattleOption {
    std::optional<BattleMatch> match;  // none when the option is absent or refused
    bool refused = false;
};

BattleOption ReadBattleOption(const LaunchOptions& options, const MonsterContent& monsters);

}  // namespace klonky
