#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/storage/PrefStore.h"

// One preference write followed by the durable flush, as after a game over. Target: a
// median of at most 5 ms per Set + Save. Besides the usual per-repetition aggregates, each
// run reports the median and the 99th percentile of the single Set + Save times.
static void BM_SetIntAndSave(benchmark::State& state) {
    const std::string dir = "/tmp/vyr-bench-storage-" + std::to_string(getpid());
    std::string message;
    auto store = rt::PrefStore::Open(dir + "/prefs.db", &message);
    if (!store) {
        state.SkipWithError(message.c_str());
        return;
    }
    std::vector<double> millis;
    millis.reserve(static_cast<size_t>(state.max_iterations));
    int value = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (!store->SetInt("Leaderboard_0_0", ++value) || !store->Save()) {
            state.SkipWithError("write failed");
            break;
        }
        millis.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    if (!millis.empty()) {
        std::sort(millis.begin(), millis.end());
        state.counters["median_ms"] = millis[millis.size() / 2];
        state.counters["p99_ms"] = millis[millis.size() * 99 / 100];
    }
    store.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_SetIntAndSave)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(500)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
