/*
 * Picks a placement or a one-step move by alpha-beta search over 64-bit stone sets. A root method
 * restarts the clock, converts the board, ranks its candidates once and searches them again one
 * ply deeper per pass; Search ranks the replies at each inner node and hands leaves to the
 * evaluator. Root and recursion share the spent-budget flag and the node counter, which StartClock
 * resets. The methods on Board towards the end score and test formations cell by cell, with the
 * same weights and tie order as the bit-set code.
 */
#include "ai/MinimaxAI.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <utility>

#include "ai/FormationBits.h"

namespace game {
namespace {

constexpr int SQUARE_ORDER_SCORE = 10000;
constexpr int LINE_ORDER_SCORE = 8000;
constexpr int POTENTIAL_ORDER_SCORE = 5000;
// Counts per orthogonal neighbour, for moves only. The stone's old cell is vacated, so at most
// three neighbours remain: 1500 points, less than the 2000 between a square and a line, so
// neighbours only rank moves with equal formations.
constexpr int ADJACENT_ORDER_SCORE = 500;
// Used by the Board methods only. FormationBits::LineCompletions takes no length, so a change here
// alone would make the two orderings differ.
constexpr int ORDER_LINE_LENGTH = 6;

// The placement ordering score is a formation bonus (a sum of the three scores above) plus a
// centre score of 200..1000. Distinct bonuses differ by at least 2000, more than the centre
// scores can, so ordering by bonus, then centre ring, then scan order is exactly the stable
// sort by the whole score.
struct BonusClass {
    bool square, line, potential;
    int bonus;
};

// Builds all eight combinations of the three flags at compile time and sorts them by falling
// bonus: 23000, 18000, 15000, 13000, 10000, 8000, 5000, 0.
constexpr std::array<BonusClass, 8> BonusClassesHighestFirst() {
    std::array<BonusClass, 8> classes{};
    for (int i = 0; i < 8; ++i) {
        // The low three bits of i are the flags: i = 5 is square plus potential, a bonus of 15000.
        const bool square = i & 1, line = i & 2, potential = i & 4;
        classes[i] = {square, line, potential,
                      (square ? SQUARE_ORDER_SCORE : 0) + (line ? LINE_ORDER_SCORE : 0) +
                          (potential ? POTENTIAL_ORDER_SCORE : 0)};
    }
    for (int i = 1; i < 8; ++i) {
        for (int j = i; j > 0 && classes[j - 1].bonus < classes[j].bonus; --j)
            std::swap(classes[j - 1], classes[j]);
    }
    return classes;
}

constexpr std::array<BonusClass, 8> BONUS_CLASSES = BonusClassesHighestFirst();

// The table is sorted, so comparing neighbours is enough. The smallest gap is 2000, for example
// 15000 - 13000.
constexpr int SmallestBonusGap() {
    int gap = INT_MAX;
    for (int i = 1; i < 8; ++i)
        gap = std::min(gap, BONUS_CLASSES[i - 1].bonus - BONUS_CLASSES[i].bonus);
    return gap;
}

// On an 8x8 board the centre score spans (10 - 8) * 100 .. 10 * 100.
static_assert(SmallestBonusGap() > 800, "formation bonuses must dominate the centre score");

// The complement also sets bits outside the board, so the result has to be intersected with a set
// of real cells, as OrderPlacements does with `empty`.
std::uint64_t Select(bool wanted, std::uint64_t set) { return wanted ? set : ~set; }

}  // namespace

MinimaxAI::MinimaxAI(int boardSize, PieceType aiType, EvaluationFunction evaluationFunc,
                     float timeLimitSeconds)
    : MinimaxAI(boardSize, aiType,
                BitEvaluationFunction([f = std::move(evaluationFunc)](const BitBoard& bits,
                                                                      PieceType ai, PieceType opp) {
                    // Builds a Board for every evaluated leaf, a cost that the bit-set constructor
                    // avoids.
                    return f(bits.ToBoard(), ai, opp);
                }),
                timeLimitSeconds) {}

MinimaxAI::MinimaxAI(int boardSize, PieceType aiType, BitEvaluationFunction evaluationFunc,
                     float timeLimitSeconds)
    : timeLimit(timeLimitSeconds * 1000.f),
      boardSize(std::clamp(boardSize, 0, Board::MaxSize)),
      aiPieceType(aiType),
      opponentPieceType(aiType == PieceType::Black ? PieceType::White : PieceType::Black),
      evaluator(std::move(evaluationFunc)),
      masks(&BoardMasks::For(boardSize)) {}

// The flag and the counter must be cleared with the stopwatch; a flag left from an earlier search
// would end the new one at once.
void MinimaxAI::StartClock() {
    searchStopwatch.Restart();
    budgetSpent = false;
    nodesSinceClockRead = 0;
}

// Once true, the answer stays true until StartClock, so every level of the recursion unwinds
// without reading the clock again.
bool MinimaxAI::TimeUp() {
    if (!budgetSpent)
        budgetSpent = static_cast<float>(searchStopwatch.ElapsedMilliseconds()) > timeLimit;
    return budgetSpent;
}

bool MinimaxAI::TimeUpAtNode() {
    if (budgetSpent) return true;
    // Calls 1 to 1023 after a reset only count; call 1024 reads the clock and starts the count
    // again.
    if (++nodesSinceClockRead < CLOCK_CHECK_INTERVAL) return false;
    nodesSinceClockRead = 0;
    return TimeUp();
}

// Any colour other than Black is read as White, matching how the constructor chooses
// opponentPieceType.
std::uint64_t MinimaxAI::AIBits(const BitBoard& board) const {
    return aiPieceType == PieceType::Black ? board.black : board.white;
}

std::uint64_t MinimaxAI::OpponentBits(const BitBoard& board) const {
    return aiPieceType == PieceType::Black ? board.white : board.black;
}

// The search thinks in AI and opponent stones, the evaluator in black and white, so the sets are
// put back under their colours here.
int MinimaxAI::Evaluate(std::uint64_t ai, std::uint64_t opponent) const {
    BitBoard board;
    board.size = boardSize;
    if (aiPieceType == PieceType::Black) {
        board.black = ai;
        board.white = opponent;
    } else {
        board.black = opponent;
        board.white = ai;
    }
    return evaluator(board, aiPieceType, opponentPieceType);
}

// Writes bit indices to `out`, which needs room for one entry per empty cell, 64 at most. Each
// empty cell matches exactly one bonus class, so none is listed twice through the classes.
int MinimaxAI::OrderPlacements(std::uint64_t own, std::uint64_t empty, std::uint8_t* out) const {
    const std::uint64_t square = FormationBits::SquareCompletions(*masks, own) & empty;
    const std::uint64_t potential = FormationBits::PotentialSquares(*masks, own) & empty;
    const std::uint64_t line = FormationBits::LineCompletions(*masks, own, empty);
    int count = 0;
    // Class goes before ring: a line cell at the lowest centre score has 8000 + 200 = 8200 and
    // still precedes a potential square in the very centre with 5000 + 1000 = 6000.
    for (const BonusClass& c : BONUS_CLASSES) {
        const std::uint64_t members = empty & Select(c.square, square) & Select(c.line, line) &
                                      Select(c.potential, potential);
        if (members == 0) continue;
        for (int ring = 0; ring < masks->ringCount; ++ring) {
            // Taking the lowest set bit first visits cells row by row, which keeps equal scores in
            // scan order.
            for (std::uint64_t left = members & masks->rings[ring]; left; left &= left - 1)
                out[count++] = static_cast<std::uint8_t>(std::countr_zero(left));
        }
    }
    return count;
}

// Returns the best value found even when it lies outside alpha..beta; after a cutoff it is only a
// bound, which is enough for the parent to reject the branch.
int MinimaxAI::Search(std::uint64_t ai, std::uint64_t opponent, int depth, bool isMaximizing,
                      int alpha, int beta) {
    // With the budget spent, a node returns its static score, so the recursion ends quickly and
    // still yields a usable number. The depth test comes first, so horizon nodes do not advance
    // the clock counter.
    if (depth <= 0 || TimeUpAtNode()) return Evaluate(ai, opponent);
    const std::uint64_t empty = masks->valid & ~(ai | opponent);
    // A full board ends the line of play whatever depth is left. Without this test the loops would
    // run zero times and return INT_MIN or INT_MAX.
    if (empty == 0) return Evaluate(ai, opponent);

    std::uint8_t order[64];
    const int count = OrderPlacements(isMaximizing ? ai : opponent, empty, order);
    int value;
    if (isMaximizing) {
        value = INT_MIN;
        for (int i = 0; i < count; ++i) {
            // The new stone exists only in the arguments passed down, so there is nothing to undo
            // after the call.
            const std::uint64_t stone = std::uint64_t{1} << order[i];
            // Children one ply above the horizon are leaves: evaluate them directly.
            const int v = depth == 1 ? Evaluate(ai | stone, opponent)
                                     : Search(ai | stone, opponent, depth - 1, false, alpha, beta);
            value = std::max(value, v);
            alpha = std::max(alpha, v);
            // Example: the opponent already has a reply worth 40 (beta). A child scoring 50 raises
            // alpha to 50, and the remaining children are skipped, because the parent keeps 40
            // whatever they score.
            if (alpha >= beta) {
                ++lastSearchStats.PruningCount;
                break;
            }
        }
    } else {
        value = INT_MAX;
        for (int i = 0; i < count; ++i) {
            const std::uint64_t stone = std::uint64_t{1} << order[i];
            const int v = depth == 1 ? Evaluate(ai, opponent | stone)
                                     : Search(ai, opponent | stone, depth - 1, true, alpha, beta);
            value = std::min(value, v);
            beta = std::min(beta, v);
            if (alpha >= beta) {
                ++lastSearchStats.PruningCount;
                break;
            }
        }
    }
    // Counts nodes that tried placements, including those left by a cutoff. Leaves and nodes
    // stopped by the clock or a full board return earlier and are not counted.
    ++lastSearchStats.NodesEvaluated;
    return value;
}

int MinimaxAI::Minimax(const Board& board, int depth, bool isMaximizing, int alpha, int beta) {
    const BitBoard bits = BitBoard::FromBoard(board, boardSize);
    return Search(AIBits(bits), OpponentBits(bits), depth, isMaximizing, alpha, beta);
}

CellPos MinimaxAI::FindBestPlacementMove(const Board& board, int searchDepth) {
    StartClock();
    CellPos best{0, 0};
    const BitBoard bits = BitBoard::FromBoard(board, boardSize);
    const std::uint64_t ai = AIBits(bits);
    const std::uint64_t opponent = OpponentBits(bits);
    const std::uint64_t empty = bits.Empty();
    if (empty == 0) return best;

    // Ranked once for all passes, since the root position does not change between depths.
    std::uint8_t order[64];
    const int count = OrderPlacements(ai, empty, order);
    for (int d = 1; d <= searchDepth; ++d) {
        if (TimeUp()) break;
        int bestScore = INT_MIN;
        // Starting from the previous pick keeps that answer when the clock runs out before this
        // pass has searched a candidate.
        CellPos pick = best;
        for (int i = 0; i < count; ++i) {
            if (TimeUp()) break;
            // The AI's stone is the first ply, so d - 1 remain and the opponent moves next. At d =
            // 1 this is a plain evaluation.
            const int value = Search(ai | (std::uint64_t{1} << order[i]), opponent, d - 1, false,
                                     bestScore, INT_MAX);
            if (value > bestScore) {
                bestScore = value;
                pick = BitBoard::PosOf(order[i]);
            }
        }
        best = pick;
    }
    searchStopwatch.Stop();
    RecordSearchStats(count);
    return best;
}

Move MinimaxAI::FindBestMovementMove(const Board& board, int searchDepth) {
    StartClock();
    Move best{{0, 0}, {0, 0}};
    const BitBoard bits = BitBoard::FromBoard(board, boardSize);
    const std::uint64_t ai = AIBits(bits);
    const std::uint64_t opponent = OpponentBits(bits);
    const std::uint64_t empty = bits.Empty();

    // Legal moves in scan order (stone by stone; up, down, left, right), each with its score.
    struct Candidate {
        std::uint8_t from, to;
        int score;
    };
    // At most 64 stones with four directions each, so the array cannot overflow.
    std::array<Candidate, 4 * 64> candidates;
    int count = 0;
    for (std::uint64_t stones = ai; stones; stones &= stones - 1) {
        const int from = std::countr_zero(stones);
        const int r = from / 8, c = from % 8;
        const int targets[4][2] = {{r - 1, c}, {r + 1, c}, {r, c - 1}, {r, c + 1}};
        for (const auto& t : targets) {
            // Must precede the index: row 1, column -1 would become bit 7, which is row 0, column
            // 7.
            if (!IsInBounds(t[0], t[1])) continue;
            const int to = BitBoard::Index(t[0], t[1]);
            const std::uint64_t toBit = std::uint64_t{1} << to;
            if (!(empty & toBit)) continue;
            // The stone leaves its old cell before scoring, so it cannot count as its own
            // neighbour or as part of its own square or line.
            const std::uint64_t moved = (ai & ~(std::uint64_t{1} << from)) | toBit;
            int score = PopCount(moved & masks->adjacent4[to]) * ADJACENT_ORDER_SCORE;
            if (FormationBits::SquareCompletions(*masks, moved) & toBit)
                score += SQUARE_ORDER_SCORE;
            if (FormationBits::LineCompletions(*masks, moved, toBit)) score += LINE_ORDER_SCORE;
            candidates[count++] = {static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to),
                                   score};
        }
    }
    if (count == 0) return best;
    // Insertion sort: stable, and free of allocation.
    for (int i = 1; i < count; ++i) {
        // The strict comparison never swaps equal scores, so ties stay in scan order.
        for (int j = i; j > 0 && candidates[j - 1].score < candidates[j].score; --j)
            std::swap(candidates[j - 1], candidates[j]);
    }

