#pragma once
// --simulate-campaign: every round of the campaign played many times by the battle bot, with
// the player's monster at the level a player plausibly has there, to see that each round can
// be won and that the ladder gets harder at a fair pace.
//
// The player's level there: a fresh monster (level 5) that has won every earlier round once,
// the one starter the player is given included, and kept all their XPReward. Grinding,
// training, duplicates and experience items all come on top, so this is the low end. The
// monster is a hatchable species whose cap reaches that level (a player moves on to one that
// can still grow), picked at random for each battle, at that level or its cap.
#include <cstdint>
#include <string>
#include <vector>

#include "game/monsters/CharacterId.h"

namespace klonky {

struct CampaignContent;
struct ItemContent;
struct MonsterContent;

struct RoundSimulation {
    std::string tournament;
    int round = 0;
    CharacterId enemy = CharacterId::NOTACHARACTER;
    int enemyLevel = 0;
    int playerLevel = 0;  // before the species' cap
    int battles = 0;
    int won = 0;
    float WinRate() const { return battles > 0 ? static_cast<float>(won) / battles : 0.0f; }
};

// The level a monster starting at `startLevel` with no XP reaches with `xp`, uncapped; the
// table as the monster record reads it (level L to L + 1 costs xpPerLevel[L + 1]).
int LevelWithXP(int xp, int startLevel, const std::vector<int32_t>& xpPerLevel);

// The four starters (each fought with a common species of its own colour, as the first hatch
// gives one), then the ladder, whose levels follow on from the red starter's XP. Same seed,
// same results.
std::vector<RoundSimulation> SimulateCampaign(const MonsterContent& monsters,
                                              const ItemContent& items,
                                              const CampaignContent& campaign,
                                              const std::vector<int32_t>& xpPerLevel,
                                              int battlesPerRound, uint64_t seed);
// "Downtown Dust-Up round 2: Lola 6 against level 8: won 41 of 50 (82%)"
std::string RoundLine(const RoundSimulation& round);
// "campaign 49 rounds, 50 battles each: won 1966 of 2450; lowest 31% (Grand Final round 4)"
std::string CampaignSummaryLine(const std::vector<RoundSimulation>& rounds);

}  // namespace klonky
