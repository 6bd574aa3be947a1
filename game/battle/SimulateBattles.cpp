/*
 * Plays a run of bot-driven battles between randomly picked monsters and adds up the outcomes.
 * SimulateBattles seeds the generators, builds a game on a discarding store, prepares that store
 * and then, per battle, restocks the items, draws the match-up and steps frames until the battle
 * ends or hits the frame limit. The totals go into a SimulationResult, which ResultsLine and
 * SpeedLine turn into text.
 */
#include "game/battle/SimulateBattles.h"

#include <chrono>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/game/Game.h"
#include "engine/store/StoreBackend.h"
#include "game/battle/BattleHarness.h"
#include "game/items/ItemContent.h"
#include "game/monsters/Monster.h"
#include "game/monsters/MonsterContent.h"
#include "game/persistence/SaveData.h"
#include "game/persistence/TutorialInfo.h"

namespace klonky {
namespace {

constexpr uint64_t BOT_SEED_MIX = 0x6a09e667f3bcc909ULL;
constexpr int MIN_LEVEL = 3;
constexpr int MAX_LEVEL = 15;
constexpr int PLAYER_LEVEL = 10;

}  // namespace

void PrepareSimulationStore() {
    using Tutorial = TutorialInfo::Tutorial;
    for (Tutorial t : {Tutorial::RAMPAGE, Tutorial::POTION, Tutorial::FIRST_MOVE,
                       Tutorial::FIRST_DAMAGE, Tutorial::SECOND_MOVE})
        TutorialInfo::SetCompletedTutorial(t);
    SaveData::SetPlayerLevel(PLAYER_LEVEL);
}

void StockSimulationItems(const ItemContent& items) {
    // Counts are forced to exactly 1 in both directions: a used-up item goes from 0 back to 1 and
    // a surplus of 3 is cut to 1, so one battle's leftovers do not reach the next.
    for (const auto& item : items.ItemPrefabs)
        if (item->AmountOwned() != 1)
            Store::Instance().SetInt(std::string(Item::AMOUNT_KEY_PREFIX) + item->DisplayName(), 1);
}

SimulationResult SimulateBattles(const MonsterContent& monsters, const ItemContent& items,
                                 int count, uint64_t seed, float step, long frameLimit) {
    SimulationResult result;
    result.step = step;
    Random::SeedAll(seed);
    // The species templates sit in a scene of their own, made first so that the game's scene
    // is the current one.
    Scene templates;
    // A store of its own: simulations never touch the player's save.
    Game game(std::make_unique<DiscardingBackend>());
    PrepareSimulationStore();
    // Declared after templates and game, so it is destroyed before the objects it was given.
    BattleHarness harness(game, monsters, items, false, &templates);
    BattleBot bot(seed ^ BOT_SEED_MIX);
    // The match-ups come from a generator of their own, so how often the bot or a battle draws a
    // number does not change which monsters meet.
    Random picks(seed + 1);
    const size_t speciesCount = monsters.Species.size();

    auto start = std::chrono::steady_clock::now();
    // With no species the loop is skipped, so Pick is not asked to choose among zero.
    for (int i = 0; i < count && speciesCount > 0; ++i) {
        StockSimulationItems(items);
        CharacterId player = monsters.Species[picks.Pick(speciesCount)]->Id;
        CharacterId enemy = monsters.Species[picks.Pick(speciesCount)]->Id;
        int level = picks.Range(MIN_LEVEL, MAX_LEVEL + 1);
        // Player levels run from 3 to 15 and the enemy is up to 2 levels away, so from 1 to 17; a
        // MIN_LEVEL below 3 would allow an enemy of level 0.
        int enemyLevel = level + picks.Range(-2, 3);
        if (!harness.StartBattle(player, level, enemy, enemyLevel)) break;
        for (long frames = 0; harness.BattleRunning(); ++frames) {
            // Checked before the step, so exactly frameLimit frames are played before giving up.
            if (frames == frameLimit) {
                Log::Warning("A simulated battle did not end; it counts as lost");
                harness.AbandonBattle();
                break;
            }
            bot.Act(harness);
            harness.Step(step);
        }
        const auto& outcome = *harness.LastOutcome();
        ++result.battles;
        (outcome.won ? result.won : result.lost) += 1;
        result.turns += outcome.turns;
        result.frames += outcome.frames;
    }
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result;
}

std::string ResultsLine(const SimulationResult& result) {
    return "battles " + std::to_string(result.battles) + ": won " + std::to_string(result.won) +
           ", lost " + std::to_string(result.lost) + ", turns " + std::to_string(result.turns);
}

std::string SpeedLine(const SimulationResult& result) {
    // These replace zero divisors after an empty run. For 1000 battles, 9000 turns and 2 s the
    // line gives 500 battles/s, 4500 turns/s and 9.00 turns per battle.
    double seconds = result.seconds > 0.0 ? result.seconds : 1e-9;
    double battles = result.battles > 0 ? result.battles : 1;
    char text[256];
    std::snprintf(
        text, sizeof text,
        "speed: %.0f battles/s, %.0f turns/s, %.2f turns and %.1f frames per battle, step %g s",
        result.battles / seconds, static_cast<double>(result.turns) / seconds,
        static_cast<double>(result.turns) / battles, static_cast<double>(result.frames) / battles,
        static_cast<double>(result.step));
    return text;
}

}  // namespace klonky
