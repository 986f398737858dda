// The hard opponent's search at depth 3 with a budget no search reaches.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "ai/BenchPositions.h"
#include "ai/MinimaxAI.h"
#include "ai/PositionEvaluator.h"
#include "ai/SearchBenchSignature.h"
#include "engine/Calendar.h"

namespace {

using namespace game;

// About eleven and a half days, so the depth ends a search and not the clock. Node counts
// therefore do not depend on the speed of the machine.
constexpr float UNLIMITED_SECONDS = 1.0e6f;

// Built on the first call from the source folder fixed at compile time, so the benchmark finds the
// file from any working directory.
const std::string& PositionsFile() {
    static const std::string path =
        std::string(FANGZHEN_SOURCE_DIR) + "/bench/positions/mid8x8.txt";
    return path;
}

// Reads the file once, on first use, and keeps the result for the whole run. A file that cannot be
// read gives an empty list and a message on stderr.
const std::vector<BenchPosition>& Positions() {
    static const std::vector<BenchPosition> positions = [] {
        auto loaded = LoadBenchPositions(PositionsFile());
        if (!loaded) {
            std::fprintf(stderr, "cannot read %s\n", PositionsFile().c_str());
            return std::vector<BenchPosition>{};
        }
        return *loaded;
    }();
    return positions;
}

MinimaxAI MakeSearch(int size, PieceType side) {
    return MinimaxAI(size, side,
                     MinimaxAI::BitEvaluationFunction(
                         [](const BitBoard& board, PieceType ai, PieceType opponent) {
                             return PositionEvaluator::EvaluatePosition(board, ai, opponent, 0);
                         }),
                     UNLIMITED_SECONDS);
}

// One search; returns the nodes it ran.
int SearchOnce(const BenchPosition& position) {
    // A new search object for each call, so nothing one search keeps in its object can shorten the
    // next. The statistics must be read after the search has run.
    MinimaxAI search = MakeSearch(position.board.Size(), position.sideToMove);
    if (position.movingPhase) {
        benchmark::DoNotOptimize(search.FindBestMovementMove(position.board, BENCH_SEARCH_DEPTH));
    } else {
        benchmark::DoNotOptimize(search.FindBestPlacementMove(position.board, BENCH_SEARCH_DEPTH));
    }
    return search.GetLastSearchStats().NodesEvaluated;
}

void BM_PlacementEmpty8x8(benchmark::State& state) {
    // An empty board in the placing phase with White to move.
    const BenchPosition empty{false, PieceType::White, Board(8)};
    int nodes = 0;
    for (auto _ : state)
        nodes = SearchOnce(empty);
    state.counters["nodes"] = nodes;
}
BENCHMARK(BM_PlacementEmpty8x8)->Unit(benchmark::kMillisecond);

void BM_Position(benchmark::State& state) {
    const BenchPosition& position = Positions().at(static_cast<std::size_t>(state.range(0)));
    int nodes = 0;
    for (auto _ : state)
        nodes = SearchOnce(position);
    state.counters["nodes"] = nodes;
    state.SetLabel(position.movingPhase ? "move" : "place");
}
// DenseRange includes both ends, so the file must hold at least 20 positions; at() throws for an
// index beyond the list.
BENCHMARK(BM_Position)->DenseRange(0, 19)->Unit(benchmark::kMillisecond);

// Median and slowest of the mid-game positions, each timed as the best of a few runs.
void BM_MidgameSummary(benchmark::State& state) {
    std::vector<double> ms;
    for (auto _ : state) {
        ms.clear();
        for (const BenchPosition& position : Positions()) {
            // Larger than any real time, so the first run always replaces it. The best of five
            // drops runs slowed down by other work on the machine.
            double best = 1e300;
            for (int run = 0; run < 5; ++run) {
                const double start = engine::Stopwatch::NowSeconds();
                SearchOnce(position);
                best = std::min(best, (engine::Stopwatch::NowSeconds() - start) * 1000.0);
            }
            ms.push_back(best);
        }
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        // Averages the two middle entries: 9 and 10 of 20. For an odd count both indices are the
        // same, such as 10 and 10 of 21.
        state.counters["median_ms"] = (ms[(ms.size() - 1) / 2] + ms[ms.size() / 2]) / 2;
        state.counters["slowest_ms"] = ms.back();
    }
}
// One iteration is enough, as the body already repeats each search five times. The counters hold
// the result; the reported time is the sum of all the runs.
BENCHMARK(BM_MidgameSummary)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Signature(benchmark::State& state) {
    BenchSignature signature;
    for (auto _ : state)
        signature = RunSearchBenchSignature(PositionsFile());
    // The counters and the label come from the last iteration's signature.
    state.counters["nodes"] = static_cast<double>(signature.nodes);
    state.counters["pruning"] = static_cast<double>(signature.pruning);
    state.SetLabel(FormatBenchSignature(signature));
}
BENCHMARK(BM_Signature)->Unit(benchmark::kMillisecond);

}  // namespace
