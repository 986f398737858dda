/*
 * Scores a board by testing 64-bit sets of cells rather than walking the cells one at a time.
 * Stones of one colour are first reduced to the usable ones; shifted copies of that set are then
 * combined, so one bit answers for a whole 2x2 block, run or pair. EvaluatePosition returns at
 * once on a finished block or a run of six, and otherwise adds up weighted counts. The public
 * queries go through the same helpers, so they agree with the score on what a block or run is.
 */
#include "ai/PositionEvaluator.h"

#include "ai/BoardMasks.h"

namespace game {
namespace {

// The four cells of every in-bounds 2x2 block, read into the block's top-left bit.
struct BlockCells {
    std::uint64_t a, b, c, d;
};

// `right` is reused for the diagonal cell: shifting it once more by Below reads the bottom-right
// corner. The mask drops blocks that would leave the board.
BlockCells Blocks(const BoardMasks& m, std::uint64_t bits) {
    const std::uint64_t right = m.Right(bits);
    return {bits & m.squareTopLeft, right & m.squareTopLeft, m.Below(bits) & m.squareTopLeft,
            m.Below(right) & m.squareTopLeft};
}

std::uint64_t Usable(const BitBoard& board, PieceType type, std::uint64_t marked) {
    // Empty has no stones to count, so board.Of is not asked for it and the checks built on this
    // set find nothing.
    if (type == PieceType::Empty) return 0;
    return board.Of(type) & ~marked;
}

// Top-left bits of the blocks with exactly three cells of `usable` and some cell of `open`.
// Usable and empty-or-marked cells are disjoint, so this is both "at least three usable and at
// least one empty-or-marked" and "exactly three usable and exactly one empty-or-marked".
std::uint64_t ThreeUsableOneOpen(const BoardMasks& m, std::uint64_t usable,
                                 const BlockCells& open) {
    const BlockCells u = Blocks(m, usable);
    // Each term leaves out a different corner and demands that it be absent, so a block of four
    // matches none of them.
    const std::uint64_t three = (u.a & u.b & u.c & ~u.d) | (u.a & u.b & ~u.c & u.d) |
                                (u.a & ~u.b & u.c & u.d) | (~u.a & u.b & u.c & u.d);
    // The open cell needs no matching to the missing corner: the other three are usable, so it can
    // only be the fourth. An unmarked enemy stone there leaves all four open bits clear and the
    // block is not counted.
    return three & (open.a | open.b | open.c | open.d) & m.squareTopLeft;
}

BlockCells OpenCells(const BoardMasks& m, const BitBoard& board, std::uint64_t marked) {
    // The complement also sets bits that are no cell of the board; `valid` clears them. A marked
    // stone of either colour counts as open.
    return Blocks(m, (~(board.black | board.white) | marked) & m.valid);
}

bool HasFullBlock(const BoardMasks& m, std::uint64_t usable) {
    const BlockCells u = Blocks(m, usable);
    return (u.a & u.b & u.c & u.d) != 0;
}

bool HasRun(const BoardMasks& m, std::uint64_t usable, int lineLength) {
    if (lineLength <= 0) return m.valid != 0;
    // Cells that begin a run of the length: shrink the set by one neighbour per step.
    std::uint64_t rightRuns = usable;
    std::uint64_t downRuns = usable;
    // These hold the whole set moved by `step` cells, apart from the shrinking results. For length
    // 3, a start survives if the cells one and two places on are usable too.
    std::uint64_t shiftedRight = usable;
    std::uint64_t shiftedDown = usable;
    for (int step = 1; step < lineLength && (rightRuns | downRuns); ++step) {
        shiftedRight = m.Right(shiftedRight);
        shiftedDown = m.Below(shiftedDown);
        rightRuns &= shiftedRight;
        downRuns &= shiftedDown;
    }
    return (rightRuns | downRuns) != 0;
}

int AdjacentPairs(const BoardMasks& m, std::uint64_t stones) {
    // Looking only right and down counts each pair once: three in a row give 2, a full 2x2 block
    // gives 4.
    return PopCount(stones & m.Right(stones)) + PopCount(stones & m.Below(stones));
}

}  // namespace

int PositionEvaluator::EvaluatePosition(const BitBoard& board, PieceType aiType,
                                        PieceType opponentType, std::uint64_t marked) {
    const BoardMasks& m = BoardMasks::For(board.size);
    const std::uint64_t ai = Usable(board, aiType, marked);
    const std::uint64_t opponent = Usable(board, opponentType, marked);
    // The order decides when both sides qualify: blocks come before runs, and the AI's before the
    // opponent's.
    if (HasFullBlock(m, ai)) return 50000;
    if (HasFullBlock(m, opponent)) return -50000;
    if (HasRun(m, ai, 6)) return 40000;
    if (HasRun(m, opponent, 6)) return -40000;
    const BlockCells open = OpenCells(m, board, marked);
    // Potential squares and missing-corner squares are the same blocks.
    const int aiThrees = PopCount(ThreeUsableOneOpen(m, ai, open));
    const int opponentThrees = PopCount(ThreeUsableOneOpen(m, opponent, open));
    // Adjacency takes marked stones as well, unlike the usable sets above.
    const std::uint64_t aiStones = aiType == PieceType::Empty ? 0 : board.Of(aiType);
    const std::uint64_t opponentStones =
        opponentType == PieceType::Empty ? 0 : board.Of(opponentType);
    // A three is worth 14000 to the AI and costs 75000 for the opponent. An AI corner of three
    // with its fourth cell open, against no stones, scores 200*2 + 100*3 + 14000 = 14700.
    return 200 * (AdjacentPairs(m, aiStones) - AdjacentPairs(m, opponentStones)) +
           100 * (PopCount(ai) - PopCount(opponent)) + 6000 * aiThrees + 8000 * aiThrees -
           25000 * opponentThrees - 50000 * opponentThrees;
}

bool PositionEvaluator::CheckForCompleteSquare(const BitBoard& board, PieceType type,
                                               std::uint64_t marked) {
    return HasFullBlock(BoardMasks::For(board.size), Usable(board, type, marked));
}

bool PositionEvaluator::CheckForCompleteLine(const BitBoard& board, PieceType type, int lineLength,
                                             std::uint64_t marked) {
    // A length of zero or less is true on any board with cells, whatever the type.
    return HasRun(BoardMasks::For(board.size), Usable(board, type, marked), lineLength);
}

int PositionEvaluator::CountPotentialSquares(const BitBoard& board, PieceType type,
                                             std::uint64_t marked) {
    const BoardMasks& m = BoardMasks::For(board.size);
    return PopCount(
        ThreeUsableOneOpen(m, Usable(board, type, marked), OpenCells(m, board, marked)));
}

int PositionEvaluator::CountMissingCornerSquares(const BitBoard& board, PieceType type,
                                                 std::uint64_t marked) {
    return CountPotentialSquares(board, type, marked);
}

int PositionEvaluator::CountPieces(const BitBoard& board, PieceType type, std::uint64_t marked) {
    return PopCount(Usable(board, type, marked));
}

int PositionEvaluator::EvaluateClusterness(const BitBoard& board, PieceType type) {
    if (type == PieceType::Empty) return 0;
    return AdjacentPairs(BoardMasks::For(board.size), board.Of(type));
}

}  // namespace game
