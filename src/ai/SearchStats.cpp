/*
 * Joins the counters into one line of text for reading, each number in plain decimal and the time
 * in whole milliseconds.
 */
#include "ai/SearchStats.h"

namespace game {

std::string SearchStats::ToString() const {
    return "Nodes: " + std::to_string(NodesEvaluated) +
           ", Prunings: " + std::to_string(PruningCount) +
           ", Depth: " + std::to_string(DepthReached) + ", Time: " + std::to_string(SearchTimeMs) +
           "ms, Branch: " + std::to_string(BranchingFactor);
}

}  // namespace game
