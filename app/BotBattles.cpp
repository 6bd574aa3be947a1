/*
 * Plays battles one after another without a window and counts those that end against those that
 * run out of game time. Battle i adds i to the base seed; that sum picks the match unless --battle
 * fixes it, seeds the game's random numbers and drives the bot's taps. Each battle builds its own
 * game, UI and scene, then lets the bot step frames until the harness reports an outcome or the
 * time bound passes. The first stall is kept as the options that name its seed and match.
 */
#include "app/BotBattles.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/BattleOption.h"
#include "app/LaunchOptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/game/Game.h"
#include "engine/platform/HeadlessFrontEnd.h"
#include "engine/store/SqliteBackend.h"
#include "engine/ui/TapTargets.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/BattleHarness.h"
#include "game/battle/BattleMatch.h"
#include "game/battle/BattleScreen.h"
#include "game/monsters/MonsterBreed.h"
#include "game/shell/GameContent.h"
#include "game/shell/GameScene.h"
#include "game/shell/QuickPlay.h"

namespace klonky {
namespace {

// Longer than any battle a player sits through; one still going then is stuck.
constexpr double STALL_SECONDS = 600.0;
// Coarser than the window's frames, fine enough for every wait of the battle to be seen.
constexpr float BOT_STEP = 1.0f / 30.0f;
// XORed into the battle seed, so the match picker and the tap bot start from different seeds
// although both derive from one number.
constexpr uint64_t PICK_SEED_MIX = 0x9e3779b97f4a7c15ULL;
constexpr uint64_t TAP_SEED_MIX = 0xbb67ae8584caa73bULL;
constexpr int MAX_RANDOM_LEVEL = 20;

struct BotBattle {
    BattleMatch match;
    bool finished = false;
    std::string stalledIn;  // the phase, when it stalled
};

// Player first, then enemy, each as name:level, because the stall line prints this text after
// --battle.
std::string Describe(const BattleMatch& m) {
    return std::string(CharacterIdName(m.player.id)) + ":" + std::to_string(m.player.level) + "," +
           std::string(CharacterIdName(m.enemy.id)) + ":" + std::to_string(m.enemy.level);
}

// Draws the player before the enemy, and for each the species before the level; another order
// would give a seed a different match. A breed capped at 12 asks for Range(1, 13), one capped at
// 50 for Range(1, 21).
BattleMatch RandomMatch(const MonsterContent& monsters, Random& random) {
    auto fighter = [&] {
        const MonsterBreed& breed = *monsters.Species[random.Pick(monsters.Species.size())];
        return BattleFighter{breed.Id,
                             random.Range(1, std::min(MAX_RANDOM_LEVEL, breed.MaxLevel) + 1)};
    };
    BattleFighter player = fighter();
    return BattleMatch{player, fighter()};
}

// Taps like an unhurried player: looks at what can be tapped, taps one of them, thinks a
// moment. It never pauses the game: the pause screen's abandon would end every battle early
// and hide a stall behind it.
class TapBot {
  public:
    explicit TapBot(uint64_t seed) : random(seed) {}

    // Steps one frame while waiting or when nothing can be tapped, and two for a tap. No path
    // returns without a step, so game time moves on and the loop in PlayOne can reach its bound.
    void Act(HeadlessFrontEnd& frontEnd, UiSystem& ui) {
        if (Time::Elapsed() < nextTapAt) {
            frontEnd.StepFrame();
            return;
        }
        std::vector<TapTarget> targets = FindTapTargets(ui);
        // The names are matched anywhere in the path, so objects beneath a match are dropped too.
        std::erase_if(targets, [](const TapTarget& t) {
            std::string path = t.object->Path();
            return path.find("pauseButton") != std::string::npos ||
                   path.find("BattleResult") != std::string::npos;
        });
        if (targets.empty()) {
            frontEnd.StepFrame();
            return;
        }
        const TapTarget& target = targets[random.Pick(targets.size())];
        InputQueue& input = frontEnd.GetPresentation().Input();
        // Press and release go into separate frames, both at the same point.
        input.Push({InputEvent::Kind::PointerDown, target.output, Key::Unknown});
        frontEnd.StepFrame();
        input.Push({InputEvent::Kind::PointerUp, target.output, Key::Unknown});
        frontEnd.StepFrame();
        // Counted from after the release, in game time: at the default step the wait is about 6 to
        // 30 frames.
        nextTapAt = Time::Elapsed() + random.Range(0.2f, 1.0f);
    }

