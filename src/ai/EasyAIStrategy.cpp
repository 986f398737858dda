/*
 * Chooses the Easy opponent's placements, moves, marks and removals. A placement or move is first
 * put to a random draw; if that does not decide it, each candidate is scored and one of the best
 * is drawn. Scoring reads an Outlook, built once per decision, which holds both sides' unmarked
 * stones as bits and caches the costly question of whether a side has unprotected stones. Marking
 * and removal only filter the opponent's stones and shuffle them. The board size, the marks and
 * the AI's colour come from the base class, so they must be set before a decision is asked for.
 */
#include "ai/EasyAIStrategy.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <string>
#include <utility>

#include "ai/BitBoard.h"
#include "core/PieceProtectionUtils.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace game {

CellPos EasyAIStrategy::GetPlacementMove(Board board) {
    if (engine::Random::Value() < 0.4f) return GetRandomEmptyCell(board);

    const PieceType own = OwnPieceType();
    Outlook outlook = OutlookOf(board, own);
    int best = INT_MIN;
    std::array<CellPos, Board::MaxSize * Board::MaxSize> candidates;
    int count = 0;
    for (int r = 0; r < boardSize; ++r) {
        for (int c = 0; c < boardSize; ++c) {
            // Occupied cells never become candidates, so a full board cannot yield one.
            if (board(r, c) != PieceType::Empty) continue;
            const int score = PlacementScore(outlook, r, c, own);
            // A better score restarts the list and an equal one joins it, so scores 300, 350, 350
            // leave two candidates. Starting from INT_MIN lets the first empty cell in whatever
            // its score.
            if (score > best) {
                best = score;
                count = 0;
            }
            if (score == best) candidates[static_cast<std::size_t>(count++)] = {r, c};
        }
    }
    // Reached only when the board has no empty cell; the fallback then logs a warning and returns
    // CellPos::None().
    if (count == 0) return GetRandomEmptyCell(board);
    return candidates[static_cast<std::size_t>(random.Next(count))];
}

Move EasyAIStrategy::GetMovementMove(Board board) {
    const PieceType own = OwnPieceType();
    const std::vector<Move> moves = GetAllPossibleMoves(board, own);
    // Drawn before the empty check, so each call takes one value from engine::Random even when
    // there is no move to play.
    const bool playRandomly = engine::Random::Value() < 0.5f;
    if (moves.empty()) {
        engine::Log::Warning(std::string("AI (") + ToString(aiPlayer) +
                             ") could not find any valid move.");
        return {CellPos::None(), CellPos::None()};
    }
    if (playRandomly) return moves[random.Next(static_cast<int>(moves.size()))];

    // Moves go onto empty cells and leave the other side's stones as they are: one outlook.
    Outlook outlook = OutlookOf(board, own);
    int best = INT_MIN;
    // Holds indices into moves, with room for four steps from each of 64 cells. A rule that
    // allowed more steps per stone would need a larger array.
    std::array<std::size_t, Board::MaxSize * Board::MaxSize * 4> bestMoves;
    int count = 0;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const auto& [from, to] = moves[i];
        const std::uint64_t fromBit = std::uint64_t{1} << (from.x * Board::MaxSize + from.y);
        const std::uint64_t toBit = std::uint64_t{1} << (to.x * Board::MaxSize + to.y);
        // The stone leaves its origin and appears on its target: a step from (2, 3) to (2, 4)
        // clears bit 19 and sets bit 20. A marked target stays clear because marked stones count
        // as absent.
        const std::uint64_t ownAfter =
            (outlook.own & ~fromBit) | (IsMarked(to.x, to.y) ? 0 : toBit);
        const int score = MoveScore(outlook, ownAfter, to.x, to.y, own);
        if (score > best) {
            best = score;
            count = 0;
        }
        if (score == best) bestMoves[static_cast<std::size_t>(count++)] = i;
    }
    return moves[bestMoves[static_cast<std::size_t>(random.Next(count))]];
}

// Draws at random from the opponent's stones that are not marked yet; fewer than count come back
// when fewer qualify.
std::vector<CellPos> EasyAIStrategy::GetPiecesToMark(Board board, int count) {
    CellList candidates;
    const PieceType opp = OpponentOf(OwnPieceType());
    for (int r = 0; r < boardSize; ++r) {
        for (int c = 0; c < boardSize; ++c) {
            if (board(r, c) == opp && !IsMarked(r, c)) candidates.Add({r, c});
        }
    }
    return ShuffledPrefix(candidates, count);
}

std::vector<CellPos> EasyAIStrategy::GetPiecesToRemove(Board board, int count, bool forcedRemoval) {
    const PieceType opp = OpponentOf(OwnPieceType());
    CellList candidates;
    // A forced removal uses an empty mask, which opens every opponent stone to removal. Otherwise
    // protected stones are left out, and the result is empty if all of them are protected.
    const std::uint64_t protectedStones =
        forcedRemoval ? 0 : PieceProtectionUtils::ProtectedStones(board, opp);
    for (int r = 0; r < boardSize; ++r) {
        for (int c = 0; c < boardSize; ++c) {
            if (board(r, c) == opp && !(protectedStones & Board::Bit(r, c))) candidates.Add({r, c});
        }
    }
    return ShuffledPrefix(candidates, count);
}

