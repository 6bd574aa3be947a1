// A typical world frame (a stage of 20 blocks, two monsters, 200 particles) drawn by our
// software rasterizer, by SDL's software renderer (for comparison) and by the null backend,
// and start-up of the headless front-end to its first software frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Game.h"
#include "engine/platform/HeadlessFrontEnd.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/render/software/SoftwareRenderer.h"
#include "engine/world/ShowcaseStage.h"
#include "engine/world/WorldPass.h"

namespace klonky {
namespace {

constexpr ShowcaseOptions BATTLE_STAGE{20, 2, 200, false, false};

void RunFrames(benchmark::State& state, Renderer& renderer) {
    Game game;
    Presentation presentation(renderer);
    WorldPass pass(presentation, game.GetScene());
    BuildShowcaseStage(game.GetScene(), BATTLE_STAGE);
    // Let the particles fill up first.
    for (int i = 0; i < 90; ++i) game.Step(1.0f / 60.0f);
    for (auto _ : state) {
        game.Step(1.0f / 60.0f);
        presentation.RenderFrame({});
    }
    state.counters["shapes"] = static_cast<double>(pass.DrawnCount());
}

void WorldFrameSoftware(benchmark::State& state) {
    SoftwareRenderer renderer({540, 960});
    RunFrames(state, renderer);
}
BENCHMARK(WorldFrameSoftware)->Unit(benchmark::kMillisecond);

void WorldFrameSdlSoftware(benchmark::State& state) {
    auto renderer = SdlRenderer::Offscreen({540, 960});
    RunFrames(state, *renderer);
}
BENCHMARK(WorldFrameSdlSoftware)->Unit(benchmark::kMillisecond);

void WorldFrameNull(benchmark::State& state) {
    NullRenderer renderer({540, 960});
    RunFrames(state, renderer);
    state.counters["triangles"] = static_cast<double>(renderer.GetCounts().triangles);
}
BENCHMARK(WorldFrameNull)->Unit(benchmark::kMillisecond);

void HeadlessStartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        Game game;
        HeadlessFrontEnd front(game, {{540, 960}, true, 1.0f / 60.0f});
        WorldPass pass(front.GetPresentation(), game.GetScene());
        BuildShowcaseStage(game.GetScene());
        front.StepFrame();
        benchmark::DoNotOptimize(pass.DrawnCount());
    }
}
BENCHMARK(HeadlessStartToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace klonky

BENCHMARK_MAIN();