    for (int d = 1; d <= searchDepth; ++d) {
        if (TimeUp()) break;
        int bestScore = INT_MIN;
        Move pick = best;
        for (int i = 0; i < count; ++i) {
            if (TimeUp()) break;
            const Candidate& m = candidates[i];
            const std::uint64_t moved =
                (ai & ~(std::uint64_t{1} << m.from)) | (std::uint64_t{1} << m.to);
            const int value = Search(moved, opponent, d - 1, false, bestScore, INT_MAX);
            if (value > bestScore) {
                bestScore = value;
                pick = {BitBoard::PosOf(m.from), BitBoard::PosOf(m.to)};
            }
        }
        best = pick;
    }
    searchStopwatch.Stop();
    RecordSearchStats(count);
    return best;
}

// Expects a stopped stopwatch, as both callers provide. The check on totalMoves prevents a
// division by zero.
void MinimaxAI::RecordSearchStats(int totalMoves) {
    lastSearchStats.SearchTimeMs = searchStopwatch.ElapsedMilliseconds();
    lastSearchStats.DepthReached = DEFAULT_MAX_DEPTH;
    lastSearchStats.BranchingFactor =
        totalMoves >= 1 ? lastSearchStats.NodesEvaluated / totalMoves : 0;
}

// --- Board forms -------------------------------------------------------------------------

