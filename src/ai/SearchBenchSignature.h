#pragma once

#include <string>

namespace game {

// What the hard opponent's search does on the benchmark positions: the sums of NodesEvaluated
// and PruningCount of one depth-3 search per position (placements in the placing phase, moves
// in the moving phase) with a budget no search reaches, and the time they took. The first three
// fields change only when what the search does changes.
struct BenchSignature {
    long long nodes = 0;
    long long pruning = 0;
    int positions = 0;
    double ms = 0;
    double nps = 0;
};

constexpr int BENCH_SEARCH_DEPTH = 3;

// All zero when the file cannot be read or parsed.
BenchSignature RunSearchBenchSignature(const std::string& positionsFile);
// "nodes=… pruning=… positions=… ms=… nps=…" (ms with one decimal, nps a whole number).
std::string FormatBenchSignature(const BenchSignature& signature);

}  // namespace game