  private:
    Random random;
    double nextTapAt = 0.0;
};

// Seeds before the game and scene are built, so what they draw while being built also follows from
// the seed. At the default step the time bound is about 18000 frames.
BotBattle PlayOne(const GameContent& content, const BattleMatch& match, uint64_t seed, float step,
                  const std::filesystem::path& dataDir) {
    BotBattle result;
    result.match = match;
    Random::SeedAll(seed);
    std::unique_ptr<StoreBackend> store;
    // With a data directory, every battle of the run opens that same store.
    if (dataDir.empty())
        store = std::make_unique<DiscardingBackend>();
    else
        store = SqliteBackend::Open(dataDir);
    Game game(std::move(store));
    HeadlessFrontEnd frontEnd(game, {.deltaTime = step});
    UiSystem ui(&frontEnd.GetPresentation());
    GameSceneHandles scene = BuildGameScene(game, content);
    BattleHarness& harness = scene.quickPlay->Harness();
    // Subscribed before the battle is shown, so its end cannot be missed.
    Subscription finished = harness.BattleFinished.Subscribe(
        [&result](const BattleHarness::Outcome&) { result.finished = true; });
    scene.ShowBattle(match);
    TapBot bot(seed ^ TAP_SEED_MIX);
    while (!result.finished && Time::Elapsed() < STALL_SECONDS) bot.Act(frontEnd, ui);
    // The phase is read while the screen still exists, before the game quits.
    if (!result.finished)
        result.stalledIn = TURN_PHASE_NAMES.Name(harness.Screen().CurrentTurnPhase());
    // The callback writes into result, so it is detached first and quitting cannot mark a stalled
    // battle as finished.
    finished.Reset();
    game.Quit();
    return result;
}

}  // namespace

int RunBotBattles(const LaunchOptions& options, const GameContent& content) {
    Log::SetConsoleLevel(LogLevel::Warning);
    BattleOption battleOption = ReadBattleOption(options, content.monsters);
    if (battleOption.refused) return 2;
    const std::optional<BattleMatch>& fixed = battleOption.match;
    const uint64_t seed = options.seed.value_or(0);
    const float step = options.deltaTimeGiven ? options.deltaTime : BOT_STEP;
    int finishedCount = 0, stalledCount = 0;
    std::string firstStall;
    for (int i = 0; i < options.botBattles; ++i) {
        // Battle i is the same as a run of one battle with --seed seed+i, so a stall can be
        // played again on its own.
        const uint64_t battleSeed = seed + static_cast<uint64_t>(i);
        Random picker(battleSeed ^ PICK_SEED_MIX);
        BattleMatch match = fixed ? *fixed : RandomMatch(content.monsters, picker);
        BotBattle battle;
        try {
            battle = PlayOne(content, match, battleSeed, step, options.dataDir);
        } catch (const StoreOpenError& e) {
            // Ends the whole run at once, without the summary line.
            std::cerr << "klonky: " << e.what() << "\n";
            return 1;
        }
        if (battle.finished) {
            ++finishedCount;
        } else if (stalledCount++ == 0) {
            // Every stall raises the counter, but only the first finds it at 0 and gets here.
            firstStall = "first stall: --seed " + std::to_string(battleSeed) + " --battle " +
                         Describe(match) + ", in phase " + battle.stalledIn;
        }
    }
    std::cout << "battles " << options.botBattles << ": finished " << finishedCount << ", stalled "
              << stalledCount << "\n";
    if (stalledCount > 0) std::cout << firstStall << "\n";
    return stalledCount > 0 ? 1 : 0;
}

}  // namespace klonky