CellPos EasyAIStrategy::GetTransitionRemovalMove(Board boardState, Player aiPlayerMakingMove,
                                                 GameRules*) {
    // The colour comes from the argument, not from aiPlayer, so the caller decides whose opponent
    // loses a stone.
    const PieceType own = aiPlayerMakingMove == Player::Black ? PieceType::Black : PieceType::White;
    const std::vector<CellPos> stones = StonesOf(boardState, OpponentOf(own));
    if (stones.empty()) return CellPos::None();
    return stones[random.Next(static_cast<int>(stones.size()))];
}

// The cell (r, c) itself is not read, so the test also works for an empty cell where a stone might
// go.
bool EasyAIStrategy::IsInSquare(const Board& board, int r, int c, PieceType type) const {
    return std::any_of(kSquareBlocks.begin(), kSquareBlocks.end(), [&](const auto& block) {
        return std::all_of(block.begin(), block.end(), [&](Offset o) {
            return IsSameUnmarkedPiece(board, r + o.dr, c + o.dc, type);
        });
    });
}

bool EasyAIStrategy::IsProtectedPiece(const Board& board, int r, int c, PieceType type) const {
    // A marked stone counts as unprotected whatever stands around it.
    if (IsMarked(r, c)) return false;
    return IsInSquare(board, r, c, type) || CheckForLine(board, r, c, type, 6);
}

