#pragma once

#include <string>

#include "core/CellPos.h"
#include "core/GameEnums.h"

namespace game {

// One remembered reward trigger, kept by the rules engine under the position where the
// formation was completed.
struct PositionRewardHistory {
    std::string pieceId;     // identity key of the stone that triggered
    int lastRewardTurn = 0;  // the triggering player's turn counter at the time
    CellPos position;
    Player player = Player::None;
    CellPos previousPosition;  // where the stone came from; the cell itself for a placement

    friend bool operator==(const PositionRewardHistory&, const PositionRewardHistory&) = default;
};

}  // namespace game
