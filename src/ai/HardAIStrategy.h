#pragma once

#include <cstdint>
#include <vector>

#include "ai/HeuristicStrategyBase.h"

namespace game {

// The heuristic opponent: rates every candidate action with a weighted sum of board features and
// takes the best one. The minimax opponent hands it marking, removal and transition removal, and
// placement and movement when its search is off; the evaluation terms and board tests are public
// so that it and the tests can use them directly.
class HardAIStrategy : public HeuristicStrategyBase {
public:
    // How the own stones stand, which selects the destination terms of a move.
    enum class MovementBoardState : std::int32_t {
        Scattered = 0,
        ClusteredPreSquare = 1,
        Neutral = 2,
    };

    // The own generator is seeded from the process-wide seed source (engine::Random::Seed).
    HardAIStrategy() = default;
    explicit HardAIStrategy(std::uint64_t seed) : HeuristicStrategyBase(seed) {}

    const int WIN_SCORE = 16000;
    const int BLOCK_OPPONENT_WIN_SCORE = 15000;
    const int BLOCK_OPPONENT_SQUARE_SCORE = 25000;
    const int FORM_SQUARE_SCORE = 24000;
    const int FORM_SQUARE_POTENTIAL_SCORE = 20000;
    const int BLOCK_OPPONENT_POTENTIAL_SCORE = 19000;
    const int SURROUND_OPPONENT_PIECE_SCORE = 17000;
    const int CRITICAL_POSITION_SCORE = 18000;
    const int FORM_FIVE_SCORE = 10000;
    const int FORM_FOUR_SCORE = 8000;
    const int FORM_THREE_SCORE = 6000;
    const int BLOCK_OPPONENT_THREE_SCORE = 14000;
    const int CENTER_POSITION_SCORE = 500;
    const int NEAR_FRIEND_SCORE = 400;
    const int FORM_CLUSTER_SCORE = 800;
    const int SCATTER_CENTER_MULTIPLIER = 2;
    const int SCATTER_EDGE_PENALTY = 400;
    const int CLUSTER_SQUARE_MULTIPLIER = 2;
    const int TRANSITION_SURROUNDED_PIECE_BONUS = 10000;
    const int TRANSITION_IMMINENT_THREAT_BONUS = 20000;
    const int TRANSITION_NETWORK_IMPORTANCE_BONUS = 8000;

    // Decisions.
    CellPos GetPlacementMove(Board board) override;
    // ((-1,-1), (-1,-1)) when no own stone can move.
    Move GetMovementMove(Board board) override;
    std::vector<CellPos> GetPiecesToMark(Board board, int count) override;
    std::vector<CellPos> GetPiecesToRemove(Board board, int count, bool forcedRemoval) override;
    // The rules engine argument is not consulted.
    CellPos GetTransitionRemovalMove(Board board, Player aiPlayerMakingMove,
                                     GameRules* rules) override;

    // The first empty cell, row-major, where an own stone would form a square or a line of six,
    // or where an opponent stone would; `move` is (0, 0) when there is none.
    bool TryFindImmediatePlacement(const Board& board, PieceType own, CellPos& move) const;
    // An empty cell, drawn with a preference for central ones; (-1, -1) with a warning when the
    // board is full.
    CellPos GetRandomEmptyCell(const Board& board);

    // Placement evaluation and its terms.
    int EvaluatePlacement(const Board& board, int row, int col, PieceType own) const;
    int EvaluateDualTwoByTwoPreparation(const Board& board, int row, int col, PieceType opp) const;
    int EvaluateClusterFormation(const Board& board, int row, int col, PieceType own) const;
    int EvaluateSurroundingOpponent(const Board& board, int row, int col, PieceType own) const;
    int EvaluateCriticalPosition(const Board& board, int row, int col, PieceType own) const;
    int CalculateDistanceToCenterScore(int row, int col) const;

    // Movement evaluation and its terms. `after` is the board after the move, `before` the board
    // before it.
    MovementBoardState ComputeMovementBoardState(const Board& board, PieceType own) const;
    int EvaluateMove(const Board& after, int fromRow, int fromCol, int toRow, int toCol,
                     PieceType own, const Board& before, MovementBoardState state) const;
    int EvaluateChainRewardPotential(const Board& board, int row, int col, PieceType own) const;

    // Removal evaluation and its terms.
    // INT_MIN for a cell that holds no opponent stone or a protected one.
    int EvaluateOpponentPiece(const Board& board, int row, int col, PieceType own) const;
    int EvaluateNetworkImportance(const Board& board, int row, int col, PieceType type) const;
    int CountPotentialStructures(const Board& board, PieceType type) const;
    int CountSurroundingAIPiecesOrEdges(const Board& board, int row, int col, PieceType own) const;
    bool CheckIfOpponentCanFormRewardNear(const Board& board, int row, int col,
                                          PieceType opp) const;

    // Board tests beyond the shared ones.
    // Three of a 2x2 block's four cells hold `type` and the fourth is empty, with the cell
    // either one of the three or the empty one.
    bool CheckForPotentialSquare(const Board& board, int row, int col, PieceType type) const;
    bool CheckForThreeInRow(const Board& board, int row, int col, PieceType type) const;
    int CountAdjacentEight(const Board& board, int row, int col, PieceType type) const;
    // Marks are not consulted.
    int CountAdjacentPieces(const Board& board, int row, int col, PieceType type) const;
    bool IsInSquare(const Board& board, int row, int col, PieceType type) const;
    bool IsInLine(const Board& board, int row, int col, PieceType type, int lineLength) const;
    bool IsProtectedPiece(const Board& board, int row, int col, PieceType type) const;
    bool HasUnprotectedPieces(const Board& board, PieceType type) const;

private:
    // The own formation at (row, col) of a board holding the own stone there, first match only;
    // `squareMultiplier` scales the square, as movement on a clustered board does.
    int OwnFormationScore(const Board& withStone, int row, int col, PieceType own,
                          int squareMultiplier) const;
    // Would a `type` stone on the cell complete a square or an available line of six?
    bool CompletesReward(const Board& withStone, int row, int col, PieceType type) const;
    // Fisher-Yates from the last element down.
    void Shuffle(std::vector<CellPos>& cells);
    std::vector<CellPos> BestOpponentStones(const Board& board, std::vector<CellPos> candidates,
                                            int count) const;
};

}  // namespace game
