#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ai/HardAIStrategy.h"
#include "ai/IAIStrategy.h"
#include "ai/MinimaxAI.h"
#include "ai/PlayerBehaviorLearner.h"
#include "core/Board.h"
#include "core/CellPos.h"
#include "core/GameEnums.h"

namespace game {

class GameRules;

// The opponent of difficulty Hard: a one-move look-ahead for immediate formations, then an
// alpha-beta search scored with EvaluatePosition; marking and removals (and placements and moves
// while the search is off) come from the heuristic strategy. It refuses to move a stone straight
// back where it came from when another stone can move, and carries the player behaviour learner
// that the match reports the human's play to.
class HardAIStrategyWithMinimax : public IAIStrategy {
public:
    static constexpr int DIVERSITY_BONUS = 50;

    HardAIStrategyWithMinimax();
    ~HardAIStrategyWithMinimax() override;
    // The searcher's evaluation refers back to this object.
    HardAIStrategyWithMinimax(const HardAIStrategyWithMinimax&) = delete;
    HardAIStrategyWithMinimax& operator=(const HardAIStrategyWithMinimax&) = delete;

    // Strategy contract.
    void Initialize(Player player, AIDifficulty aiDifficulty, int boardSizeParam) override;
    // Stored only: an existing searcher keeps its budget.
    void SetThinkingTime(float seconds) override;
    CellPos GetPlacementMove(Board board) override;
    // ((0,0), (0,0)) when the search finds no legal move.
    Move GetMovementMove(Board board) override;
    std::vector<CellPos> GetPiecesToMark(Board board, int count) override;
    std::vector<CellPos> GetPiecesToRemove(Board board, int count, bool forcedRemoval) override;
    CellPos GetTransitionRemovalMove(Board boardState, Player player, GameRules* rules) override;
    void AddMarkedPosition(CellPos position) override;
    void RemoveMarkedPosition(CellPos position) override;
    void ClearMarkedPositions() override;
    bool IsPositionMarked(CellPos position) const override;
    Move GetMove(Board board, Player currentPlayer) override;
    // Its marks and last move, with the heuristic strategy's generator.
    StrategySnapshot TakeSnapshot() const override;
    bool RestoreSnapshot(const StrategySnapshot& snapshot) override;

    // Outside the contract: the rules engine for the line reward limits (also handed to the
    // heuristic strategy). May be null.
    void SetGameRules(GameRules* rules);
    // Before Initialize: with the search off, placements and moves come from the heuristic
    // strategy.
    void SetEnableMinimax(bool enabled) { enableMinimax = enabled; }

    // Learner hooks; each does nothing without a learner.
    void NotifyGameStart(const std::string& boardSize);
    void RecordPlayerAction(const std::string& actionType, CellPos position);
    void NotifyGameEnd(bool playerWon, int playerScore, int aiScore);
    std::map<std::string, float> GetAdaptiveWeights() const;

    // The look-ahead: the first empty cell, row-major, where an own stone forms a square or a
    // six (diagonals included, line limits ignored) or where an opponent stone would. Writes
    // into `board` and restores it; `move` is (0, 0) when there is none.
    bool TryFindImmediatePlacement(Board& board, CellPos& move) const;
    bool FormsSquareThroughCell(const Board& board, int row, int col, PieceType type) const;
    bool FormsLineThroughCell(const Board& board, int row, int col, PieceType type,
                              int lineLength) const;

    // The reverse-move rule.
    bool IsReverseMovement(const Move& move) const;
    Move FindAlternativeMovement(const Board& board, const Move& currentBestMove) const;
    int EvaluateMovementQuality(const Board& boardAfterMove, const Move& move) const;

    // The search's evaluation; marked stones count as absent.
    int EvaluatePosition(const Board& board, PieceType aiType, PieceType opponentType) const;
    bool CheckForCompleteSquare(const Board& board, PieceType type) const;
    bool CheckForCompleteLine(const Board& board, PieceType type, int lineLength) const;
    int CountPotentialSquares(const Board& board, PieceType type) const;
    int CountMissingCornerSquares(const Board& board, PieceType type) const;
    int CountPieces(const Board& board, PieceType type) const;
    int EvaluateClusterness(const Board& board, PieceType type) const;

    Player GetAiPlayer() const { return aiPlayer; }
    AIDifficulty GetDifficulty() const { return difficulty; }
    int GetMinimaxSearchDepth() const { return minimaxSearchDepth; }
    float GetThinkingTime() const { return thinkingTime; }
    int GetBoardSize() const { return boardSize; }
    const MinimaxAI* GetMinimaxEngine() const { return minimaxEngine.get(); }
    const HardAIStrategy* GetHardAIFallback() const { return hardAIFallback.get(); }
    const PlayerBehaviorLearner* GetBehaviorLearner() const { return behaviorLearner.get(); }
    PlayerBehaviorLearner* GetBehaviorLearner() { return behaviorLearner.get(); }
    const Move& GetLastMovement() const { return lastMovement; }
    bool HasLastMovement() const { return hasLastMovement; }

private:
    int minimaxSearchDepth = 3;
    float thinkingTime = 1.0f;
    bool enableMinimax = true;
    Player aiPlayer = Player::White;
    AIDifficulty difficulty = AIDifficulty::Hard;
    int boardSize = 6;
    PieceType aiPieceType = PieceType::White;
    PieceType opponentPieceType = PieceType::Black;
    GameRules* gameRules = nullptr;
    std::unique_ptr<HardAIStrategy> hardAIFallback;
    std::unique_ptr<MinimaxAI> minimaxEngine;
    std::unique_ptr<PlayerBehaviorLearner> behaviorLearner;
    std::set<CellPos> markedPositions;
    Move lastMovement{{0, 0}, {0, 0}};
    bool hasLastMovement = false;

    // markedPositions as bits, for the evaluation at the search's leaves.
    std::uint64_t markedMask = 0;

    bool IsUsable(const Board& board, int row, int col, PieceType type) const;
    BitBoard Bits(const Board& board) const;
};

}  // namespace game
