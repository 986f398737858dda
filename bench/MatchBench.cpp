// Whole headless matches on a virtual clock, as `fangzhen --selfplay` plays them: two easy bots,
// the easy bot against the easy and against the hard opponent. Each reports matches per second
// and the allocations of one match.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/Log.h"
#include "match/selfplay/SelfPlayRunner.h"

namespace {
std::atomic<long long> allocations{0};
}  // namespace

// Counted for the whole benchmark binary; the relaxed increment costs next to nothing. GCC
// sees through the replaced functions once inlined and takes malloc/free for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using namespace game;

void WholeMatches(benchmark::State& state, BoardSize size, GameMode mode,
                  AIDifficulty difficulty) {
    // Debug lines are off, as in --selfplay and in the game without --verbose.
    const engine::LogLevel previousLevel = engine::Log::MinimumLevel();
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    SelfPlayRunner::Config config;
    config.size = size;
    config.mode = mode;
    config.difficulty = difficulty;
    config.seed = 2026;
    SelfPlayRunner runner(config);
    int index = 0;
    double virtualSeconds = 0;
    const long long allocationsBefore = allocations.load();
    for (auto _ : state) {
        const SelfPlayRunner::Outcome outcome = runner.PlayMatch(index++);
        virtualSeconds += outcome.virtualSeconds;
        benchmark::DoNotOptimize(outcome.turns);
    }
    const double matches = static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
    state.counters["matches/s"] = benchmark::Counter(matches, benchmark::Counter::kIsRate);
    state.counters["virtual_s/match"] = virtualSeconds / matches;
    state.counters["allocs/match"] =
        static_cast<double>(allocations.load() - allocationsBefore) / matches;
    engine::Log::SetMinimumLevel(previousLevel);
}

void BM_WholeMatchTwoEasyBots8x8(benchmark::State& state) {
    WholeMatches(state, BoardSize::Size8x8, GameMode::LocalVsLocal, AIDifficulty::Easy);
}
void BM_WholeMatchAgainstEasy8x8(benchmark::State& state) {
    WholeMatches(state, BoardSize::Size8x8, GameMode::LocalVsAI, AIDifficulty::Easy);
}
void BM_WholeMatchAgainstEasy6x6(benchmark::State& state) {
    WholeMatches(state, BoardSize::Size6x6, GameMode::LocalVsAI, AIDifficulty::Easy);
}
void BM_WholeMatchAgainstHard8x8(benchmark::State& state) {
    WholeMatches(state, BoardSize::Size8x8, GameMode::LocalVsAI, AIDifficulty::Hard);
}

}  // namespace

BENCHMARK(BM_WholeMatchTwoEasyBots8x8)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_WholeMatchAgainstEasy8x8)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_WholeMatchAgainstEasy6x6)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_WholeMatchAgainstHard8x8)->Unit(benchmark::kMillisecond)->MinTime(3.0);
