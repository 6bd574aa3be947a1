#pragma once
// --simulate-gauntlet: many gauntlet runs in a store of their own, headless and without the
// screens, the player's side (moves, items, revives and perks) played by the battle bot and
// the enemies drawn from the catalogue as in the game. The results line depends only on the
// seed and the content; the speed line says how fast it went.
#include <cstdint>
#include <string>

#include "game/battle/SimulateBattles.h"

namespace klonky {

struct ItemContent;
struct MonsterContent;

struct GauntlettSimulationResult {
    int runs = 0;
    long enemiesBeaten = 0;
    int longestRun = 0;  // enemies beaten in the best run
    long turns = 0;
    long frames = 0;
    float step = 0.0f;
    double seconds = 0.0;
};

struct GauntlettSimulationOptions {
    int runs = 0;
    uint64_t seed = 0;
    float step = SIMULATION_STEP;
    long frameLimit = SIMULATION_FRAME_LIMIT;
    // The player's monster is of a random species at a level picked from this range.
    int minLevel = 5;
    int maxLevel = 20;
};

GauntlettSimulationResult SimulateGauntlett(const MonsterContent& monsters,
                                            const ItemContent& items,
                                            const GauntlettSimulationOptions& options);
// "gauntlets 100: enemies beaten 412, longest run 11, turns 3120"
std::string GauntlettResultsLine(const GauntlettSimulationResult& result);
// Enemies (battles) per second, turns per enemy and frames per enemy, and the step.
std::string GauntlettSpeedLine(const GauntlettSimulationResult& result);

}  // namespace klonky
