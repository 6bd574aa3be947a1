// Gauntlet throughput against the battle simulator's, both at the harness's step: each
// iteration plays bot gauntlet runs in one simulation until at least 50 enemies have been met,
// or 50 single bot battles; the time per battle (one enemy met) of each is the figure to
// compare.
#include <benchmark/benchmark.h>

#include "bench/BattleContent.h"
#include "engine/core/Log.h"
#include "game/battle/SimulateBattles.h"
#include "game/hatching/SimulateGauntlett.h"

namespace klonky {
namespace {

constexpr long ENEMIES = 50;

const bench::BattleContent& Content() {
    return bench::LoadedBattleContent();
}

void PerBattle(benchmark::State& state, double battles) {
    state.counters["battles/s"] = benchmark::Counter(battles, benchmark::Counter::kIsRate);
    // Seconds per battle, printed with its unit prefix (22u: 22 microseconds).
    state.counters["time/battle"] =
        benchmark::Counter(battles, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_GauntlettOf50Enemies(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Warning);
    GauntlettSimulationOptions options;
    options.seed = 1;
    // Runs of the shipped content meet about ten enemies each.
    options.runs = 5;
    double met = 0;
    for (auto _ : state) {
        long enemies = 0;
        while (enemies < ENEMIES) {
            GauntlettSimulationResult result =
                SimulateGauntlett(Content().monsters, Content().items, options);
            enemies += result.enemiesBeaten + result.runs;
            ++options.seed;
        }
        met += static_cast<double>(enemies);
    }
    PerBattle(state, met);
}
BENCHMARK(BM_GauntlettOf50Enemies)->Unit(benchmark::kMillisecond);

void BM_50Battles(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Warning);
    uint64_t seed = 1;
    for (auto _ : state) {
        SimulationResult result =
            SimulateBattles(Content().monsters, Content().items, ENEMIES, seed++);
        benchmark::DoNotOptimize(result);
    }
    PerBattle(state, static_cast<double>(state.iterations()) * ENEMIES);
}
BENCHMARK(BM_50Battles)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace klonky

BENCHMARK_MAIN();
