// The store's costs: a read served from memory, the frame's cost of handing 100 changed keys to
// the SQLite backend (percentiles per EndFrame), and the writer's sustained rate.
// The save file goes to $KLONKY_BENCH_DIR, or /var/tmp, which is on disk on usual systems.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/SqliteBackend.h"
#include "engine/store/Store.h"

namespace klonky {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Owns a fresh directory for one benchmark's save file and deletes it with all its contents at the
// end of the scope. Declare it before the store or backend that writes there: locals are destroyed
// in reverse order, so the database is then gone before its directory.
class BenchDir {
  public:
    BenchDir() {
        const char* base = std::getenv("KLONKY_BENCH_DIR");
        // mkdtemp needs the name to end in six X characters and overwrites them in place, which is
        // why the path is built in a mutable string and read back from it afterwards.
        std::string pattern = (fs::path(base ? base : "/var/tmp") / "klonky-store-bench-XXXXXX");
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed in " + pattern);
        path = pattern;
    }
    ~BenchDir() {
        // The error_code overload reports a failed removal without throwing, as an exception
        // leaving a destructor would end the program.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

// Numbers the keys from zero: Keys(3, "frame.key") gives frame.key.0, frame.key.1 and frame.key.2.
std::vector<std::string> Keys(int count, const char* prefix) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back(fmt::format("{}.{}", prefix, i));
    return keys;
}

void BM_StoreGetInt(benchmark::State& state) {
    Store store(std::make_unique<MemoryBackend>());
    std::vector<std::string> keys = Keys(1000, "player.stat");
    for (size_t i = 0; i < keys.size(); ++i) store.SetInt(keys[i], static_cast<int32_t>(i));
    // Ends the frame before the timing starts, so the reads are not measured with the 1000 sets
    // still waiting to be handed over.
    store.EndFrame();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetInt(keys[i]));
        // Walks all the keys in order and wraps from 999 to 0, so the reads are spread over the
        // whole set. The modulo is part of the measured time.
        i = (i + 1) % keys.size();
    }
}
BENCHMARK(BM_StoreGetInt);

// The same reads through keys made once, as a monster's level and the tutorial flags are read.
void BM_StoreGetIntByKey(benchmark::State& state) {
    Store store(std::make_unique<MemoryBackend>());
    std::vector<StoreKey> keys;
    for (const std::string& text : Keys(1000, "player.stat")) keys.emplace_back(text);
    for (size_t i = 0; i < keys.size(); ++i) store.SetInt(keys[i], static_cast<int32_t>(i));
    store.EndFrame();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetInt(keys[i]));
        i = (i + 1) % keys.size();
    }
}
BENCHMARK(BM_StoreGetIntByKey);

// Unlike the integer benchmark, this one does not end the frame before the loop, so the reads must
// find values set in the same frame.
void BM_StoreGetFloat(benchmark::State& state) {
    Store store(std::make_unique<MemoryBackend>());
    std::vector<std::string> keys = Keys(1000, "settings.volume");
    for (size_t i = 0; i < keys.size(); ++i) store.SetFloat(keys[i], static_cast<float>(i));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetFloat(keys[i]));
        i = (i + 1) % keys.size();
    }
}
BENCHMARK(BM_StoreGetFloat);

void BM_StoreGetShortString(benchmark::State& state) {
    Store store(std::make_unique<MemoryBackend>());
    std::vector<std::string> keys = Keys(1000, "monster.name");
    // Five characters fit the inline buffer of the common std::string implementations, so a copy
    // of this value needs no heap memory.
    for (size_t i = 0; i < keys.size(); ++i) store.SetString(keys[i], "Klonk");
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetString(keys[i]));
        i = (i + 1) % keys.size();
    }
}
BENCHMARK(BM_StoreGetShortString);

