// A frame of a busy scene: 10,000 objects whose components update and 10,000 live routines,
// half waiting a frame and half waiting on frame time.
#include <benchmark/benchmark.h>

#include "engine/game/Game.h"

namespace klonky {
namespace {

struct Spinner : Behaviour<Spinner> {
    float angle = 0.0f;
    void Update() override { angle += 0.5f; }
};

Routine Forever(int kind) {
    for (;;) {
        if (kind == 0) {
            co_await NextFrame();
        } else {
            co_await Seconds(0.05);
        }
    }
}

void BM_FrameWithObjectsAndRoutines(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    Game game;
    Scene& scene = game.GetScene();
    for (int i = 0; i < count; ++i) {
        GameObject& object = scene.CreateObject("spinner");
        Spinner& spinner = object.AddComponent<Spinner>();
        spinner.StartRoutine(Forever(i % 2));
    }
    game.Step(1.0f / 60.0f);
    for (auto _ : state) {
        game.Step(1.0f / 60.0f);
    }
    state.counters["routines"] = static_cast<double>(scene.Routines().Count());
}
BENCHMARK(BM_FrameWithObjectsAndRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace klonky

BENCHMARK_MAIN();
