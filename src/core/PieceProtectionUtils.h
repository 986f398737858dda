#pragma once

#include <cstdint>

#include "core/Board.h"
#include "core/GameEnums.h"
#include "core/rules/PieceProtectionUtils.h"

namespace game {

// The computer opponents' raw protection test: colours only, marks ignored.
class PieceProtectionUtils {
public:
    static bool IsPieceProtected(const Board& board, int row, int col, PieceType pieceType);
    // IsPieceProtected of every stone of that colour at once, as Board::Bit masks.
    static std::uint64_t ProtectedStones(const Board& board, PieceType pieceType);
};

}  // namespace game