// The main thread's cost of EndFrame with 100 changed keys, against the real SQLite backend.
// range(0): microseconds to sleep between frames (0: back to back, the writer merges frames;
// 1000: every frame gets its own commit, like a game at a high frame rate).
void BM_EndFrame100Keys(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Error);
    BenchDir dir;
    Store store(SqliteBackend::Open(dir.path));
    std::vector<std::string> keys = Keys(100, "frame.key");
    const auto pause = std::chrono::microseconds(state.range(0));
    std::vector<double> micros;
    // Room for every sample up front, so that recording one never reallocates in the middle of the
    // run.
    micros.reserve(static_cast<size_t>(state.max_iterations));
    int32_t frame = 0;
    for (auto _ : state) {
        ++frame;
        // The frame number differs from the value of the frame before, so all 100 keys really
        // change. These sets lie outside the timed span.
        for (const std::string& key : keys) store.SetInt(key, frame);
        auto start = Clock::now();
        store.EndFrame();
        auto end = Clock::now();
        double us = std::chrono::duration<double, std::micro>(end - start).count();
        micros.push_back(us);
        // Manual time is given in seconds: 250 microseconds become 0.00025. The sets and the sleep
        // therefore do not count towards the reported time.
        state.SetIterationTime(us * 1e-6);
        if (pause.count() > 0) std::this_thread::sleep_for(pause);
    }
    store.Save();
    std::sort(micros.begin(), micros.end());
    // Picks a percentile by truncated index, so micros must be sorted and not empty. With 20000
    // samples, 0.50 reads index 10000; the min keeps the index inside the vector even for a q of
    // 1.
    auto at = [&](double q) {
        return micros[std::min(micros.size() - 1, static_cast<size_t>(q * micros.size()))];
    };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["p99.9_us"] = at(0.999);
    state.counters["max_us"] = micros.back();
    // The cast holds because this store was built on a SqliteBackend above.
    auto& backend = static_cast<SqliteBackend&>(store.Backend());
    state.counters["commits"] = static_cast<double>(backend.GetStats().transactions);
    state.counters["checkpoints"] = static_cast<double>(backend.GetStats().checkpoints);
}
BENCHMARK(BM_EndFrame100Keys)
    ->Arg(0)
    ->Iterations(20000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
// The sleeps alone take at least three seconds here (3000 times 1000 microseconds), against none
// in the run above.
BENCHMARK(BM_EndFrame100Keys)
    ->Arg(1000)
    ->Iterations(3000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

StoreBatch Batch100(const std::vector<std::string>& keys, int32_t frame) {
    StoreBatch batch;
    batch.changes.reserve(keys.size());
    for (const std::string& key : keys) batch.changes.push_back({key, frame});
    return batch;
}

// Turns a wall-clock span into rates. The factor of 100 must match the number of keys the callers
// put in a batch: 5000 batches in 2 seconds give 2500 batches and 250000 keys per second.
void ReportRate(benchmark::State& state, Clock::duration elapsed, uint64_t batches,
                const SqliteBackend& backend) {
    double seconds = std::chrono::duration<double>(elapsed).count();
    state.counters["batches_per_s"] = static_cast<double>(batches) / seconds;
    state.counters["keys_per_s"] = static_cast<double>(batches) * 100.0 / seconds;
    state.counters["commits_per_s"] =
        static_cast<double>(backend.GetStats().transactions) / seconds;
}

// The writer's sustained rate when batches arrive faster than it commits: it folds what is
// queued into one transaction.
void BM_WriterSustainedMerged(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Error);
    BenchDir dir;
    auto backend = SqliteBackend::Open(dir.path);
    std::vector<std::string> keys = Keys(100, "frame.key");
    int32_t frame = 0;
    auto start = Clock::now();
    for (auto _ : state) backend->Submit(Batch100(keys, ++frame));
    // Flushed before the clock is read, so the elapsed time covers the batches still queued when
    // the loop ends. Without it the rate would count work that had not been written yet.
    backend->Flush();
    ReportRate(state, Clock::now() - start, static_cast<uint64_t>(frame), *backend);
}
BENCHMARK(BM_WriterSustainedMerged)->Iterations(100000)->Unit(benchmark::kMicrosecond);

// One batch per transaction: each batch is committed before the next is handed over.
void BM_WriterOneCommitPerBatch(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Error);
    BenchDir dir;
    auto backend = SqliteBackend::Open(dir.path);
    std::vector<std::string> keys = Keys(100, "frame.key");
    int32_t frame = 0;
    auto start = Clock::now();
    for (auto _ : state) {
        backend->Submit(Batch100(keys, ++frame));
        // Frame is also the number of batches submitted so far, so the wait ends once the latest
        // one is committed. It yields instead of sleeping, to add little delay of its own, and it
        // leaves nothing queued to flush after the loop.
        while (backend->GetStats().batchesCommitted < static_cast<uint64_t>(frame)) {
            std::this_thread::yield();
        }
    }
    ReportRate(state, Clock::now() - start, static_cast<uint64_t>(frame), *backend);
    state.counters["checkpoints"] = static_cast<double>(backend->GetStats().checkpoints);
}
BENCHMARK(BM_WriterOneCommitPerBatch)->Iterations(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace klonky

BENCHMARK_MAIN();
