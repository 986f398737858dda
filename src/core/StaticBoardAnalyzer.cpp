/*
 * Decides whether one stone belongs to a line of six or a square by handing a colour test to the
 * shared formation scans.
 */
#include "core/StaticBoardAnalyzer.h"

#include "core/FormationScan.h"

namespace game {
namespace {

constexpr int RAW_LINE_LENGTH = 6;

// The bounds test comes before the board is read, since a scan may probe cells past the edge.
bool HoldsStone(const Board& board, int row, int col, PieceType pieceType) {
    return pieceType != PieceType::Empty && board.InBounds(row, col) &&
           board(row, col) == pieceType;
}

}  // namespace

bool StaticBoardAnalyzer::IsPartOfLine(const Board& board, int row, int col, PieceType pieceType) {
    // The examined cell is tested here because the line scan counts it whatever it holds.
    if (!HoldsStone(board, row, col, pieceType)) return false;
    return formation::AnyLine(row, col, RAW_LINE_LENGTH,
                              [&](int r, int c) { return HoldsStone(board, r, c, pieceType); });
}

bool StaticBoardAnalyzer::IsPartOfSquare(const Board& board, int row, int col,
                                         PieceType pieceType) {
    if (!HoldsStone(board, row, col, pieceType)) return false;
    return formation::AnySquare(row, col,
                                [&](int r, int c) { return HoldsStone(board, r, c, pieceType); });
}

}  // namespace game
