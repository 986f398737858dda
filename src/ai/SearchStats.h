#pragma once

#include <cstdint>
#include <string>

namespace game {

// Counters of a searcher. NodesEvaluated and PruningCount accumulate over all searches of one
// searcher; the other fields describe the last search.
struct SearchStats {
    int NodesEvaluated = 0;
    int PruningCount = 0;
    int DepthReached = 0;
    std::int64_t SearchTimeMs = 0;
    int BranchingFactor = 0;

    // "Nodes: {0}, Prunings: {1}, Depth: {2}, Time: {3}ms, Branch: {4}".
    std::string ToString() const;

    friend bool operator==(const SearchStats&, const SearchStats&) = default;
};

}  // namespace game
