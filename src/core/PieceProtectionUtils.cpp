/*
 * Tests by colour alone whether stones stand in a line of six or a square, for one cell through
 * StaticBoardAnalyzer or for a whole colour through bit masks.
 */
#include "core/PieceProtectionUtils.h"

#include "core/FormationScan.h"
#include "core/StaticBoardAnalyzer.h"

namespace game {

bool PieceProtectionUtils::IsPieceProtected(const Board& board, int row, int col,
                                            PieceType pieceType) {
    if (pieceType == PieceType::Empty || !board.InBounds(row, col) || board(row, col) != pieceType)
        return false;
    return StaticBoardAnalyzer::IsPartOfLine(board, row, col, pieceType) ||
           StaticBoardAnalyzer::IsPartOfSquare(board, row, col, pieceType);
}

std::uint64_t PieceProtectionUtils::ProtectedStones(const Board& board, PieceType pieceType) {
    // Without this, the empty cells themselves would be scanned as if they were stones.
    if (pieceType == PieceType::Empty) return 0;
    const std::uint64_t stones = board.Cells(pieceType);
    return formation::InLinesOfSix(stones) | formation::InSquares(stones);
}

}  // namespace game
