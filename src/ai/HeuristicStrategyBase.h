#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <vector>

#include "ai/IAIStrategy.h"
#include "core/Board.h"
#include "core/CellPos.h"
#include "core/GameEnums.h"
#include "engine/Rng.h"

namespace game {

class GameRules;

// What the easy and the hard heuristic opponents share: side, size and thinking time, the stones
// the match reports as marked, the rules engine (asked only about line reward limits), the
// strategy's own generator, and the formation tests in which a marked stone counts as absent.
class HeuristicStrategyBase : public IAIStrategy {
public:
    void Initialize(Player aiPlayer, AIDifficulty difficulty, int boardSize) override;
    void SetThinkingTime(float seconds) override;
    // May be null: every run of six then counts as a line.
    void SetGameRules(GameRules* rules);

    void AddMarkedPosition(CellPos position) override;
    void RemoveMarkedPosition(CellPos position) override;
    void ClearMarkedPositions() override;
    bool IsPositionMarked(CellPos position) const override;
    Move GetMove(Board board, Player currentPlayer) override;
    StrategySnapshot TakeSnapshot() const override;
    bool RestoreSnapshot(const StrategySnapshot& snapshot) override;

    // Board tests. A cell outside 0..boardSize-1 never counts.
    bool IsInBounds(int row, int col) const;
    // In bounds, holds `type` and is not marked.
    bool IsSameUnmarkedPiece(const Board& board, int row, int col, PieceType type) const;
    bool IsEmptyAndUnmarked(const Board& board, int row, int col) const;
    // A horizontal or vertical run of `requiredCount` through the cell, which counts as one stone
    // whatever it holds. A run of six counts only while the rules engine (when present) can still
    // reward the colour's player for that row or column.
    bool CheckForLine(const Board& board, int row, int col, PieceType type,
                      int requiredCount) const;
    // One of the four 2x2 blocks containing the cell lies on the board and holds four unmarked
    // stones of `type`, the cell included.
    bool CheckForSquare(const Board& board, int row, int col, PieceType type) const;
    // One-step moves of the stones of `type` onto empty orthogonal neighbours: stones in
    // row-major order, directions up, down, left, right.
    std::vector<Move> GetAllPossibleMoves(const Board& board, PieceType type) const;

    Player GetAiPlayer() const { return aiPlayer; }
    AIDifficulty GetDifficulty() const { return difficulty; }
    int GetBoardSize() const { return boardSize; }
    float GetThinkingTime() const { return thinkingTime; }
    GameRules* GetGameRules() const { return gameRules; }
    const std::set<CellPos>& GetMarkedPositions() const { return markedPositions; }
    // Black for a Black AI, White otherwise.
    PieceType OwnPieceType() const;
    // White for Black, Black for anything else.
    static PieceType OpponentOf(PieceType own);

    // Restarts the strategy's own generator (the shared uniform value is seeded through
    // engine::Random::Seed).
    void SeedRandom(std::uint64_t seed) { random.Reseed(seed); }

protected:
    HeuristicStrategyBase() = default;
    explicit HeuristicStrategyBase(std::uint64_t seed) : random(seed) {}

    // The four 2x2 blocks containing a cell, in the order lower right, lower left, upper right,
    // upper left; each as the offsets of its other three cells: the two orthogonal neighbours
    // of the cell, then the diagonal one.
    struct Offset {
        int dr;
        int dc;
    };
    static constexpr std::array<std::array<Offset, 3>, 4> kSquareBlocks{{
        {{{0, 1}, {1, 0}, {1, 1}}},
        {{{0, -1}, {1, 0}, {1, -1}}},
        {{{-1, 0}, {0, 1}, {-1, 1}}},
        {{{-1, 0}, {0, -1}, {-1, -1}}},
    }};
    static constexpr std::array<Offset, 8> kEightNeighbours{
        {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}}};
    static constexpr std::array<Offset, 4> kOrthogonalSteps{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};

    bool IsMarked(int row, int col) const;
    // CheckForLine without its refusal of the Empty colour.
    bool LineThroughCell(const Board& board, int row, int col, PieceType type,
                         int requiredCount) const;
    // The positions of the stones of `type`, row-major.
    std::vector<CellPos> StonesOf(const Board& board, PieceType type) const;

    // The same tests on bit sets (bit row * 8 + col), for evaluations that test every cell of
    // one board: the cells holding `type` (marked or not), those unmarked, then per cell.
    std::uint64_t CellBits(const Board& board, PieceType type) const;
    std::uint64_t UnmarkedBits(const Board& board, PieceType type) const {
        return CellBits(board, type) & ~markedMask_;
    }
    // The horizontal and vertical runs of `stones` through the cell, the cell counted as one
    // whatever it holds.
    struct RunSpans {
        int horizontal = 0;
        int vertical = 0;
    };
    static RunSpans SpansThrough(std::uint64_t stones, int row, int col);
    // CheckForLine of an unmarked cell from its spans.
    bool LineOfSpans(RunSpans spans, int row, int col, PieceType type, int requiredCount) const;
    // CheckForSquare of an unmarked cell: a 2x2 block around it has its other three in `stones`.
    static bool CompletesSquare(std::uint64_t stones, int row, int col);
    // The cell's eight neighbours that are in `stones`.
    static int CountNeighbours(std::uint64_t stones, int row, int col);

    Player aiPlayer = Player::White;
    AIDifficulty difficulty = AIDifficulty::Easy;
    int boardSize = 6;
    float thinkingTime = 0.5f;
    GameRules* gameRules = nullptr;
    engine::Rng random;
    std::set<CellPos> markedPositions;

private:
    // Per-cell bit sets of the square and neighbour tests.
    struct Neighbourhood;

    int RunLength(const Board& board, int row, int col, Offset step, PieceType type,
                  int limit) const;
    bool LineRewardAvailable(bool horizontal, int row, int col, PieceType type) const;

    // markedPositions as a bit per on-board cell, for the tests' hot path.
    std::uint64_t markedMask_ = 0;
};

}  // namespace game
