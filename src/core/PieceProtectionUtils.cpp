#include "core/PieceProtectionUtils.h"

#include "core/StaticBoardAnalyzer.h"

namespace game {

bool PieceProtectionUtils::IsPieceProtected(const Board& board, int row, int col,
                                            PieceType pieceType) {
    if (pieceType == PieceType::Empty || !board.InBounds(row, col) || board(row, col) != pieceType)
        return false;
    return StaticBoardAnalyzer::IsPartOfLine(board, row, col, pieceType) ||
           StaticBoardAnalyzer::IsPartOfSquare(board, row, col, pieceType);
}

}  // namespace game
