#pragma once

#include "core/Board.h"
#include "core/GameEnums.h"
#include "core/rules/PieceProtectionUtils.h"

namespace game {

// The computer opponents' raw protection test: colours only, marks ignored.
class PieceProtectionUtils {
public:
    static bool IsPieceProtected(const Board& board, int row, int col, PieceType pieceType);
};

}  // namespace game
