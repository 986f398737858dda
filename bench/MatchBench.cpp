// Whole headless matches on a virtual clock: the bot (easy) against the easy opponent.
#include <benchmark/benchmark.h>

#include "engine/Log.h"
#include "match/selfplay/SelfPlayRunner.h"

namespace {

using namespace game;

void WholeMatches(benchmark::State& state, BoardSize size) {
    engine::LogCapture quiet;  // the match's debug lines are not part of what is measured
    SelfPlayRunner::Config config;
    config.size = size;
    config.seed = 2026;
    SelfPlayRunner runner(config);
    int index = 0;
    double virtualSeconds = 0;
    for (auto _ : state) {
        const SelfPlayRunner::Outcome outcome = runner.PlayMatch(index++);
        virtualSeconds += outcome.virtualSeconds;
        benchmark::DoNotOptimize(outcome.turns);
        quiet.Clear();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["matches/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["virtual_s/match"] = virtualSeconds / static_cast<double>(state.iterations());
}

void BM_WholeMatchAgainstEasy8x8(benchmark::State& state) {
    WholeMatches(state, BoardSize::Size8x8);
}
void BM_WholeMatchAgainstEasy6x6(benchmark::State& state) {
    WholeMatches(state, BoardSize::Size6x6);
}

}  // namespace

BENCHMARK(BM_WholeMatchAgainstEasy8x8)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_WholeMatchAgainstEasy6x6)->Unit(benchmark::kMillisecond)->MinTime(2.0);
