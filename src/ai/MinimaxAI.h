#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "ai/BitBoard.h"
#include "ai/BoardMasks.h"
#include "ai/IAIStrategy.h"
#include "ai/SearchStats.h"
#include "core/Board.h"
#include "core/CellPos.h"
#include "core/GameEnums.h"
#include "engine/Calendar.h"

namespace game {

// Depth-limited alpha-beta minimax with iterative deepening, move ordering and a wall-clock
// budget. The root is the AI's own placement or one-step move; every ply below it is a
// placement of the side to move on any empty cell. It sees colours only (no rewards, marks or
// line limits) and scores leaves with the evaluation it is given.
//
// The search runs on bit sets with one board that is changed and restored in place, and orders
// candidates without sorting; the order is the one a stable sort by the ordering score gives
// (equal scores keep scan order), so a search that is not cut off by its budget is reproducible.
// Each root candidate is searched with the best root score so far as its lower bound: a
// candidate that cannot beat it is cut off early, and since only a strictly better value
// replaces the pick, the first best candidate still wins ties and the chosen move is the one a
// full-window search chooses. The clock is read at every root candidate and every
// CLOCK_CHECK_INTERVAL nodes below it.
class MinimaxAI {
public:
    static constexpr int DEFAULT_MAX_DEPTH = 3;
    static constexpr bool ENABLE_MOVE_ORDERING = true;
    static constexpr bool ENABLE_ALPHA_BETA_PRUNING = true;
    static constexpr int CLOCK_CHECK_INTERVAL = 1024;

    // (board, AI colour, opponent colour) -> score; larger is better for the AI.
    using EvaluationFunction = std::function<int(const Board&, PieceType, PieceType)>;
    // The same on bit sets, for evaluations that are fast on them.
    using BitEvaluationFunction = std::function<int(const BitBoard&, PieceType, PieceType)>;

    MinimaxAI(int boardSize, PieceType aiType, EvaluationFunction evaluationFunc,
              float timeLimitSeconds);
    MinimaxAI(int boardSize, PieceType aiType, BitEvaluationFunction evaluationFunc,
              float timeLimitSeconds);

    // (0, 0) when the board has no empty cell.
    CellPos FindBestPlacementMove(const Board& board, int searchDepth);
    // ((0, 0), (0, 0)) when no AI stone can move.
    Move FindBestMovementMove(const Board& board, int searchDepth);
    SearchStats GetLastSearchStats() const { return lastSearchStats; }

    // The value of the board for the AI, searched `depth` plies of placements deep.
    int Minimax(const Board& board, int depth, bool isMaximizing, int alpha, int beta);

    // Candidate generation and ordering on a board (the search uses bit-set forms of them).
    std::vector<CellPos> GetLegalPlacements(const Board& board) const;
    std::vector<Move> GetLegalMovements(const Board& board) const;
    void OrderMovesByHeuristic(const Board& board, std::vector<CellPos>& moves,
                               PieceType pieceType) const;
    void OrderMovementsByHeuristic(const Board& board, std::vector<Move>& moves) const;
    int PlacementOrderingScore(const Board& board, CellPos p, PieceType pieceType) const;
    int MovementOrderingScore(const Board& board, const Move& move) const;

    // Quick tests on colours only; p itself is not examined.
    bool CanFormSquare(const Board& board, CellPos p, PieceType type) const;
    bool CanFormLine(const Board& board, CellPos p, PieceType type, int lineLength) const;
    bool CanFormPotentialSquare(const Board& board, CellPos p, PieceType type) const;
    int CountAdjacentPieces(const Board& board, CellPos p, PieceType type) const;
    bool IsInBounds(int row, int col) const;

    int BoardSize() const { return boardSize; }
    PieceType AIPieceType() const { return aiPieceType; }
    float TimeLimitMs() const { return timeLimit; }

private:
    float timeLimit;
    engine::Stopwatch searchStopwatch;
    int boardSize;
    PieceType aiPieceType;
    PieceType opponentPieceType;
    BitEvaluationFunction evaluator;
    SearchStats lastSearchStats;
    const BoardMasks* masks;
    // Set once the budget is found spent; nodes since the clock was last read.
    bool budgetSpent = false;
    int nodesSinceClockRead = 0;

    void StartClock();
    // Reads the clock (root candidates, deepening passes).
    bool TimeUp();
    // Reads the clock every CLOCK_CHECK_INTERVAL calls (nodes below the root).
    bool TimeUpAtNode();
    int Evaluate(std::uint64_t ai, std::uint64_t opponent) const;
    int Search(std::uint64_t ai, std::uint64_t opponent, int depth, bool isMaximizing, int alpha,
               int beta);
    // The empty cells in ordering order for a stone of the colour whose stones are `own`.
    int OrderPlacements(std::uint64_t own, std::uint64_t empty, std::uint8_t* out) const;
    std::uint64_t AIBits(const BitBoard& board) const;
    std::uint64_t OpponentBits(const BitBoard& board) const;
    void RecordSearchStats(int totalMoves);
    // The most cells of the colour among the three other cells of an in-bounds 2x2 block
    // around p; -1 when no block fits.
    int MostOwnInBlockAround(const Board& board, CellPos p, PieceType type) const;
};

}  // namespace game
