#pragma once

#include <cstdint>
#include <vector>

#include "core/CellPos.h"
#include "core/CellPosJson.h"
#include "engine/Json.h"

namespace game {

// What a computer opponent carries from one decision to the next, as a plain value, for saving
// an unfinished match and continuing it later.
struct StrategySnapshot {
    // The stones the match reported as marked, in position order.
    std::vector<CellPos> markedPositions;
    // The state of the opponent's own generator (four words); empty for an opponent without one.
    std::vector<std::uint64_t> random;
    // The hard opponent's last move, for its reverse-move rule.
    bool hasLastMovement = false;
    CellPos lastMovementFrom;
    CellPos lastMovementTo;

    friend bool operator==(const StrategySnapshot&, const StrategySnapshot&) = default;
};

FZ_JSON_RECORD(StrategySnapshot, markedPositions, random, hasLastMovement, lastMovementFrom,
               lastMovementTo)

}  // namespace game