bool EasyAIStrategy::HasUnprotectedPieces(const Board& board, PieceType type) const {
    for (int r = 0; r < boardSize; ++r) {
        for (int c = 0; c < boardSize; ++c) {
            if (board(r, c) == type && !IsProtectedPiece(board, r, c, type)) return true;
        }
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
    // On 8x8, cell (3, 3) is three steps from its nearest edges both ways and scores 50 * 6 = 300;
    // (0, 4) scores 150 and a corner 0.
    return CENTER_POSITION_SCORE * (std::min(row, last - row) + std::min(col, last - col));
}

EasyAIStrategy::Outlook EasyAIStrategy::OutlookOf(const Board& board, PieceType own) const {
    Outlook outlook;
    outlook.own = UnmarkedBits(board, own);
    outlook.opponent = UnmarkedBits(board, OpponentOf(own));
    // The outlook keeps pointers, not copies, so the board must outlive it.
    outlook.boardForOwn = &board;
    outlook.boardForOpponent = &board;
    return outlook;
}

bool EasyAIStrategy::OwnUnprotected(Outlook& outlook, PieceType own) const {
    // -1 means not asked yet. The scan runs only when a formation term first needs it, and its
    // answer then serves the remaining candidates.
    if (outlook.ownUnprotected < 0)
        outlook.ownUnprotected = HasUnprotectedPieces(*outlook.boardForOwn, own) ? 1 : 0;
    return outlook.ownUnprotected == 1;
}

bool EasyAIStrategy::OpponentUnprotected(Outlook& outlook, PieceType own) const {
    if (outlook.opponentUnprotected < 0) {
        outlook.opponentUnprotected =
            HasUnprotectedPieces(*outlook.boardForOpponent, OpponentOf(own)) ? 1 : 0;
    }
    return outlook.opponentUnprotected == 1;
}

// Adds up independent terms, so one stone can earn several. With nothing to mark, a line of six
// falls from 3000 to 1500 and a square from 2500 to 625.
int EasyAIStrategy::OwnFormationScore(Outlook& outlook, std::uint64_t ownStones, int row, int col,
                                      PieceType own) const {
    if (IsMarked(row, col)) return 0;
    const RunSpans spans = SpansThrough(ownStones, row, col);
    int score = 0;
    // Formations are worth less when the reward would find nothing to mark.
    if (LineOfSpans(spans, row, col, own, 6))
        score += OpponentUnprotected(outlook, own) ? WIN_SCORE : WIN_SCORE / 2;
    if (CompletesSquare(ownStones, row, col)) {
        score += OpponentUnprotected(outlook, own) ? FORM_SQUARE_SCORE : FORM_SQUARE_SCORE / 4;
    }
    if (LineOfSpans(spans, row, col, own, 5)) score += FORM_FIVE_SCORE;
    if (LineOfSpans(spans, row, col, own, 4)) score += FORM_FOUR_SCORE;
    if (LineOfSpans(spans, row, col, own, 3)) score += FORM_THREE_SCORE;
    return score;
}

int EasyAIStrategy::OpponentFormationScore(Outlook& outlook, int row, int col,
                                           PieceType own) const {
    if (IsMarked(row, col)) return 0;
    const PieceType opp = OpponentOf(own);
    // Blocking counts in full only while the own side has a stone to lose; otherwise 2800 becomes
    // 2100 and 2200 becomes 1650. Multiplying before dividing keeps the integer result exact.
    auto blockValue = [&](int weight) {
        return OwnUnprotected(outlook, own) ? weight : weight * 3 / 4;
    };
    // The spans run through the opponent's stones as if the opponent had taken this cell, which
    // shows what a stone here would prevent.
    const RunSpans spans = SpansThrough(outlook.opponent, row, col);
    int score = 0;
    if (LineOfSpans(spans, row, col, opp, 6)) score += blockValue(BLOCK_OPPONENT_WIN_SCORE);
    if (CompletesSquare(outlook.opponent, row, col))
        score += blockValue(BLOCK_OPPONENT_SQUARE_SCORE);
    if (LineOfSpans(spans, row, col, opp, 5)) score += BLOCK_OPPONENT_FIVE_SCORE;
    if (LineOfSpans(spans, row, col, opp, 4)) score += BLOCK_OPPONENT_FOUR_SCORE;
    return score;
}

int EasyAIStrategy::PlacementScore(Outlook& outlook, int row, int col, PieceType own) const {
    return OwnFormationScore(outlook, outlook.own, row, col, own) +
           OpponentFormationScore(outlook, row, col, own) +
           NEAR_FRIEND_SCORE * CountNeighbours(outlook.own, row, col) +
           CenterPositionScore(row, col);
}

// Has no blocking terms, unlike PlacementScore. Neighbours are counted in ownAfter, so the stone
// does not count its own former cell as a friend.
int EasyAIStrategy::MoveScore(Outlook& outlook, std::uint64_t ownAfter, int row, int col,
                              PieceType own) const {
    return OwnFormationScore(outlook, ownAfter, row, col, own) +
           NEAR_FRIEND_SCORE * CountNeighbours(ownAfter, row, col) + CenterPositionScore(row, col);
}

int EasyAIStrategy::EvaluatePlacement(const Board& board, int row, int col,
                                      PieceType aiPieceType) const {
    if (!IsInBounds(row, col)) return 0;
    // The cell's own content never enters the terms; only what each side's protection is
    // asked of has the new stone on it.
    Board withOwn = board;
    withOwn(row, col) = aiPieceType;
    Board withOpponent = board;
    withOpponent(row, col) = OpponentOf(aiPieceType);
    Outlook outlook = OutlookOf(board, aiPieceType);
    // The boards are crossed on purpose: a block matters if own stones are exposed once the
    // opponent holds the cell, and an own formation pays if opponent stones are exposed once the
    // own stone stands there. Both copies must live until the score is computed.
    outlook.boardForOwn = &withOpponent;
    outlook.boardForOpponent = &withOwn;
    return PlacementScore(outlook, row, col, aiPieceType);
}

int EasyAIStrategy::EvaluateMove(const Board& simulatedBoard, int, int, int toRow, int toCol,
                                 PieceType aiPieceType) const {
    if (!IsInBounds(toRow, toCol)) return 0;
    Board withOwn = simulatedBoard;
    withOwn(toRow, toCol) = aiPieceType;
    // The outlook is built after the stone is set, so its own bits already serve as ownAfter.
    Outlook outlook = OutlookOf(withOwn, aiPieceType);
    return MoveScore(outlook, outlook.own, toRow, toCol, aiPieceType);
}

CellPos EasyAIStrategy::GetRandomEmptyCell(const Board& board) {
    const std::uint64_t empty = CellBits(board, PieceType::Empty);
    const int count = PopCount(empty);
    if (count == 0) {
        engine::Log::Warning("GetRandomEmptyCell called but no empty cells found.");
        return CellPos::None();
    }
    // The k-th empty cell in row-major order.
    std::uint64_t rest = empty;
    // Each step clears the lowest set bit. With empty cells at bits 3, 9 and 20 and k = 2, bits 3
    // and 9 go and 20 remains, which is cell (2, 4). The draw must stay below count, or no bit
    // would be left to find.
    for (int k = random.Next(count); k > 0; --k)
        rest &= rest - 1;
    const int index = std::countr_zero(rest);
    return {index / Board::MaxSize, index % Board::MaxSize};
}

std::vector<CellPos> EasyAIStrategy::ShuffledPrefix(const CellList& candidates, int count) {
    // A random key per entry, then a stable sort by key (insertion: at most 64 entries).
    std::array<std::pair<int, CellPos>, Board::MaxSize * Board::MaxSize> keyed;
    const std::size_t n = candidates.size;
    for (std::size_t i = 0; i < n; ++i) {
        // One key is drawn per candidate even when count is 0, so the generator advances by the
        // number of candidates, not by the number kept.
        const std::pair<int, CellPos> entry{random.Next(), candidates.cells[i]};
        std::size_t j = i;
        // The strict comparison leaves entries with equal keys in board order, which keeps the
        // result repeatable for a given seed.
        for (; j > 0 && keyed[j - 1].first > entry.first; --j)
            keyed[j] = keyed[j - 1];
        keyed[j] = entry;
    }
    // A negative count is raised to 0 before the cast; as an unsigned value, -1 would be huge and
    // keep every candidate.
    const std::size_t kept = std::min(n, static_cast<std::size_t>(std::max(count, 0)));
    std::vector<CellPos> result;
    result.reserve(kept);
    for (std::size_t i = 0; i < kept; ++i)
        result.push_back(keyed[i].second);
    return result;
}

}  // namespace game
