#pragma once

#include <cstdint>

#include "core/Board.h"
#include "core/GameEnums.h"

namespace game::rules {

// The rules engine's formation tests on a given board: colours from the board, the marked flag
// from the board view (marked stones do not count).
class PieceProtectionUtils {
public:
    static bool IsInBounds(const Board& board, int row, int col);
    static bool IsSamePieceAndNotMarked(const Board& board, int row, int col, PieceType pieceType);
    static bool CheckForLine(const Board& board, int row, int col, PieceType pieceType,
                             int requiredCount);
    static bool CheckForSquare(const Board& board, int row, int col, PieceType pieceType);
    static bool IsPieceProtected(const Board& board, int row, int col, PieceType pieceType);
    // IsPieceProtected of every stone, each with its own colour, at once: Board::Bit of each
    // protected one is set. One pass over the board instead of a scan per stone.
    static std::uint64_t ProtectedStones(const Board& board);
};

}  // namespace game::rules
