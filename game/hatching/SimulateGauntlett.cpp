/*
 * Plays many gauntlets without a player and adds up how far they got. SimulateGauntlett seeds the
 * random sources, builds a harness and a catalogue over the same templates, then lets a bot act
 * before each step until the battle ends or reaches its frame limit. The two line functions turn
 * the totals into text; elapsed time appears only in the speed line.
 */
#include "game/hatching/SimulateGauntlett.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/game/Game.h"
#include "engine/store/StoreBackend.h"
#include "game/battle/BattleHarness.h"
#include "game/battle/BattleScreen.h"
#include "game/hatching/MonsterPrefabs.h"
#include "game/items/ItemContent.h"
#include "game/monsters/Monster.h"
#include "game/monsters/MonsterContent.h"

namespace klonky {
namespace {

constexpr uint64_t BOT_SEED_MIX = 0xbb67ae8584caa73bULL;

}  // namespace

GauntlettSimulationResult SimulateGauntlett(const MonsterContent& monsters,
                                            const ItemContent& items,
                                            const GauntlettSimulationOptions& options) {
    GauntlettSimulationResult result;
    result.step = options.step;
    Random::SeedAll(options.seed);
    // Declared before the harness, which is given its address, so it is destroyed after it.
    Scene templates;
    Game game(std::make_unique<DiscardingBackend>());
    PrepareSimulationStore();
    BattleHarness harness(game, monsters, items, false, &templates);

    // The catalogue over the harness's templates, so the enemies come as the game draws them.
    GameObject& catalogueObject = templates.CreateObject("MonsterPrefabs");
    // Inactive while the arrays are filled, because the catalogue joins them in Awake, once the
    // object goes live.
    catalogueObject.SetActive(false);
    MonsterPrefabs& catalogue = catalogueObject.AddComponent<MonsterPrefabs>();
    for (const auto& species : monsters.Species)
        catalogue.AddTemplate(harness.Template(species->Id));
    catalogueObject.SetActive(true);
    harness.Screen().gauntlettEnemies = [&catalogue](int level) {
        return catalogue.GetRandomGauntlettMonster(level);
    };

    BattleBot bot(options.seed ^ BOT_SEED_MIX);
    // A generator apart from the bot's, so the number of choices the bot makes does not change
    // which species and levels come next.
    Random picks(options.seed + 1);
    const size_t speciesCount = monsters.Species.size();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < options.runs && speciesCount > 0; ++i) {
        StockSimulationItems(items);
        CharacterId player = monsters.Species[picks.Pick(speciesCount)]->Id;
        // The + 1 lets maxLevel itself be drawn.
        int level = picks.Range(options.minLevel, options.maxLevel + 1);
        // A gauntlet that cannot start ends the whole simulation, so result.runs can stay below
        // options.runs.
        if (!harness.StartGauntlett(player, level)) break;
        for (long frames = 0; harness.BattleRunning(); ++frames) {
            // Tested before the step: a limit of 3 allows three steps, and the battle is abandoned
            // on reaching the fourth. An abandoned run still counts in the totals below.
            if (frames == options.frameLimit) {
                Log::Warning("A simulated gauntlet did not end; it is abandoned");
                harness.AbandonBattle();
                break;
            }
            bot.Act(harness);
            harness.Step(options.step);
        }
        const auto& outcome = *harness.LastOutcome();
        // The last enemy met is the one not beaten, so four enemies make three beaten. The cast
        // comes before the subtraction, as an unsigned zero minus one would wrap; an empty list
        // gives -1, raised to 0.
        int beaten = std::max(0, static_cast<int>(harness.GauntlettEnemies().size()) - 1);
        ++result.runs;
        result.enemiesBeaten += beaten;
        result.longestRun = std::max(result.longestRun, beaten);
        result.turns += outcome.turns;
        result.frames += outcome.frames;
    }
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    harness.Screen().gauntlettEnemies = nullptr;
    return result;
}

std::string GauntlettResultsLine(const GauntlettSimulationResult& result) {
    return "gauntlets " + std::to_string(result.runs) + ": enemies beaten " +
           std::to_string(result.enemiesBeaten) + ", longest run " +
           std::to_string(result.longestRun) + ", turns " + std::to_string(result.turns);
}

std::string GauntlettSpeedLine(const GauntlettSimulationResult& result) {
    double seconds = result.seconds > 0.0 ? result.seconds : 1e-9;
    // Each run meets one enemy more than it beats.
    double enemies = static_cast<double>(result.enemiesBeaten + result.runs);
    // Three runs that beat 7 enemies met 10, the divisor here. With no runs at all it is 1, and
    // the averages print as zero.
    double perEnemy = enemies > 0 ? enemies : 1;
    char text[256];
    std::snprintf(text, sizeof text,
                  "speed: %.0f enemies/s, %.2f turns and %.1f frames per enemy, step %g s",
                  enemies / seconds, static_cast<double>(result.turns) / perEnemy,
                  static_cast<double>(result.frames) / perEnemy, static_cast<double>(result.step));
    return text;
}

}  // namespace klonky
