// Start-up with the null renderer at 540 x 960: the game scene built all at once up to its
// first drawn frame, the loading scene's first frame (its view and the first slice), and the
// whole load, content files included, through the loading scene up to the first frame after it.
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

// A headless game with no pixels and nothing in its scene yet.
struct Headless {
    Game game;
    HeadlessFrontEnd frontEnd{game, HeadlessFrontEnd::Settings{{540, 960}, false, 1.0f / 60.0f}};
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

}  // namespace
}  // namespace klonky

BENCHMARK_MAIN();
