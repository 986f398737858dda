/*
 * Runs one search on each benchmark position and adds up the counters and the time, then renders
 * the totals as a single line. The node, pruning and position totals can be compared between runs,
 * while ms and nps depend on the machine.
 */
#include "ai/SearchBenchSignature.h"

#include <cstdio>

#include "ai/BenchPositions.h"
#include "ai/MinimaxAI.h"
#include "ai/PositionEvaluator.h"
#include "engine/Calendar.h"

namespace game {
namespace {

// Far beyond any search of the benchmark, so none is cut off.
constexpr float UNLIMITED_SECONDS = 1.0e6f;

}  // namespace

BenchSignature RunSearchBenchSignature(const std::string& positionsFile) {
    BenchSignature signature;
    const auto positions = LoadBenchPositions(positionsFile);
    // The signature still holds its zero defaults here.
    if (!positions) return signature;
    double seconds = 0;
    for (const BenchPosition& position : *positions) {
        // A fresh searcher per position: its counters are that search's alone.
        MinimaxAI search(position.board.Size(), position.sideToMove,
                         MinimaxAI::BitEvaluationFunction(
                             [](const BitBoard& board, PieceType ai, PieceType opponent) {
                                 // The zero means that no stone is marked for removal, so every
                                 // stone of a colour is usable.
                                 return PositionEvaluator::EvaluatePosition(board, ai, opponent, 0);
                             }),
                         UNLIMITED_SECONDS);
        // Only the search is timed; loading the file and building the searcher stay outside.
        const double start = engine::Stopwatch::NowSeconds();
        if (position.movingPhase) {
            search.FindBestMovementMove(position.board, BENCH_SEARCH_DEPTH);
        } else {
            search.FindBestPlacementMove(position.board, BENCH_SEARCH_DEPTH);
        }
        seconds += engine::Stopwatch::NowSeconds() - start;
        const SearchStats stats = search.GetLastSearchStats();
        // The per-search int is added to a long long, which leaves room for the sum over many
        // positions.
        signature.nodes += stats.NodesEvaluated;
        signature.pruning += stats.PruningCount;
        ++signature.positions;
    }
    signature.ms = seconds * 1000.0;
    // Guards the division when there were no positions or the clock did not advance.
    signature.nps = seconds > 0 ? static_cast<double>(signature.nodes) / seconds : 0.0;
    return signature;
}

std::string FormatBenchSignature(const BenchSignature& signature) {
    char text[160];
    // snprintf never writes past the buffer and ends the text with a null, cutting a longer line
    // short.
    std::snprintf(text, sizeof text, "nodes=%lld pruning=%lld positions=%d ms=%.1f nps=%.0f",
                  signature.nodes, signature.pruning, signature.positions, signature.ms,
                  signature.nps);
    return text;
}

}  // namespace game
