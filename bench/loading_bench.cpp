// Start-up with the null renderer at 540 x 960: the game scene built all at once up to its
// first drawn frame, the loading scene's first frame (its view and the first slice), and the
// whole load, content files included, through the loading scene up to the first frame after it
// (the start screen). Then a frame of the start screen, its city living behind it, with the
// null renderer and with the software rasterizer.
#include <benchmark/benchmark.h>

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/game/Game.h"
#include "engine/platform/HeadlessFrontEnd.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/WorldPass.h"
#include "game/shell/GameContent.h"
#include "game/shell/GameScene.h"
#include "game/shell/LoadingView.h"
#include "game/shell/SceneLoader.h"

namespace klonky {
namespace {

const GameContent& Loaded() {
    static const GameContent content = LoadGameContent(Content::DefaultDirectory());
    return content;
}

// A headless game, with no pixels unless asked, and nothing in its scene yet.
struct Headless {
    explicit Headless(bool pixels = false)
        : frontEnd(game, HeadlessFrontEnd::Settings{{540, 960}, pixels, 1.0f / 60.0f}) {}
    Game game;
    HeadlessFrontEnd frontEnd;
    UiSystem ui{&frontEnd.GetPresentation()};
    WorldPass world{frontEnd.GetPresentation(), game.GetScene()};
};

// The loading view over the content files and the game scene, as the game starts.
struct Loading : Headless {
    GameContent content;
    SceneLoader loader;
    GameSceneBuild build{game, content};
    Loading() {
        AddContentSteps(loader, Content::DefaultDirectory(), content);
        AddGameSceneSteps(loader, build);
        LoadingView::Build(game.GetScene(), loader);
    }
};

void GameSceneToFirstFrame(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Error);
    Loaded();
    for (auto _ : state) {
        Headless run;
        BuildGameScene(run.game, Loaded());
        run.frontEnd.StepFrame();
        benchmark::DoNotOptimize(run.frontEnd.FramesDrawn());
    }
}
BENCHMARK(GameSceneToFirstFrame)->Unit(benchmark::kMicrosecond);

void LoadingSceneFirstFrame(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Error);
    for (auto _ : state) {
        Loading run;
        run.frontEnd.StepFrame();
        benchmark::DoNotOptimize(run.loader.Progress());
    }
}
BENCHMARK(LoadingSceneFirstFrame)->Unit(benchmark::kMicrosecond);

void LoadingToFirstFrameAfter(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Error);
    long frames = 0;
    for (auto _ : state) {
        Loading run;
        while (!run.loader.Done()) run.frontEnd.StepFrame();
        run.frontEnd.StepFrame();
        frames = run.frontEnd.FramesDrawn();
    }
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(LoadingToFirstFrameAfter)->Unit(benchmark::kMicrosecond);

// Frames of the start screen a second after it came up: the monsters idle, sparkles drift.
void StartScreenFrame(benchmark::State& state, bool pixels) {
    Log::SetConsoleLevel(LogLevel::Error);
    Headless run(pixels);
    BuildGameScene(run.game, Loaded());
    for (int i = 0; i < 60; ++i) run.frontEnd.StepFrame();
    for (auto _ : state) run.frontEnd.StepFrame();
    state.counters["shapes"] = static_cast<double>(run.world.DrawnCount());
}

void StartScreenFrameNull(benchmark::State& state) {
    StartScreenFrame(state, false);
}
BENCHMARK(StartScreenFrameNull)->Unit(benchmark::kMicrosecond)->Iterations(1200);

void StartScreenFrameSoftware(benchmark::State& state) {
    StartScreenFrame(state, true);
}
BENCHMARK(StartScreenFrameSoftware)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
}  // namespace klonky

BENCHMARK_MAIN();