bool MinimaxAI::IsInBounds(int row, int col) const {
    return row >= 0 && col >= 0 && row < boardSize && col < boardSize;
}

std::vector<CellPos> MinimaxAI::GetLegalPlacements(const Board& board) const {
    std::vector<CellPos> placements;
    for (int r = 0; r < boardSize; ++r) {
        for (int c = 0; c < boardSize; ++c) {
            if (board.At(r, c) == PieceType::Empty) placements.push_back({r, c});
        }
    }
    return placements;
}

// Scans stones and directions in the same order as FindBestMovementMove, so that stable sorting
// breaks ties alike.
std::vector<Move> MinimaxAI::GetLegalMovements(const Board& board) const {
    static constexpr int STEPS[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    std::vector<Move> moves;
    for (int r = 0; r < boardSize; ++r) {
        for (int c = 0; c < boardSize; ++c) {
            if (board.At(r, c) != aiPieceType) continue;
            for (const auto& s : STEPS) {
                const int tr = r + s[0], tc = c + s[1];
                if (IsInBounds(tr, tc) && board.At(tr, tc) == PieceType::Empty)
                    moves.push_back({{r, c}, {tr, tc}});
            }
        }
    }
    return moves;
}

// Places the stone on a copy, leaving the caller's board unchanged. In a CellPos, x is the row and
// y the column.
int MinimaxAI::PlacementOrderingScore(const Board& board, CellPos p, PieceType pieceType) const {
    Board copy = board;
    if (IsInBounds(p.x, p.y)) copy(p.x, p.y) = pieceType;
    const int half = boardSize / 2;
    // On a 6x6 board half is 3, so (3, 3) scores 1000 and the corner (0, 0) scores (10 - 3 - 3) *
    // 100 = 400.
    int score = (10 - std::abs(p.x - half) - std::abs(p.y - half)) * 100;
    if (CanFormSquare(copy, p, pieceType)) score += SQUARE_ORDER_SCORE;
    if (CanFormLine(copy, p, pieceType, ORDER_LINE_LENGTH)) score += LINE_ORDER_SCORE;
    if (CanFormPotentialSquare(copy, p, pieceType)) score += POTENTIAL_ORDER_SCORE;
    return score;
}

int MinimaxAI::MovementOrderingScore(const Board& board, const Move& move) const {
    Board copy = board;
    if (IsInBounds(move.second.x, move.second.y)) copy(move.second.x, move.second.y) = aiPieceType;
    // Clearing the origin matters for the tests below: the target is next to it, and the moved
    // stone would otherwise be counted twice.
    if (IsInBounds(move.first.x, move.first.y)) copy(move.first.x, move.first.y) = PieceType::Empty;
    int score = 0;
    if (CanFormSquare(copy, move.second, aiPieceType)) score += SQUARE_ORDER_SCORE;
    if (CanFormLine(copy, move.second, aiPieceType, ORDER_LINE_LENGTH)) score += LINE_ORDER_SCORE;
    score += ADJACENT_ORDER_SCORE * CountAdjacentPieces(copy, move.second, aiPieceType);
    return score;
}

// Scores each move once before sorting rather than in the comparator, because every score copies
// the board. The stable sort keeps ties in their incoming order.
void MinimaxAI::OrderMovesByHeuristic(const Board& board, std::vector<CellPos>& moves,
                                      PieceType pieceType) const {
    std::vector<std::pair<int, CellPos>> scored;
    scored.reserve(moves.size());
    for (const CellPos& p : moves)
        scored.push_back({PlacementOrderingScore(board, p, pieceType), p});
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t i = 0; i < moves.size(); ++i)
        moves[i] = scored[i].second;
}

