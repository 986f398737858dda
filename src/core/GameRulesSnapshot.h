#pragma once

#include <cstdint>
#include <vector>

#include "core/CellPos.h"
#include "core/CellPosJson.h"
#include "core/GameEnums.h"
#include "core/PositionRewardHistory.h"
#include "engine/Json.h"

namespace game {

// The whole state of one rules engine as a plain value, for saving an unfinished match and
// continuing it later. GameRules::TakeSnapshot makes one; GameRules::RestoreSnapshot checks it
// whole before it changes anything.
struct GameRulesSnapshot {
    int boardSize = 0;
    int lineRewardLimit = 1;
    // Row-major PieceType values, boardSize * boardSize of them.
    std::vector<int> cells;
    Player currentPlayer = Player::White;
    GameState currentGameState = GameState::PlacingPieces;
    bool isPlacingPhase = true;
    // Per player (Black, White), one flag per row or column.
    std::vector<std::vector<bool>> rowLineUsed;
    std::vector<std::vector<bool>> colLineUsed;
    int blackTurnCount = 1;
    int whiteTurnCount = 1;
    // In position order.
    std::vector<PositionRewardHistory> rewardHistory;
    std::int64_t lastFallbackTicks = 0;

    friend bool operator==(const GameRulesSnapshot&, const GameRulesSnapshot&) = default;
};

FZ_JSON_RECORD(PositionRewardHistory, pieceId, lastRewardTurn, position, player, previousPosition)
FZ_JSON_RECORD(GameRulesSnapshot, boardSize, lineRewardLimit, cells, currentPlayer,
               currentGameState, isPlacingPhase, rowLineUsed, colLineUsed, blackTurnCount,
               whiteTurnCount, rewardHistory, lastFallbackTicks)

}  // namespace game
