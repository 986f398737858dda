#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "ai/HeuristicStrategyBase.h"

namespace game {

// The opponent of difficulty Easy: many random placements and moves, random marking and removal,
// and otherwise a fixed sum of formation and position terms with a random pick among the best.
class EasyAIStrategy : public HeuristicStrategyBase {
public:
    // The own generator is seeded from the process-wide seed source (engine::Random::Seed).
    EasyAIStrategy() = default;
    explicit EasyAIStrategy(std::uint64_t seed) : HeuristicStrategyBase(seed) {}

    const int WIN_SCORE = 3000;
    const int BLOCK_OPPONENT_WIN_SCORE = 2800;
    const int FORM_SQUARE_SCORE = 2500;
    const int BLOCK_OPPONENT_SQUARE_SCORE = 2200;
    const int FORM_FIVE_SCORE = 1500;
    const int BLOCK_OPPONENT_FIVE_SCORE = 1200;
    const int FORM_FOUR_SCORE = 600;
    const int BLOCK_OPPONENT_FOUR_SCORE = 500;
    const int FORM_THREE_SCORE = 300;
    const int CENTER_POSITION_SCORE = 50;
    const int NEAR_FRIEND_SCORE = 30;

    CellPos GetPlacementMove(Board board) override;
    Move GetMovementMove(Board board) override;
    std::vector<CellPos> GetPiecesToMark(Board board, int count) override;
    std::vector<CellPos> GetPiecesToRemove(Board board, int count, bool forcedRemoval) override;
    CellPos GetTransitionRemovalMove(Board boardState, Player aiPlayerMakingMove,
                                     GameRules* rules) override;

    // Board tests, on the board given, with marked stones absent.
    // The three cells other than (r, c) of one of the four 2x2 blocks hold unmarked `type`.
    bool IsInSquare(const Board& board, int r, int c, PieceType type) const;
    // Not marked, and in a square or in a line of six that can still reward its colour.
    bool IsProtectedPiece(const Board& board, int r, int c, PieceType type) const;
    bool HasUnprotectedPieces(const Board& board, PieceType type) const;
    // Unmarked `type` stones among the eight neighbours.
    int CountAdjacentPieces(const Board& board, int row, int col, PieceType type) const;
    // CENTER_POSITION_SCORE per step from the nearest edges, in both directions.
    int CenterPositionScore(int row, int col) const;

    int EvaluatePlacement(const Board& board, int row, int col, PieceType aiPieceType) const;
    // The origin is not used: the simulated board already shows the move.
    int EvaluateMove(const Board& simulatedBoard, int fromRow, int fromCol, int toRow, int toCol,
                     PieceType aiPieceType) const;
    // A uniformly drawn empty cell; (-1, -1) with a warning when there is none.
    CellPos GetRandomEmptyCell(const Board& board);

private:
    // What the evaluation of one cell reads: the unmarked stones of both sides as bits, and
    // whether each side has a stone its opponent's reward could take (HasUnprotectedPieces),
    // asked of the board where it is asked at most once. A placement on an empty cell or a
    // step onto one changes neither side's answer for the other side, so one outlook serves
    // every candidate of a decision.
    struct Outlook {
        std::uint64_t own = 0;
        std::uint64_t opponent = 0;
        const Board* boardForOwn = nullptr;
        const Board* boardForOpponent = nullptr;
        int ownUnprotected = -1;
        int opponentUnprotected = -1;
    };
    Outlook OutlookOf(const Board& board, PieceType own) const;
    bool OwnUnprotected(Outlook& outlook, PieceType own) const;
    bool OpponentUnprotected(Outlook& outlook, PieceType own) const;
    int PlacementScore(Outlook& outlook, int row, int col, PieceType own) const;
    // `ownAfter`: the own unmarked stones once the stone stands on (row, col).
    int MoveScore(Outlook& outlook, std::uint64_t ownAfter, int row, int col, PieceType own) const;
    // The own formation terms of a stone of `own` on (row, col), with `ownStones` around it.
    int OwnFormationScore(Outlook& outlook, std::uint64_t ownStones, int row, int col,
                          PieceType own) const;
    int OpponentFormationScore(Outlook& outlook, int row, int col, PieceType own) const;
    // Cells of one board, gathered without allocating.
    struct CellList {
        std::array<CellPos, Board::MaxSize * Board::MaxSize> cells;
        std::size_t size = 0;
        void Add(CellPos cell) { cells[size++] = cell; }
    };
    // A random permutation (a random key per entry, stable sort) cut to `count` entries.
    std::vector<CellPos> ShuffledPrefix(const CellList& candidates, int count);
};

}  // namespace game