void MinimaxAI::OrderMovementsByHeuristic(const Board& board, std::vector<Move>& moves) const {
    std::vector<std::pair<int, Move>> scored;
    scored.reserve(moves.size());
    for (const Move& m : moves)
        scored.push_back({MovementOrderingScore(board, m), m});
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t i = 0; i < moves.size(); ++i)
        moves[i] = scored[i].second;
}

int MinimaxAI::MostOwnInBlockAround(const Board& board, CellPos p, PieceType type) const {
    // The three other cells of the blocks right-and-down, left-and-down, right-and-up,
    // left-and-up.
    static constexpr int BLOCKS[4][3][2] = {{{0, 1}, {1, 0}, {1, 1}},
                                            {{0, -1}, {1, 0}, {1, -1}},
                                            {{0, 1}, {-1, 0}, {-1, 1}},
                                            {{0, -1}, {-1, 0}, {-1, -1}}};
    // Stays -1 if no block fits, as on a 1x1 board, which keeps both square tests false.
    int most = -1;
    for (const auto& block : BLOCKS) {
        int own = 0;
        bool inBounds = true;
        for (const auto& cell : block) {
            const int r = p.x + cell[0], c = p.y + cell[1];
            if (!IsInBounds(r, c)) {
                inBounds = false;
                break;
            }
            own += board.At(r, c) == type ? 1 : 0;
        }
        // A block that is partly off the board is dropped together with the stones already counted
        // in it.
        if (inBounds) most = std::max(most, own);
    }
    return most;
}

