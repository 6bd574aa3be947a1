#pragma once
// One battle picked by name, as the command line and scripts write it: "Barney:8,Kong:8".
// Species are matched without regard to case; a level above the species' cap is lowered to
// the cap, and the lowering is told rather than done in silence.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/monsters/CharacterId.h"

namespace klonky {

struct MonsterContent;

struct BattleFighter {
    CharacterId id = CharacterId::NOTACHARACTER;
    int level = 1;
};

struct BattleMatch {
    BattleFighter player;
    BattleFighter enemy;
};

struct ParsedBattleMatch {
    std::optional<BattleMatch> match;
    std::string error;               // why it was refused, when it was
    std::vector<std::string> notes;  // what was changed, e.g. a level lowered to the cap
};
ParsedBattleMatch ParseBattleMatch(std::string_view text, const MonsterContent& monsters);

struct ParsedFighter {
    std::optional<BattleFighter> fighter;
    std::string error;
    std::string note;
};
// One side, "Barney:8".
ParsedFighter ParseBattleFighter(std::string_view text, const MonsterContent& monsters);

}  // namespace klonky
