/*
 * Answers formation questions for all cells in parallel by combining bit masks of one colour's
 * stones. The two square tests get neighbour masks from Around and combine them per 2x2 block,
 * while LineCompletions counts stones in the row and column windows held by BoardMasks. Nothing is
 * kept between calls, so each result depends only on the masks and arguments passed in.
 */
#include "ai/FormationBits.h"

#include "ai/BitBoard.h"

namespace game {
namespace {

constexpr int OTHERS_FOR_LINE = BoardMasks::LINE_LENGTH - 1;

// The neighbour bits of every cell: orthogonal and diagonal, guarded at the edges.
struct Neighbours {
    std::uint64_t right, left, below, above, belowRight, belowLeft, aboveRight, aboveLeft;
};

// The diagonals are a vertical step applied to the already shifted right and left masks, so each
// needs only one further operation.
Neighbours Around(const BoardMasks& m, std::uint64_t own) {
    const std::uint64_t right = m.Right(own);
    const std::uint64_t left = m.Left(own);
    return {right,          left,          m.Below(own),   m.Above(own),
            m.Below(right), m.Below(left), m.Above(right), m.Above(left)};
}

std::uint64_t AllThree(std::uint64_t a, std::uint64_t b, std::uint64_t c) { return a & b & c; }

// A bit survives when any pair has it: a=1, b=0, c=1 passes through a & c.
std::uint64_t AtLeastTwo(std::uint64_t a, std::uint64_t b, std::uint64_t c) {
    return (a & b) | (a & c) | (b & c);
}

}  // namespace

std::uint64_t FormationBits::SquareCompletions(const BoardMasks& m, std::uint64_t own) {
    const Neighbours n = Around(m, own);
    return AllThree(n.right, n.below, n.belowRight) | AllThree(n.left, n.below, n.belowLeft) |
           AllThree(n.right, n.above, n.aboveRight) | AllThree(n.left, n.above, n.aboveLeft);
}

std::uint64_t FormationBits::PotentialSquares(const BoardMasks& m, std::uint64_t own) {
    const Neighbours n = Around(m, own);
    return AtLeastTwo(n.right, n.below, n.belowRight) | AtLeastTwo(n.left, n.below, n.belowLeft) |
           AtLeastTwo(n.right, n.above, n.aboveRight) | AtLeastTwo(n.left, n.above, n.aboveLeft);
}

std::uint64_t FormationBits::LineCompletions(const BoardMasks& m, std::uint64_t own,
                                             std::uint64_t cells) {
    std::uint64_t result = 0;
    for (int i = 0; i < m.size; ++i) {
        // A row or column with fewer than five own stones cannot complete anything.
        if (PopCount(own & m.rows[i]) >= OTHERS_FOR_LINE) {
            // Visits set bits from the lowest up: binary 10100 gives p = 2 and adds 00100 to the
            // result, then clearing that bit leaves 10000. The loop ends at zero, so countr_zero
            // is not called on an empty mask.
            for (std::uint64_t left = cells & m.rows[i]; left; left &= left - 1) {
                const int p = std::countr_zero(left);
                if (PopCount(own & m.rowWindow[p]) >= OTHERS_FOR_LINE) result |= left & -left;
            }
        }
        if (PopCount(own & m.cols[i]) >= OTHERS_FOR_LINE) {
            for (std::uint64_t left = cells & m.cols[i]; left; left &= left - 1) {
                const int p = std::countr_zero(left);
                if (PopCount(own & m.colWindow[p]) >= OTHERS_FOR_LINE) result |= left & -left;
            }
        }
    }
    return result;
}

}  // namespace game
