#pragma once
// --simulate-battles: many complete battles in a store of their own, the player's side played
// by the bot. The results line depends only on the seed and the content, never on the machine,
// the clock or the frame step; the speed line says how fast it went.
#include <cstdint>
#include <string>

namespace klonky {

struct ItemContent;
struct MonsterContent;

struct SimulationResult {
    int battles = 0;
    int won = 0;
    int lost = 0;
    long turns = 0;
    long frames = 0;
    float step = 0.0f;
    double seconds = 0.0;
};

// Every wait of a battle is shorter than this, so each takes one frame; any other step gives
// the same battles, only more slowly.
inline constexpr float SIMULATION_STEP = 4.0f;
// A battle still going after this many frames is abandoned and counts as lost (it never happens
// with the shipped content at the usual step; it keeps a broken content file from hanging the
// run).
inline constexpr long SIMULATION_FRAME_LIMIT = 2'000'000;

// A seasoned player: every battle tutorial done and a player level where the items open up.
void PrepareSimulationStore();
// One of each item, at the start of each battle, so the bot's items and revives come into play.
void StockSimulationItems(const ItemContent& items);

SimulationResult SimulateBattles(const MonsterContent& monsters, const ItemContent& items,
                                 int count, uint64_t seed, float step = SIMULATION_STEP,
                                 long frameLimit = SIMULATION_FRAME_LIMIT);
// "battles 1000: won 517, lost 483, turns 9012"
std::string ResultsLine(const SimulationResult& result);
// Battles and turns per second, turns and frames per battle, and the step.
std::string SpeedLine(const SimulationResult& result);

}  // namespace klonky
