#include "ai/EasyAIStrategy.h"

#include <algorithm>
#include <climits>
#include <string>
#include <utility>

#include "core/PieceProtectionUtils.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace game {

CellPos EasyAIStrategy::GetPlacementMove(Board board) {
    if (engine::Random::Value() < 0.4f) return GetRandomEmptyCell(board);

    const PieceType own = OwnPieceType();
    int best = INT_MIN;
    std::vector<CellPos> candidates;
    for (int r = 0; r < boardSize; ++r) {
        for (int c = 0; c < boardSize; ++c) {
            // Occupied cells never become candidates, so a full board cannot yield one.
            if (board(r, c) != PieceType::Empty) continue;
            const int score = EvaluatePlacement(board, r, c, own);
            if (score > best) {
                best = score;
                candidates.clear();
            }
            if (score == best) candidates.push_back({r, c});
        }
    }
    if (candidates.empty()) return GetRandomEmptyCell(board);
    return candidates[random.Next(static_cast<int>(candidates.size()))];
}

Move EasyAIStrategy::GetMovementMove(Board board) {
    const PieceType own = OwnPieceType();
    const std::vector<Move> moves = GetAllPossibleMoves(board, own);
    const bool playRandomly = engine::Random::Value() < 0.5f;
    if (moves.empty()) {
        engine::Log::Warning(std::string("AI (") + ToString(aiPlayer) +
                             ") could not find any valid move.");
        return {CellPos::None(), CellPos::None()};
    }
    if (playRandomly) return moves[random.Next(static_cast<int>(moves.size()))];

    std::vector<int> scores;
    scores.reserve(moves.size());
    for (const auto& [from, to] : moves) {
        Board after = board;
        after(to.x, to.y) = own;
        after(from.x, from.y) = PieceType::Empty;
        scores.push_back(EvaluateMove(after, from.x, from.y, to.x, to.y, own));
    }
    const int best = *std::max_element(scores.begin(), scores.end());
    std::vector<Move> bestMoves;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (scores[i] == best) bestMoves.push_back(moves[i]);
    }
    return bestMoves[random.Next(static_cast<int>(bestMoves.size()))];
}

std::vector<CellPos> EasyAIStrategy::GetPiecesToMark(Board board, int count) {
    std::vector<CellPos> candidates;
    for (const CellPos p : StonesOf(board, OpponentOf(OwnPieceType()))) {
        if (!IsMarked(p.x, p.y)) candidates.push_back(p);
    }
    return ShuffledPrefix(std::move(candidates), count);
}

std::vector<CellPos> EasyAIStrategy::GetPiecesToRemove(Board board, int count, bool forcedRemoval) {
    const PieceType opp = OpponentOf(OwnPieceType());
    std::vector<CellPos> candidates;
    for (const CellPos p : StonesOf(board, opp)) {
        if (forcedRemoval || !PieceProtectionUtils::IsPieceProtected(board, p.x, p.y, opp))
            candidates.push_back(p);
    }
    return ShuffledPrefix(std::move(candidates), count);
}

CellPos EasyAIStrategy::GetTransitionRemovalMove(Board boardState, Player aiPlayerMakingMove,
                                                 GameRules*) {
    const PieceType own = aiPlayerMakingMove == Player::Black ? PieceType::Black : PieceType::White;
    const std::vector<CellPos> stones = StonesOf(boardState, OpponentOf(own));
    if (stones.empty()) return CellPos::None();
    return stones[random.Next(static_cast<int>(stones.size()))];
}

bool EasyAIStrategy::IsInSquare(const Board& board, int r, int c, PieceType type) const {
    return std::any_of(kSquareBlocks.begin(), kSquareBlocks.end(), [&](const auto& block) {
        return std::all_of(block.begin(), block.end(), [&](Offset o) {
            return IsSameUnmarkedPiece(board, r + o.dr, c + o.dc, type);
        });
    });
}

bool EasyAIStrategy::IsProtectedPiece(const Board& board, int r, int c, PieceType type) const {
    if (IsMarked(r, c)) return false;
    return IsInSquare(board, r, c, type) || CheckForLine(board, r, c, type, 6);
}

bool EasyAIStrategy::HasUnprotectedPieces(const Board& board, PieceType type) const {
    for (const CellPos p : StonesOf(board, type)) {
        if (!IsProtectedPiece(board, p.x, p.y, type)) return true;
    }
    return false;
}

