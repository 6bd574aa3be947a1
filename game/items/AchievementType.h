#pragma once
// The achievement event types, as items and tournaments name them in their content. The
// achievement records that count them belong to the platform services.
#include "engine/core/EnumNames.h"

namespace klonky {

enum class AchievementType {
    NONE = 0,
    CompleteTutorial = 1,
    CompleteTournament1 = 2,
    CompleteTournament2 = 3,
    CompleteTournament3 = 4,
    CompleteTournament4 = 5,
    CompleteTournament5 = 6,
    CompleteTournament6 = 7,
    CompleteTournament7 = 8,
    CompleteTournament8 = 9,
    CompleteTournament9 = 10,
    HatchMonster = 11,
    PlayGauntlet = 12,
    BeatGautletMonster = 13,
    DrinkRampageJuice = 14,
    Revive = 15,
};
inline constexpr EnumNames<AchievementType, 16> ACHIEVEMENT_TYPE_NAMES{
    {"NONE", "CompleteTutorial", "CompleteTournament1", "CompleteTournament2",
     "CompleteTournament3", "CompleteTournament4", "CompleteTournament5", "CompleteTournament6",
     "CompleteTournament7", "CompleteTournament8", "CompleteTournament9", "HatchMonster",
     "PlayGauntlet", "BeatGautletMonster", "DrinkRampageJuice", "Revive"}};

}  // namespace klonky