bool MinimaxAI::CanFormSquare(const Board& board, CellPos p, PieceType type) const {
    return MostOwnInBlockAround(board, p, type) == 3;
}

// Includes the case of three stones, so a cell that completes a square earns both bonuses, 10000 +
// 5000.
bool MinimaxAI::CanFormPotentialSquare(const Board& board, CellPos p, PieceType type) const {
    return MostOwnInBlockAround(board, p, type) >= 2;
}

// Counts p as one, adds matching stones up to lineLength - 1 cells away along the row, then starts
// again at one for the column. On a six-wide board a line of six therefore needs the five other
// cells of the row.
bool MinimaxAI::CanFormLine(const Board& board, CellPos p, PieceType type, int lineLength) const {
    if (lineLength <= 1) return true;
    int count = 1;
    for (int j = 1; j < lineLength; ++j) {
        if (IsInBounds(p.x, p.y - j) && board.At(p.x, p.y - j) == type) ++count;
        if (IsInBounds(p.x, p.y + j) && board.At(p.x, p.y + j) == type) ++count;
    }
    if (count >= lineLength) return true;
    count = 1;
    for (int j = 1; j < lineLength; ++j) {
        if (IsInBounds(p.x - j, p.y) && board.At(p.x - j, p.y) == type) ++count;
        if (IsInBounds(p.x + j, p.y) && board.At(p.x + j, p.y) == type) ++count;
    }
    return count >= lineLength;
}

int MinimaxAI::CountAdjacentPieces(const Board& board, CellPos p, PieceType type) const {
    static constexpr int STEPS[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    int count = 0;
    for (const auto& s : STEPS) {
        const int r = p.x + s[0], c = p.y + s[1];
        if (IsInBounds(r, c) && board.At(r, c) == type) ++count;
    }
    return count;
}

}  // namespace game