int EasyAIStrategy::CountAdjacentPieces(const Board& board, int row, int col,
                                        PieceType type) const {
    int count = 0;
    for (const Offset o : kEightNeighbours)
        count += IsSameUnmarkedPiece(board, row + o.dr, col + o.dc, type) ? 1 : 0;
    return count;
}

int EasyAIStrategy::CenterPositionScore(int row, int col) const {
    const int last = boardSize - 1;
    return CENTER_POSITION_SCORE * (std::min(row, last - row) + std::min(col, last - col));
}

int EasyAIStrategy::OwnFormationScore(const Board& withStone, int row, int col,
                                      PieceType own) const {
    const PieceType opp = OpponentOf(own);
    int score = 0;
    // Formations are worth less when the reward would find nothing to mark.
    if (CheckForLine(withStone, row, col, own, 6))
        score += HasUnprotectedPieces(withStone, opp) ? WIN_SCORE : WIN_SCORE / 2;
    if (CheckForSquare(withStone, row, col, own))
        score += HasUnprotectedPieces(withStone, opp) ? FORM_SQUARE_SCORE : FORM_SQUARE_SCORE / 4;
    if (CheckForLine(withStone, row, col, own, 5)) score += FORM_FIVE_SCORE;
    if (CheckForLine(withStone, row, col, own, 4)) score += FORM_FOUR_SCORE;
    if (CheckForLine(withStone, row, col, own, 3)) score += FORM_THREE_SCORE;
    return score;
}

int EasyAIStrategy::OpponentFormationScore(const Board& board, int row, int col,
                                           PieceType own) const {
    const PieceType opp = OpponentOf(own);
    Board withOpponent = board;
    withOpponent(row, col) = opp;
    auto blockValue = [&](int weight) {
        return HasUnprotectedPieces(withOpponent, own) ? weight : weight * 3 / 4;
    };
    int score = 0;
    if (CheckForLine(withOpponent, row, col, opp, 6)) score += blockValue(BLOCK_OPPONENT_WIN_SCORE);
    if (CheckForSquare(withOpponent, row, col, opp))
        score += blockValue(BLOCK_OPPONENT_SQUARE_SCORE);
    if (CheckForLine(withOpponent, row, col, opp, 5)) score += BLOCK_OPPONENT_FIVE_SCORE;
    if (CheckForLine(withOpponent, row, col, opp, 4)) score += BLOCK_OPPONENT_FOUR_SCORE;
    return score;
}

int EasyAIStrategy::EvaluatePlacement(const Board& board, int row, int col,
                                      PieceType aiPieceType) const {
    if (!IsInBounds(row, col)) return 0;
    Board withOwn = board;
    withOwn(row, col) = aiPieceType;
    return OwnFormationScore(withOwn, row, col, aiPieceType) +
           OpponentFormationScore(board, row, col, aiPieceType) +
           NEAR_FRIEND_SCORE * CountAdjacentPieces(board, row, col, aiPieceType) +
           CenterPositionScore(row, col);
}

int EasyAIStrategy::EvaluateMove(const Board& simulatedBoard, int, int, int toRow, int toCol,
                                 PieceType aiPieceType) const {
    if (!IsInBounds(toRow, toCol)) return 0;
    Board withOwn = simulatedBoard;
    withOwn(toRow, toCol) = aiPieceType;
    return OwnFormationScore(withOwn, toRow, toCol, aiPieceType) +
           NEAR_FRIEND_SCORE * CountAdjacentPieces(withOwn, toRow, toCol, aiPieceType) +
           CenterPositionScore(toRow, toCol);
}

CellPos EasyAIStrategy::GetRandomEmptyCell(const Board& board) {
    const std::vector<CellPos> empty = StonesOf(board, PieceType::Empty);
    if (empty.empty()) {
        engine::Log::Warning("GetRandomEmptyCell called but no empty cells found.");
        return CellPos::None();
    }
    return empty[random.Next(static_cast<int>(empty.size()))];
}

std::vector<CellPos> EasyAIStrategy::ShuffledPrefix(std::vector<CellPos> candidates, int count) {
    std::vector<std::pair<int, CellPos>> keyed;
    keyed.reserve(candidates.size());
    for (const CellPos p : candidates)
        keyed.emplace_back(random.Next(), p);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const std::size_t kept =
        std::min(candidates.size(), static_cast<std::size_t>(std::max(count, 0)));
    std::vector<CellPos> result;
    result.reserve(kept);
    for (std::size_t i = 0; i < kept; ++i)
        result.push_back(keyed[i].second);
    return result;
}

}  // namespace game
