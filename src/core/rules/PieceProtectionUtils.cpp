/*
 * Tests lines and squares on a board while leaving out stones marked on the board view. The
 * single-cell tests pass IsSamePieceAndNotMarked to the formation scans; ProtectedStones builds
 * bit masks instead and must give the same answers. Both read marks through BoardViewLookup, so
 * results depend on the current view as well as on the board passed in.
 */
#include "core/rules/PieceProtectionUtils.h"

#include "core/BoardViewLookup.h"
#include "core/FormationScan.h"

namespace game::rules {

bool PieceProtectionUtils::IsInBounds(const Board& board, int row, int col) {
    return board.InBounds(row, col);
}

bool PieceProtectionUtils::IsSamePieceAndNotMarked(const Board& board, int row, int col,
                                                   PieceType pieceType) {
    if (!IsInBounds(board, row, col) || board(row, col) != pieceType) return false;
    const BoardCell* cell = BoardViewLookup::GetLogicalCell(row, col);
    // A cell without a view or without piece data counts as unmarked, so the test then rests on
    // the board's colour alone.
    return !(cell && cell->pieceData && cell->pieceData->isMarked);
}

bool PieceProtectionUtils::CheckForLine(const Board& board, int row, int col, PieceType pieceType,
                                        int requiredCount) {
    if (pieceType == PieceType::Empty) return false;
    // The predicate is not applied to the examined cell: with five unmarked black stones at
    // columns 1 to 5 of row 0, asking about (0, 0) for six gives true even if it is empty.
    return formation::AnyLine(row, col, requiredCount, [&](int r, int c) {
        return IsSamePieceAndNotMarked(board, r, c, pieceType);
    });
}

bool PieceProtectionUtils::CheckForSquare(const Board& board, int row, int col,
                                          PieceType pieceType) {
    // Four empty cells are no square.
    if (pieceType == PieceType::Empty) return false;
    return formation::AnySquare(
        row, col, [&](int r, int c) { return IsSamePieceAndNotMarked(board, r, c, pieceType); });
}

bool PieceProtectionUtils::IsPieceProtected(const Board& board, int row, int col,
                                            PieceType pieceType) {
    // Only a stone of that colour can be protected; the line scan alone would count the
    // examined cell whatever it holds.
    if (!IsInBounds(board, row, col) || board(row, col) != pieceType) return false;
    return CheckForLine(board, row, col, pieceType, 6) ||
           CheckForSquare(board, row, col, pieceType);
}

std::uint64_t PieceProtectionUtils::ProtectedStones(const Board& board) {
    // Per colour: the unmarked stones, and the marked ones.
    std::uint64_t unmarked[2] = {0, 0};
    std::uint64_t marked[2] = {0, 0};
    for (int r = 0; r < board.Size(); ++r) {
        for (int c = 0; c < board.Size(); ++c) {
            const PieceType type = board(r, c);
            if (type != PieceType::Black && type != PieceType::White) continue;
            const int colour = type == PieceType::Black ? 0 : 1;
            const BoardCell* cell = BoardViewLookup::GetLogicalCell(r, c);
            const bool isMarked = cell && cell->pieceData && cell->pieceData->isMarked;
            (isMarked ? marked : unmarked)[colour] |= Board::Bit(r, c);
        }
    }
    std::uint64_t result = 0;
    for (int colour = 0; colour < 2; ++colour) {
        // Unmarked stones can support one another, so one scan per colour settles them all.
        result |=
            formation::InLinesOfSix(unmarked[colour]) | formation::InSquares(unmarked[colour]);
        // A marked stone is in no square, but a line counts it among its six.
        for (std::uint64_t rest = marked[colour]; rest != 0; rest &= rest - 1) {
            // Isolates the lowest set bit: binary 1100 gives 0100, and the loop step then clears
            // it, leaving 1000.
            const std::uint64_t stone = rest & (~rest + 1);
            // Each marked stone is added alone, so two marked stones never complete a line
            // together. Five unmarked stones and one marked protect only the marked one through
            // that line, which is why the result is cut down to `stone`.
            if (formation::InLinesOfSix(unmarked[colour] | stone) & stone) result |= stone;
        }
    }
    return result;
}

}  // namespace game::rules
