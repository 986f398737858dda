#pragma once

#include "core/Board.h"
#include "core/GameEnums.h"

namespace game {

// Raw formation tests on a board copy for the computer opponents: colours only, marks ignored.
class StaticBoardAnalyzer {
public:
    static bool IsPartOfLine(const Board& board, int row, int col, PieceType pieceType);
    static bool IsPartOfSquare(const Board& board, int row, int col, PieceType pieceType);
    static bool IsInBounds(int r, int c, int boardSize) {
        return r >= 0 && r < boardSize && c >= 0 && c < boardSize;
    }
};

}  // namespace game
