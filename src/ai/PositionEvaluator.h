#pragma once

#include <cstdint>

#include "ai/BitBoard.h"
#include "core/GameEnums.h"

namespace game {

// The hard opponent's static evaluation of a board, on bit sets, for the minimax leaves.
// `marked` holds the stones marked for removal: a usable stone has the colour and is not marked,
// and a cell is empty-or-marked when it is empty or marked.
class PositionEvaluator {
public:
    // Larger is better for `aiType`.
    static int EvaluatePosition(const BitBoard& board, PieceType aiType, PieceType opponentType,
                                std::uint64_t marked);

    // Some 2x2 block of four usable stones.
    static bool CheckForCompleteSquare(const BitBoard& board, PieceType type, std::uint64_t marked);
    // Some cell begins `lineLength` usable stones running right or running down.
    static bool CheckForCompleteLine(const BitBoard& board, PieceType type, int lineLength,
                                     std::uint64_t marked);
    // 2x2 blocks with at least three usable stones and at least one empty-or-marked cell.
    static int CountPotentialSquares(const BitBoard& board, PieceType type, std::uint64_t marked);
    // 2x2 blocks with exactly three usable stones and exactly one empty-or-marked cell.
    static int CountMissingCornerSquares(const BitBoard& board, PieceType type,
                                         std::uint64_t marked);
    static int CountPieces(const BitBoard& board, PieceType type, std::uint64_t marked);
    // Orthogonally adjacent pairs of stones of the colour (marks not consulted).
    static int EvaluateClusterness(const BitBoard& board, PieceType type);
};

}  // namespace game
