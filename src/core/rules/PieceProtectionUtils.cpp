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
    return !(cell && cell->pieceData && cell->pieceData->isMarked);
}

bool PieceProtectionUtils::CheckForLine(const Board& board, int row, int col, PieceType pieceType,
                                        int requiredCount) {
    if (pieceType == PieceType::Empty) return false;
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

}  // namespace game::rules
