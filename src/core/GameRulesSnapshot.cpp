// Taking and restoring the rules engine's whole state.
#include <set>
#include <string>

#include "core/GameRules.h"

namespace game {
namespace {

bool IsSide(Player player) { return player == Player::Black || player == Player::White; }

// TransitionPhase is accepted here and in IsMovingState, so that state alone does not tell the
// phase; Refusal picks the list by isPlacingPhase. MovingPieces with isPlacingPhase set is
// therefore refused.
bool IsPlacingState(GameState state) {
    return state == GameState::PlacingPieces || state == GameState::Marking ||
           state == GameState::TransitionPhase || state == GameState::RemovingMarkedAutomatically;
}

bool IsMovingState(GameState state) {
    // The blocked-player process runs in TransitionPhase after the moving phase began.
    return state == GameState::MovingPieces || state == GameState::RemovingAfterMove ||
           state == GameState::TransitionPhase;
}

// Exactly two sides with exactly n flags each, because RestoreSnapshot indexes the vectors without
// testing their sizes again.
bool LineGridFits(const std::vector<std::vector<bool>>& grid, int n) {
    if (grid.size() != 2) return false;
    for (const auto& flags : grid) {
        if (static_cast<int>(flags.size()) != n) return false;
    }
    return true;
}

bool OnBoard(CellPos p, int n) { return p.x >= 0 && p.y >= 0 && p.x < n && p.y < n; }

// The first reason the snapshot cannot be restored into an engine of this size and limit, or
// an empty text.
std::string Refusal(const GameRulesSnapshot& s, int boardSize, int lineRewardLimit) {
    const int n = boardSize;
    // The size is settled first, since the cell count, the line flags and the history positions
    // are all measured against n.
    if (s.boardSize != n) return "board size " + std::to_string(s.boardSize);
    if (s.lineRewardLimit != lineRewardLimit) return "line reward limit";
    // RestoreSnapshot reads cells[r * boardSize + c] unchecked: for size 6 the last index is 5 * 6
    // + 5 = 35, so 36 values are needed.
    if (static_cast<int>(s.cells.size()) != n * n) return "cell count";
    bool full = true;
    for (int value : s.cells) {
        // The range is tested on the plain int, before RestoreSnapshot casts it to PieceType. The
        // same pass leaves `full` true only if no cell is Empty.
        if (value < 0 || value > static_cast<int>(PieceType::White)) return "cell value";
        full = full && value != static_cast<int>(PieceType::Empty);
    }
    if (!IsSide(s.currentPlayer)) return "player to act";
    if (s.isPlacingPhase ? !IsPlacingState(s.currentGameState) : !IsMovingState(s.currentGameState))
        return "state for the phase";
    // With no empty cell there is nowhere to place, so PlacingPieces could not go on. The other
    // placing states are accepted on a full board.
    if (s.currentGameState == GameState::PlacingPieces && full) return "placing on a full board";
    if (!LineGridFits(s.rowLineUsed, n) || !LineGridFits(s.colLineUsed, n)) return "line flags";
    if (s.blackTurnCount < 1 || s.whiteTurnCount < 1) return "turn counters";
    std::set<CellPos> seen;
    for (const PositionRewardHistory& h : s.rewardHistory) {
        // A second record for the same position makes insert report false and is refused; the
        // emplace in RestoreSnapshot would otherwise drop it silently.
        if (!OnBoard(h.position, n) || !OnBoard(h.previousPosition, n) || !IsSide(h.player) ||
            h.pieceId.empty() || !seen.insert(h.position).second)
            return "reward history";
        // A trigger cannot lie ahead of its own player's counter: with blackTurnCount 5, a Black
        // record may hold turns 1 to 5, and 6 is refused.
        const int turns = h.player == Player::Black ? s.blackTurnCount : s.whiteTurnCount;
        if (h.lastRewardTurn < 1 || h.lastRewardTurn > turns) return "reward history turn";
    }
    if (s.lastFallbackTicks < 0) return "fallback key counter";
    return {};
}

}  // namespace

GameRulesSnapshot GameRules::TakeSnapshot() const {
    GameRulesSnapshot s;
    s.boardSize = boardSize;
    s.lineRewardLimit = lineRewardLimit;
    s.cells.reserve(static_cast<std::size_t>(boardSize * boardSize));
    for (int r = 0; r < boardSize; ++r) {
        for (int c = 0; c < boardSize; ++c)
            s.cells.push_back(static_cast<int>(boardState(r, c)));
    }
    s.currentPlayer = currentPlayer;
    s.currentGameState = currentGameState;
    s.isPlacingPhase = isPlacingPhase;
    // The grids are Board::MaxSize wide, but only the first boardSize flags of each side are
    // saved, which is the length LineGridFits demands on the way back.
    for (const LineGrid* grid : {&rowLineUsed, &colLineUsed}) {
        auto& out = grid == &rowLineUsed ? s.rowLineUsed : s.colLineUsed;
        for (const auto& flags : *grid)
            out.emplace_back(flags.begin(), flags.begin() + boardSize);
    }
    s.blackTurnCount = blackTurnCount;
    s.whiteTurnCount = whiteTurnCount;
    // Only the records are saved, not the map keys; RestoreSnapshot takes each key from the
    // record's own position.
    for (const auto& [at, record] : positionRewardHistory)
        s.rewardHistory.push_back(record);
    s.lastFallbackTicks = lastFallbackTicks;
    return s;
}

bool GameRules::RestoreSnapshot(const GameRulesSnapshot& s, std::string* reason) {
    // All checks run before the first member is written, so the assignments below need no
    // rollback. `reason` may be null and is left untouched on success.
    const std::string refusal = Refusal(s, boardSize, lineRewardLimit);
    if (!refusal.empty()) {
        if (reason) *reason = refusal;
        return false;
    }
    Board board(boardSize);
    for (int r = 0; r < boardSize; ++r) {
        for (int c = 0; c < boardSize; ++c)
            board(r, c) = static_cast<PieceType>(s.cells[r * boardSize + c]);
    }
    boardState = board;
    currentPlayer = s.currentPlayer;
    currentGameState = s.currentGameState;
    isPlacingPhase = s.isPlacingPhase;
    // Cleared in full first, because the loop below writes only the first boardSize flags and the
    // rest of each row must stay false.
    rowLineUsed = {};
    colLineUsed = {};
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < boardSize; ++i) {
            rowLineUsed[side][i] = s.rowLineUsed[side][i];
            colLineUsed[side][i] = s.colLineUsed[side][i];
        }
    }
    blackTurnCount = s.blackTurnCount;
    whiteTurnCount = s.whiteTurnCount;
    positionRewardHistory.clear();
    for (const PositionRewardHistory& h : s.rewardHistory)
        positionRewardHistory.emplace(h.position, h);
    // Carried over with the match so that fallback keys made after a restore continue from the
    // saved value.
    lastFallbackTicks = s.lastFallbackTicks;
    return true;
}

}  // namespace game
