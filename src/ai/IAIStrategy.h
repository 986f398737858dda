#pragma once

#include <utility>
#include <vector>

#include "ai/StrategySnapshot.h"
#include "core/Board.h"
#include "core/CellPos.h"
#include "core/GameEnums.h"

namespace game {

class GameRules;

// A move: (from, to).
using Move = std::pair<CellPos, CellPos>;

// The contract of every computer opponent. Each question receives a fresh copy of the rules
// engine's board, which the strategy may change; answers are positions, and a -1 coordinate
// means "no answer". Strategies never change the match themselves.
class IAIStrategy {
public:
    virtual ~IAIStrategy() = default;

    virtual void Initialize(Player aiPlayer, AIDifficulty difficulty, int boardSize) = 0;
    virtual void SetThinkingTime(float seconds) = 0;
    virtual CellPos GetPlacementMove(Board board) = 0;
    virtual Move GetMovementMove(Board board) = 0;
    virtual std::vector<CellPos> GetPiecesToMark(Board board, int count) = 0;
    virtual std::vector<CellPos> GetPiecesToRemove(Board board, int count, bool forcedRemoval) = 0;
    // The rules engine is passed for queries only (it may be null).
    virtual CellPos GetTransitionRemovalMove(Board boardState, Player aiPlayer,
                                             GameRules* gameRules) = 0;
    virtual void AddMarkedPosition(CellPos position) = 0;
    virtual void RemoveMarkedPosition(CellPos position) = 0;
    virtual void ClearMarkedPositions() = 0;
    virtual bool IsPositionMarked(CellPos position) const = 0;
    // Every implementation answers GetMovementMove(board) and ignores the player.
    virtual Move GetMove(Board board, Player currentPlayer) = 0;

    // The opponent's own state, to save an unfinished match. Without an override: the marks
    // only, which the opponent itself cannot report, so none.
    virtual StrategySnapshot TakeSnapshot() const { return {}; }
    // Continues from a snapshot taken by an opponent of the same kind, size and side. False
    // and nothing changed when it does not fit (a mark off the board, an unusable generator).
    virtual bool RestoreSnapshot(const StrategySnapshot& snapshot) {
        ClearMarkedPositions();
        for (const CellPos& position : snapshot.markedPositions)
            AddMarkedPosition(position);
        return true;
    }
};

}  // namespace game
