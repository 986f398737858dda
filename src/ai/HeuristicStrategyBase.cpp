/*
 * Supplies the board tests, mark bookkeeping and generator snapshots that a heuristic strategy
 * builds on. The line and square tests that read a Board skip marked stones. A second group works
 * on a 64-bit set of stones and a table of surrounding cells; CellBits builds such a set without
 * looking at marks, so the caller decides which stones stay in it. Marks are kept in a set and
 * mirrored in a mask, and the two must change together. Initialize sets the size that the scans
 * and RestoreSnapshot check against.
 */
#include "ai/HeuristicStrategyBase.h"

#include <algorithm>
#include <bit>

#include "ai/BitBoard.h"

#include "core/GameRules.h"

namespace game {
namespace {

constexpr bool OnMask(CellPos p) {
    return p.x >= 0 && p.y >= 0 && p.x < Board::MaxSize && p.y < Board::MaxSize;
}
// Rows follow each other in the word, so with eight cells to a row (2,3) is bit 19. The cell must
// be on the largest board: (1,-1) would land on bit 7, the end of row 0, and other cells would
// shift out of range.
constexpr std::uint64_t MaskBit(int row, int col) {
    return std::uint64_t{1} << (row * Board::MaxSize + col);
}

// Per cell of the largest board: the other three cells of each 2x2 block around it (0 for a
// block that leaves the board) and the eight neighbours. Smaller boards hold no stone outside
// their cells, so the same sets serve them.
struct CellNeighbourhood {
    // Indexed by row * MaxSize + col, then by the block's place in kSquareBlocks.
    std::array<std::array<std::uint64_t, 4>, 64> squareOthers{};
    std::array<std::uint64_t, 64> neighbours{};
};

constexpr bool OnLargestBoard(int row, int col) {
    return row >= 0 && col >= 0 && row < Board::MaxSize && col < Board::MaxSize;
}

// One cell off the board voids the whole set. A partial set would let CompletesSquare accept a
// block with fewer than four cells.
template <typename Offsets>
constexpr std::uint64_t CellsAt(int row, int col, const Offsets& offsets) {
    std::uint64_t cells = 0;
    for (const auto& o : offsets) {
        if (!OnLargestBoard(row + o.dr, col + o.dc)) return 0;
        cells |= MaskBit(row + o.dr, col + o.dc);
    }
    return cells;
}

}  // namespace

// Nested in the class so that it can use the offset tables declared there. For the corner (0,0)
// just one block fits, the one with (0,1), (1,0) and (1,1); the other three entries stay 0.
struct HeuristicStrategyBase::Neighbourhood {
    static constexpr CellNeighbourhood Build() {
        CellNeighbourhood n;
        for (int row = 0; row < Board::MaxSize; ++row) {
            for (int col = 0; col < Board::MaxSize; ++col) {
                const int index = row * Board::MaxSize + col;
                for (std::size_t b = 0; b < kSquareBlocks.size(); ++b)
                    n.squareOthers[index][b] = CellsAt(row, col, kSquareBlocks[b]);
                for (const Offset o : kEightNeighbours) {
                    // Unlike a block, a neighbour off the board is simply left out, so a corner
                    // keeps three neighbours and an edge cell five.
                    if (OnLargestBoard(row + o.dr, col + o.dc))
                        n.neighbours[index] |= MaskBit(row + o.dr, col + o.dc);
                }
            }
        }
        return n;
    }
    // The table is a compile-time constant shared by all strategies, so looking it up costs no
    // set-up at run time.
    static const CellNeighbourhood& Cells() {
        static constexpr CellNeighbourhood cells = Build();
        return cells;
    }
};

namespace {}  // namespace

void HeuristicStrategyBase::Initialize(Player player, AIDifficulty aiDifficulty, int size) {
    aiPlayer = player;
    difficulty = aiDifficulty;
    // Boards hold at most MaxSize rows; a larger size would read past them.
    boardSize = std::clamp(size, 0, Board::MaxSize);
    ClearMarkedPositions();
}

void HeuristicStrategyBase::SetThinkingTime(float seconds) { thinkingTime = seconds; }

void HeuristicStrategyBase::SetGameRules(GameRules* rules) { gameRules = rules; }

void HeuristicStrategyBase::AddMarkedPosition(CellPos position) {
    markedPositions.insert(position);
    if (OnMask(position)) markedMask_ |= MaskBit(position.x, position.y);
}

void HeuristicStrategyBase::RemoveMarkedPosition(CellPos position) {
    markedPositions.erase(position);
    if (OnMask(position)) markedMask_ &= ~MaskBit(position.x, position.y);
}

void HeuristicStrategyBase::ClearMarkedPositions() {
    markedPositions.clear();
    markedMask_ = 0;
}

// Covers the marks and the generator state; the last-move fields keep their defaults for a derived
// or wrapping strategy to fill.
StrategySnapshot HeuristicStrategyBase::TakeSnapshot() const {
    StrategySnapshot snapshot;
    snapshot.markedPositions.assign(markedPositions.begin(), markedPositions.end());
    const engine::Rng::State state = random.GetState();
    snapshot.random.assign(state.begin(), state.end());
    return snapshot;
}

// Everything is checked before anything is changed, so a refused snapshot leaves the marks and the
// generator as they were. The length test must come first, since the four state words are indexed
// below.
bool HeuristicStrategyBase::RestoreSnapshot(const StrategySnapshot& snapshot) {
    if (snapshot.random.size() != 4) return false;
    for (const CellPos& position : snapshot.markedPositions) {
        if (!IsInBounds(position.x, position.y)) return false;
    }
    // The state goes into a local generator because SetState can refuse it; `random` is replaced
    // just after it has succeeded.
    engine::Rng restored(0);
    if (!restored.SetState(
            {snapshot.random[0], snapshot.random[1], snapshot.random[2], snapshot.random[3]}))
        return false;
    random = restored;
    ClearMarkedPositions();
    for (const CellPos& position : snapshot.markedPositions)
        AddMarkedPosition(position);
    return true;
}

bool HeuristicStrategyBase::IsPositionMarked(CellPos position) const {
    return markedPositions.count(position) > 0;
}

Move HeuristicStrategyBase::GetMove(Board board, Player) { return GetMovementMove(board); }

bool HeuristicStrategyBase::IsInBounds(int row, int col) const {
    return row >= 0 && col >= 0 && row < boardSize && col < boardSize;
}

// The mask answers for cells on the largest board with a single bit test. Other cells have no bit,
// so they are looked up in the set.
bool HeuristicStrategyBase::IsMarked(int row, int col) const {
    if (OnMask({row, col})) return (markedMask_ & MaskBit(row, col)) != 0;
    return markedPositions.count({row, col}) > 0;
}

// The bounds test comes first and stops the expression, so callers may pass cells beyond the edge.
bool HeuristicStrategyBase::IsSameUnmarkedPiece(const Board& board, int row, int col,
                                                PieceType type) const {
    return IsInBounds(row, col) && board(row, col) == type && !IsMarked(row, col);
}

bool HeuristicStrategyBase::IsEmptyAndUnmarked(const Board& board, int row, int col) const {
    return IsSameUnmarkedPiece(board, row, col, PieceType::Empty);
}

// Counts matching stones beyond the starting cell, which is not included, and stops at the first
// mismatch or after `limit` steps.
int HeuristicStrategyBase::RunLength(const Board& board, int row, int col, Offset step,
                                     PieceType type, int limit) const {
    int run = 0;
    for (int k = 1; k <= limit; ++k) {
        if (!IsSameUnmarkedPiece(board, row + step.dr * k, col + step.dc * k, type)) break;
        ++run;
    }
    return run;
}

// Without a rules object no line counts as used up. The cast relies on Player and PieceType giving
// each colour the same value, so `type` must be a colour and not Empty.
bool HeuristicStrategyBase::LineRewardAvailable(bool horizontal, int row, int col,
                                                PieceType type) const {
    if (!gameRules) return true;
    const auto player = static_cast<Player>(type);
    return horizontal ? gameRules->IsRowLineAvailable(row, player)
                      : gameRules->IsColLineAvailable(col, player);
}

// Looks along the row and the column, not the diagonals. The cell counts as 1 whatever it holds,
// so a caller can ask about a stone not yet placed. With stones in columns 1, 2 and 4, asking for
// four at column 3 gives 1 + 1 + 2 = 4.
bool HeuristicStrategyBase::LineThroughCell(const Board& board, int row, int col, PieceType type,
                                            int requiredCount) const {
    if (IsMarked(row, col)) return false;
    constexpr Offset directions[2] = {{0, 1}, {1, 0}};
    for (const Offset dir : directions) {
        const int count = 1 + RunLength(board, row, col, dir, type, requiredCount - 1) +
                          RunLength(board, row, col, {-dir.dr, -dir.dc}, type, requiredCount - 1);
        if (count < requiredCount) continue;
        const bool horizontal = dir.dr == 0;
        // Just a requirement of six depends on the reward. If the row's is gone, the loop goes on
        // and the column can still qualify.
        if (requiredCount != 6 || LineRewardAvailable(horizontal, row, col, type)) return true;
    }
    return false;
}

bool HeuristicStrategyBase::CheckForLine(const Board& board, int row, int col, PieceType type,
                                         int requiredCount) const {
    return type != PieceType::Empty && LineThroughCell(board, row, col, type, requiredCount);
}

// Unlike CheckForLine, this needs the stone to be on the board already and unmarked.
bool HeuristicStrategyBase::CheckForSquare(const Board& board, int row, int col,
                                           PieceType type) const {
    if (type == PieceType::Empty || !IsSameUnmarkedPiece(board, row, col, type)) return false;
    for (const auto& block : kSquareBlocks) {
        const bool full = std::all_of(block.begin(), block.end(), [&](Offset o) {
            return IsSameUnmarkedPiece(board, row + o.dr, col + o.dc, type);
        });
        if (full) return true;
    }
    return false;
}

// Lists the moves in row-major order of the starting cell; marks play no part. A cell yields at
// most one move per orthogonal step, so the array cannot overflow.
std::vector<Move> HeuristicStrategyBase::GetAllPossibleMoves(const Board& board,
                                                             PieceType type) const {
    // Gathered on the stack first: the result is allocated once, at its size.
    std::array<Move, Board::MaxSize * Board::MaxSize * kOrthogonalSteps.size()> found;
    std::size_t count = 0;
    for (int r = 0; r < boardSize; ++r) {
        for (int c = 0; c < boardSize; ++c) {
            if (board(r, c) != type) continue;
            for (const Offset step : kOrthogonalSteps) {
                const CellPos to{r + step.dr, c + step.dc};
                if (IsInBounds(to.x, to.y) && board(to.x, to.y) == PieceType::Empty)
                    found[count++] = {CellPos{r, c}, to};
            }
        }
    }
    return std::vector<Move>(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(count));
}

// Cells outside a smaller board stay 0, which lets the sets built for the largest board serve it
// unchanged.
std::uint64_t HeuristicStrategyBase::CellBits(const Board& board, PieceType type) const {
    std::uint64_t bits = 0;
    for (int r = 0; r < boardSize; ++r) {
        for (int c = 0; c < boardSize; ++c) {
            if (board(r, c) == type) bits |= MaskBit(r, c);
        }
    }
    return bits;
}

// Gives the row and column run through a cell, counting the cell itself as 1 even if its bit is
// clear. With stones in columns 1, 2, 4 and 5, rowBits is 0x36; for column 3 the right shift
// leaves 0x3, two stones, and the left shift leaves 0xC0 in the low byte, two more, so the span is
// 5.
HeuristicStrategyBase::RunSpans HeuristicStrategyBase::SpansThrough(std::uint64_t stones, int row,
                                                                    int col) {
    const unsigned rowBits = static_cast<unsigned>(stones >> (row * Board::MaxSize)) & 0xFFu;
    const int right = std::countr_one(rowBits >> (col + 1));
    // The cast to eight bits drops the cell and what lies right of it, and puts column col - 1 in
    // the top bit where the count starts.
    const int left = std::countl_one(static_cast<std::uint8_t>(rowBits << (Board::MaxSize - col)));
    int below = 0;
    for (int r = row + 1; r < Board::MaxSize && (stones & MaskBit(r, col)); ++r)
        ++below;
    int above = 0;
    for (int r = row - 1; r >= 0 && (stones & MaskBit(r, col)); --r)
        ++above;
    return {1 + left + right, 1 + above + below};
}

// Applies the rule of LineThroughCell to spans already measured, but without a check that the cell
// is unmarked.
bool HeuristicStrategyBase::LineOfSpans(RunSpans spans, int row, int col, PieceType type,
                                        int requiredCount) const {
    if (type == PieceType::Empty) return false;
    const bool needsReward = requiredCount == 6;
    if (spans.horizontal >= requiredCount &&
        (!needsReward || LineRewardAvailable(true, row, col, type)))
        return true;
    return spans.vertical >= requiredCount &&
           (!needsReward || LineRewardAvailable(false, row, col, type));
}

// Does not look at the cell itself, so it also answers for a stone about to be placed. The test
// against 0 is needed because an empty set would match any stones.
bool HeuristicStrategyBase::CompletesSquare(std::uint64_t stones, int row, int col) {
    for (const std::uint64_t others :
         Neighbourhood::Cells().squareOthers[row * Board::MaxSize + col]) {
        if (others != 0 && (stones & others) == others) return true;
    }
    return false;
}

int HeuristicStrategyBase::CountNeighbours(std::uint64_t stones, int row, int col) {
    return PopCount(stones & Neighbourhood::Cells().neighbours[row * Board::MaxSize + col]);
}

// Counts first so that the list is allocated once. Marked stones are included.
std::vector<CellPos> HeuristicStrategyBase::StonesOf(const Board& board, PieceType type) const {
    std::vector<CellPos> stones;
    int count = 0;
    for (int r = 0; r < boardSize; ++r) {
        for (int c = 0; c < boardSize; ++c)
            count += board(r, c) == type ? 1 : 0;
    }
    stones.reserve(static_cast<std::size_t>(count));
    for (int r = 0; r < boardSize; ++r) {
        for (int c = 0; c < boardSize; ++c) {
            if (board(r, c) == type) stones.push_back({r, c});
        }
    }
    return stones;
}

PieceType HeuristicStrategyBase::OwnPieceType() const {
    return aiPlayer == Player::Black ? PieceType::Black : PieceType::White;
}

// Anything but Black yields Black, so the argument should be a colour.
PieceType HeuristicStrategyBase::OpponentOf(PieceType own) {
    return own == PieceType::Black ? PieceType::White : PieceType::Black;
}

}  // namespace game
