#pragma once

#include <cstdint>

#include "ai/BoardMasks.h"

namespace game {

// The searcher's quick formation tests for every cell at once, on the stones `own` of one
// colour. The examined cell itself is never looked at.
class FormationBits {
public:
    // Cells with a 2x2 block around them, inside the board, whose three other cells are own.
    static std::uint64_t SquareCompletions(const BoardMasks& m, std::uint64_t own);
    // The same with at least two of the three other cells own.
    static std::uint64_t PotentialSquares(const BoardMasks& m, std::uint64_t own);
    // Cells among `cells` with at least five own stones within five cells along their row, or
    // along their column (not necessarily consecutive).
    static std::uint64_t LineCompletions(const BoardMasks& m, std::uint64_t own,
                                         std::uint64_t cells);
};

}  // namespace game
