// Battle throughput: whole bot battles as --simulate-battles runs them, at the harness's step.
#include <benchmark/benchmark.h>

#include "bench/BattleContent.h"
#include "engine/core/Log.h"
#include "game/battle/SimulateBattles.h"

namespace klonky {
namespace {

const bench::BattleContent& Content() {
    return bench::LoadedBattleContent();
}

// Battles, turns and frames per second of bot battles; the step is the harness's own.
void BM_SimulateBattles(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Warning);
    const int battles = static_cast<int>(state.range(0));
    const float step = state.range(1) == 0 ? SIMULATION_STEP : 1.0f / 60.0f;
    long turns = 0;
    long frames = 0;
    uint64_t seed = 1;
    for (auto _ : state) {
        SimulationResult result =
            SimulateBattles(Content().monsters, Content().items, battles, seed++, step);
        turns += result.turns;
        frames += result.frames;
        benchmark::DoNotOptimize(result);
    }
    const double total = static_cast<double>(state.iterations()) * battles;
    state.counters["battles/s"] = benchmark::Counter(total, benchmark::Counter::kIsRate);
    state.counters["turns/s"] =
        benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kIsRate);
    state.counters["turns/battle"] = static_cast<double>(turns) / total;
    state.counters["frames/battle"] = static_cast<double>(frames) / total;
    state.counters["step_s"] = step;
}
BENCHMARK(BM_SimulateBattles)->Args({2000, 0})->Args({200, 1})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace klonky

BENCHMARK_MAIN();
