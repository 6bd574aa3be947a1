// The battle on screen: a battle frame (city stage, both monsters, the HUD, effects as they
// come) drawn headless at 540 x 960 with the software rasterizer and with the null backend,
// and the start of a battle on screen up to its first drawn frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/game/Game.h"
#include "engine/platform/HeadlessFrontEnd.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/WorldPass.h"
#include "game/battle/BattleHarness.h"
#include "game/services/adverts/Adverts.h"
#include "game/services/adverts/HouseAdvertProvider.h"
#include "game/shell/GameContent.h"
#include "game/shell/GameScene.h"
#include "game/shell/QuickPlay.h"

namespace klonky {
namespace {

const GameContent& Loaded() {
    static const GameContent content = LoadGameContent(Content::DefaultDirectory());
    return content;
}

// Everything `klonky --battle` builds, headless.
struct BattleOnScreen {
    explicit BattleOnScreen(bool pixels)
        : frontEnd(game, HeadlessFrontEnd::Settings{{540, 960}, pixels, 1.0f / 60.0f}),
          ui(&frontEnd.GetPresentation()) {
        handles = BuildGameScene(game, Loaded());
        handles.ShowBattle(BattleMatch{{CharacterId::Barney, 8}, {CharacterId::Kong, 8}});
        world = std::make_unique<WorldPass>(frontEnd.GetPresentation(), game.GetScene());
    }
    Game game;
    HeadlessFrontEnd frontEnd;
    UiSystem ui;
    GameSceneHandles handles;
    std::unique_ptr<WorldPass> world;
};

// Frames of a live battle: past the intro, a move is tapped whenever one is taken, so the
// measured frames include attacks, effects, close-ups and floating numbers.
// With `banner`, a house-advert banner is on show along the foot of the screen.
void RunBattle(benchmark::State& state, bool pixels, bool banner = false) {
    Log::SetConsoleLevel(LogLevel::Error);
    Random::SeedAll(3);
    BattleOnScreen battle(pixels);
    for (int i = 0; i < 150; ++i) battle.frontEnd.StepFrame();
    if (banner) {
        Adverts& adverts = *battle.game.GetScene().FindObjectOfType<Adverts>(true);
        auto picture = std::make_shared<HouseAdPicture>(
            HouseAdPicture{1080, 160, std::vector<uint32_t>(1080 * 160, 0x3a8dffffu)});
        dynamic_cast<HouseAdvertProvider&>(adverts.Provider())
            .SetPicker([picture](const std::string&) {
                return std::optional<SponsorAdvert>(SponsorAdvert{"bench1", picture, {}});
            });
        adverts.Banner().ShowBanner();
        if (!adverts.Banner().isShowing()) state.SkipWithError("the banner did not show");
    }
    long frames = 0;
    for (auto _ : state) {
        BattleHarness& harness = battle.handles.quickPlay->Harness();
        if (harness.BattleRunning()) harness.ChooseMove(1 + static_cast<int>(frames / 400 % 2));
        battle.frontEnd.StepFrame();
        ++frames;
    }
    state.counters["shapes"] = static_cast<double>(battle.world->DrawnCount());
}

void BattleFrameSoftware(benchmark::State& state) {
    RunBattle(state, true);
}
BENCHMARK(BattleFrameSoftware)->Unit(benchmark::kMillisecond)->Iterations(1200);

void BattleFrameNull(benchmark::State& state) {
    RunBattle(state, false);
}
BENCHMARK(BattleFrameNull)->Unit(benchmark::kMicrosecond)->Iterations(1200);

void BattleFrameSoftwareWithBanner(benchmark::State& state) {
    RunBattle(state, true, true);
}
BENCHMARK(BattleFrameSoftwareWithBanner)->Unit(benchmark::kMillisecond)->Iterations(1200);

void BattleFrameNullWithBanner(benchmark::State& state) {
    RunBattle(state, false, true);
}
BENCHMARK(BattleFrameNullWithBanner)->Unit(benchmark::kMicrosecond)->Iterations(1200);

// From nothing to the first drawn frame of the battle (content already loaded, as the app
// loads it before it builds anything).
void BattleStartUpToFirstFrame(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Error);
    Loaded();
    for (auto _ : state) {
        BattleOnScreen battle(true);
        battle.frontEnd.StepFrame();
        benchmark::DoNotOptimize(battle.frontEnd.FramesDrawn());
    }
}
BENCHMARK(BattleStartUpToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace klonky

BENCHMARK_MAIN();
