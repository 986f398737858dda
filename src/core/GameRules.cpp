/*
 * Runs a match on one board: placement, moves, rewards, removals and the change of turn.
 * PlacePiece and MovePiece write the stone, let DecideReward look for a line or square, and then
 * either pass the turn or stop in a reward state with the same player still to act. That state is
 * left through CompleteRewardAction, which restores the phase and passes the turn. The methods
 * share the board, the current player, the used-line flags, the per-player turn counts and the
 * reward history, and they report changes to listeners through events.
 */
#include "core/GameRules.h"

#include <string>
#include <utility>

#include "core/FormationScan.h"
#include "core/rules/PieceProtectionUtils.h"
#include "engine/Calendar.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace game {
namespace {

std::string PositionText(int row, int col) {
    // Appended piecewise: GCC 12 reports a false -Wrestrict on "(" + std::string.
    std::string text = "(";
    text += std::to_string(row);
    text += ',';
    text += std::to_string(col);
    text += ')';
    return text;
}

std::string TurnCountsText(int black, int white) {
    return "黑方回合计数：" + std::to_string(black) + "，白方回合计数：" + std::to_string(white);
}

}  // namespace

// The board settles the size: the member is read back from boardState, so the loops below agree
// with the real board even when the requested size was refused. The parameter hides the member
// here, hence this->boardSize in the comparison.
GameRules::GameRules(int boardSize, int lineRewardLimit)
    : boardState(boardSize), boardSize(boardState.Size()), lineRewardLimit(lineRewardLimit) {
    if (this->boardSize != boardSize) {
        engine::Log::Warning("[GameRules] 棋盘尺寸 " + std::to_string(boardSize) + " 无效，使用 " +
                             std::to_string(this->boardSize));
    }
    ResetGame();
}

// --- Set-up and state ---

void GameRules::ResetGame() {
    boardState = Board(boardSize);
    currentPlayer = Player::White;
    currentGameState = GameState::PlacingPieces;
    isPlacingPhase = true;
    rowLineUsed = {};
    colLineUsed = {};
    blackTurnCount = 1;
    whiteTurnCount = 1;
    positionRewardHistory.clear();
    FireBoardUpdated();
}

void GameRules::ForceSetCurrentPlayer(Player player) {
    if (player == currentPlayer) return;
    currentPlayer = player;
    OnTurnChanged.Raise(player);
}

// Raises no event and leaves isPlacingPhase alone, so a later CompleteRewardAction still returns
// to the phase that flag names, not to a state forced here.
void GameRules::ForceSetGameState(GameState newState) {
    if (newState == currentGameState) return;
    engine::ProjectLogger::Info(std::string("[GameRules.ForceSetGameState] ") +
                                ToString(currentGameState) + " -> " + ToString(newState));
    currentGameState = newState;
}

// Replaces the stones alone: player, state, turn counts, used lines and reward history stay as
// they are. A board of another size is refused because the scans run to boardSize.
bool GameRules::LoadBoardState(const Board& board) {
    if (board.Size() != boardSize) return false;
    boardState = board;
    FireBoardUpdated();
    return true;
}

std::string GameRules::GetPlayerNameCN(Player player) {
    return player == Player::Black ? "黑方" : "白方";
}

// --- Formations and protection ---

bool GameRules::IsSamePieceAndNotMarked(int r, int c, PieceType pieceType) const {
    return rules::PieceProtectionUtils::IsSamePieceAndNotMarked(boardState, r, c, pieceType);
}

bool GameRules::CheckForLine(int row, int col, PieceType pieceType, int requiredCount) const {
    return rules::PieceProtectionUtils::CheckForLine(boardState, row, col, pieceType,
                                                     requiredCount);
}

// Empty has to be refused here, since LineInDirection counts the examined cell without testing it.
// The neighbours do go through the marked test, so a marked stone breaks the sequence.
bool GameRules::CheckContinuousLine(int row, int col, PieceType pieceType, int requiredCount,
                                    int dr, int dc) const {
    if (pieceType == PieceType::Empty) return false;
    return formation::LineInDirection(row, col, requiredCount, dr, dc, [&](int r, int c) {
        return IsSamePieceAndNotMarked(r, c, pieceType);
    });
}

// First is horizontal (column step 1), second is vertical (row step 1); DecideReward unpacks them
// in that order.
std::pair<bool, bool> GameRules::GetLineOrientations(int row, int col, PieceType pieceType,
                                                     int requiredCount) const {
    return {CheckContinuousLine(row, col, pieceType, requiredCount, 0, 1),
            CheckContinuousLine(row, col, pieceType, requiredCount, 1, 0)};
}

bool GameRules::CheckForSquare(int row, int col, PieceType pieceType) const {
    return rules::PieceProtectionUtils::CheckForSquare(boardState, row, col, pieceType);
}

// Protection comes from the stones as they stand now and is not stored, so removing one stone of a
// formation can expose the others at once.
bool GameRules::IsPieceProtected(int row, int col) const {
    if (!InBounds(row, col)) return false;
    const PieceType colour = boardState(row, col);
    if (colour == PieceType::Empty) return false;
    return CheckForLine(row, col, colour, LINE_LENGTH) || CheckForSquare(row, col, colour);
}

std::uint64_t GameRules::ProtectedStones() const {
    return rules::PieceProtectionUtils::ProtectedStones(boardState);
}

bool GameRules::IsBoardFull() const {
    for (int r = 0; r < boardSize; ++r) {
        for (int c = 0; c < boardSize; ++c) {
            if (boardState(r, c) == PieceType::Empty) return false;
        }
    }
    return true;
}

// --- Placement and line rewards ---

bool GameRules::IsValidPlacement(int row, int col) const {
    return InBounds(row, col) && boardState(row, col) == PieceType::Empty;
}

std::vector<CellPos> GameRules::GetAllValidPlacements() const {
    std::vector<CellPos> placements;
    for (int r = 0; r < boardSize; ++r) {
        for (int c = 0; c < boardSize; ++c) {
            if (boardState(r, c) == PieceType::Empty) placements.push_back({r, c});
        }
    }
    return placements;
}

// Decides the reward for a stone already on the board, and spends it: a query here changes the
// used-line flags of the current player, so call it once per action and before the turn passes. A
// line is tried before a square.
GameRules::RewardDecision GameRules::DecideReward(int row, int col, PieceType colour) {
    const auto [horizontal, vertical] = GetLineOrientations(row, col, colour, LINE_LENGTH);
    if (horizontal || vertical) {
        const int index = GetPlayerIndex(currentPlayer);
        const bool rowCounts = horizontal && !rowLineUsed[index][row];
        const bool colCounts = vertical && !colLineUsed[index][col];
        // One unused direction is enough. A stone that completes row 2 and column 3 together earns
        // a single Line reward, yet both flags are set if both were unused; if row 2 was spent
        // before, column 3 alone still pays.
        if (rowCounts || colCounts) {
            if (rowCounts) rowLineUsed[index][row] = true;
            if (colCounts) colLineUsed[index][col] = true;
            return {RewardType::Line, LINE_REWARD_COUNT};
        }
        // Messages count from 1, so row index 2 is announced as row 3.
        const std::string rowText = std::to_string(row + 1);
        const std::string colText = std::to_string(col + 1);
        if (horizontal && vertical) {
            OnGameMessage.Raise("第" + rowText + "行与第" + colText + "列的六连奖励已用尽");
        } else if (horizontal) {
            OnGameMessage.Raise("第" + rowText + "行的六连奖励已用尽");
        } else {
            OnGameMessage.Raise("第" + colText + "列的六连奖励已用尽");
        }
    }
    // Reached without a line and also after a used-up one, so a stone that closes a 2x2 block in a
    // spent row still earns the Block reward.
    if (CheckForSquare(row, col, colour)) return {RewardType::Block, BLOCK_REWARD_COUNT};
    return {};
}

GameRuleResult GameRules::PlacePiece(int row, int col) {
    if (!IsValidPlacement(row, col)) return GameRuleResult::Failure("无效的位置");

    // Kept because SwitchPlayer changes currentPlayer before the last message is built.
    const Player placer = currentPlayer;
    boardState(row, col) = ColourOf(placer);
    // The stone must be written first: the square test requires the examined cell itself to be a
    // member. Fullness is also taken before any listener runs.
    const RewardDecision reward = DecideReward(row, col, ColourOf(placer));
    const bool full = IsBoardFull();
    FireBoardUpdated();

    if (reward.type != RewardType::None) {
        // Listeners run before the state becomes Marking, so a handler that reads the state still
        // sees the earlier one.
        OnRewardTriggered.Raise(reward.type, placer, reward.count);
        const std::string count = std::to_string(reward.count);
        std::string message =
            reward.type == RewardType::Line
                ? GetPlayerNameCN(placer) + "触发了六连直线奖励！可以标记对方" + count + "个棋子"
                : GetPlayerNameCN(placer) + "形成了2x2方块，可以标记对方" + count + "个棋子";
        // A placed stone is tracked by a key made from its owner and cell, such as
        // "Black_Place_2_3". Having come from nowhere, it is recorded with its own cell as the
        // previous position.
        const std::string key = std::string(ToString(placer)) + "_Place_" + std::to_string(row) +
                                "_" + std::to_string(col);
        RecordRewardTrigger({row, col}, key, {row, col});
        currentGameState = GameState::Marking;
        GameRuleResult result(true, std::move(message), reward.type, reward.count);
        // A reward on the last free cell still goes to Marking first; the flag tells the caller
        // that the board was full when the stone landed. The turn does not pass here but in
        // CompleteRewardAction.
        result.triggerTransitionPhase = full;
        return result;
    }
    if (full) {
        const std::string message = "棋盘已满，进入中转阶段";
        OnGameMessage.Raise(message);
        // The turn stays with the placer when the board fills without a reward, as SwitchPlayer is
        // not reached.
        currentGameState = GameState::TransitionPhase;
        GameRuleResult result(true, message);
        result.triggerTransitionPhase = true;
        return result;
    }
    SwitchPlayer();
    return GameRuleResult(true, GetPlayerNameCN(placer) + "放置了棋子");
}

// Without a player the current one is meant. Indices outside the board count as unavailable, which
// also keeps them away from the flag array.
bool GameRules::IsRowLineAvailable(int row, std::optional<Player> player) const {
    if (row < 0 || row >= boardSize) return false;
    return !rowLineUsed[GetPlayerIndex(player.value_or(currentPlayer))][row];
}

bool GameRules::IsColLineAvailable(int col, std::optional<Player> player) const {
    if (col < 0 || col >= boardSize) return false;
    return !colLineUsed[GetPlayerIndex(player.value_or(currentPlayer))][col];
}

// Gives the unused rows, then the unused columns. On a fresh 8x8 board that is {8, 8}; after a
// first reward for one row it is {7, 8}.
std::pair<int, int> GameRules::GetRemainingLineRewardsByLine(std::optional<Player> player) const {
    int rows = 0;
    int cols = 0;
    for (int i = 0; i < boardSize; ++i) {
        rows += IsRowLineAvailable(i, player) ? 1 : 0;
        cols += IsColLineAvailable(i, player) ? 1 : 0;
    }
    return {rows, cols};
}

// Answers whether a stone may earn again, without recording anything; the caller follows with
// RecordRewardTrigger. Turns are counted per player, so a difference of 1 means this player's
// previous turn, whatever the opponent did between.
bool GameRules::CanTriggerRewardAtPosition(CellPos position, const std::string& pieceId,
                                           CellPos fromPosition) {
    if (pieceId.empty()) {
        engine::Log::Warning(
            "[GameRules.CanTriggerRewardAtPosition] 警告：pieceId为空，默认允许触发奖励");
        return true;
    }
    const int turn = GetCurrentTurnCount();

    // Shuttle: the stone earned a reward on this player's previous turn by moving from here to
    // where it now comes from.
    const PositionRewardHistory* latest = nullptr;
    CellPos latestAt;
    // Finds this stone's newest reward by the current player. Records are keyed by position, so
    // one stone may own several, and the highest turn wins.
    for (const auto& [at, record] : positionRewardHistory) {
        if (record.pieceId != pieceId || record.player != currentPlayer) continue;
        if (!latest || record.lastRewardTurn > latest->lastRewardTurn) {
            latest = &record;
            latestAt = at;
        }
    }
    // Suppose the stone was rewarded on turn 7 for moving (2,2) to (2,3): the record sits at (2,3)
    // with previous position (2,2). Moving back on turn 8 matches all three tests and is refused.
    // On turn 9 the record is two turns old and the move may earn again.
    if (latest && latest->lastRewardTurn == turn - 1 && latestAt == fromPosition &&
        latest->previousPosition == position) {
        OnGameMessage.Raise(GetPlayerNameCN(currentPlayer) +
                            "的棋子不能在两个位置之间来回移动触发奖励。");
        return false;
    }

    // Same position on consecutive turns of the same player.
    const auto here = positionRewardHistory.find(position);
    if (here != positionRewardHistory.end() && here->second.pieceId == pieceId &&
        here->second.player == currentPlayer && turn - here->second.lastRewardTurn == 1)
        return false;
    return true;
}

// Keeps one record per position, the newest replacing the last. Turn and player are read from the
// current state, so this has to run before SwitchPlayer, or the record would carry the opponent's
// name and count.
void GameRules::RecordRewardTrigger(CellPos position, const std::string& pieceId,
                                    CellPos fromPosition) {
    if (pieceId.empty()) {
        engine::Log::Error(
            "[GameRules.RecordRewardTrigger] 错误：尝试记录奖励触发但提供的pieceId为空！位置: " +
            PositionText(position.x, position.y));
        return;
    }
    positionRewardHistory[position] = PositionRewardHistory{pieceId, GetCurrentTurnCount(),
                                                            position, currentPlayer, fromPosition};
}

void GameRules::DebugPrintRewardHistory() const {
    // Leaves early so that the texts are not built when debug logging is off.
    if (!engine::Log::Enabled(engine::LogLevel::Debug)) return;
    engine::Log::Debug("==== 位置奖励历史记录 (共 " + std::to_string(positionRewardHistory.size()) +
                       " 条) ====");
    for (const auto& [at, record] : positionRewardHistory) {
        engine::Log::Debug("位置: " + PositionText(at.x, at.y) + ", 棋子ID: " + record.pieceId +
                           ", 上次奖励回合: " + std::to_string(record.lastRewardTurn) +
                           ", 玩家: " + ToString(record.player));
    }
    engine::Log::Debug("黑方回合计数: " + std::to_string(blackTurnCount) +
                       ", 白方回合计数: " + std::to_string(whiteTurnCount));
    engine::Log::Debug(std::string("当前玩家: ") + ToString(currentPlayer));
    engine::Log::Debug("==== 历史记录打印完成 ====");
}

// --- Movement and turns ---

bool GameRules::IsValidMove(int fromRow, int fromCol, int toRow, int toCol) const {
    if (!InBounds(fromRow, fromCol) || !InBounds(toRow, toCol)) return false;
    if (boardState(fromRow, fromCol) == PieceType::Empty ||
        boardState(fromRow, fromCol) != ColourOf(currentPlayer))
        return false;
    if (boardState(toRow, toCol) != PieceType::Empty) return false;
    const int rowDistance = toRow > fromRow ? toRow - fromRow : fromRow - toRow;
    const int colDistance = toCol > fromCol ? toCol - fromCol : fromCol - toCol;
    return rowDistance + colDistance == 1;
}

// Makes a key that differs from the earlier ones even when the clock has not advanced: two calls
// at tick 500 yield 500 and 501. As a new key matches no earlier record, a stone without a name is
// not held back by its reward history.
std::string GameRules::FallbackPieceId() {
    std::int64_t ticks = engine::Calendar::Now().Ticks();
    if (ticks <= lastFallbackTicks) ticks = lastFallbackTicks + 1;
    lastFallbackTicks = ticks;
    return std::string("未知棋子_") + ToString(currentPlayer) + "_" + std::to_string(ticks);
}

// Returns false for an invalid move, with nothing changed; true says that the stone moved, not
// that it earned a reward. The game state is not tested, so the caller must ask in the right
// phase.
bool GameRules::MovePiece(int fromRow, int fromCol, int toRow, int toCol,
                          const std::string& pieceSpriteName) {
    if (!IsValidMove(fromRow, fromCol, toRow, toCol)) return false;

    const PieceType colour = boardState(fromRow, fromCol);
    boardState(toRow, toCol) = colour;
    boardState(fromRow, fromCol) = PieceType::Empty;
    FireBoardUpdated();

    // Both cells are already updated, so the formation is judged without the stone at its old
    // place.
    const RewardDecision reward = DecideReward(toRow, toCol, colour);
    if (reward.type == RewardType::None) {
        SwitchPlayer();
        return true;
    }

    std::string key = pieceSpriteName;
    if (key.empty()) {
        engine::Log::Warning(
            "[GameRules.MovePiece] 警告：pieceSpriteName为空，无法正确跟踪奖励历史！位置：" +
            PositionText(toRow, toCol));
        key = FallbackPieceId();
    }
    const CellPos target{toRow, toCol};
    const CellPos source{fromRow, fromCol};
    if (CanTriggerRewardAtPosition(target, key, source)) {
        // The turn stays with the mover after a reward: RemovingAfterMove lasts until
        // CompleteRewardAction passes it on.
        RecordRewardTrigger(target, key, source);
        OnRewardTriggered.Raise(reward.type, currentPlayer, reward.count);
        currentGameState = GameState::RemovingAfterMove;
        return true;
    }
    // A refused reward does not undo the move; the stone stays on its new cell and the turn passes
    // as usual.
    OnGameMessage.Raise(GetPlayerNameCN(currentPlayer) + "的棋子不能在同一位置连续触发奖励。");
    SwitchPlayer();
    return true;
}

namespace {

// Up, down, left, right. The order matters: GetAllValidMovesForPlayer takes the last free
// neighbour found, so reordering the steps changes its answers.
constexpr formation::Offset MOVE_STEPS[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

}  // namespace

// Works for a stone of either colour, whoever is to move. The buffer has one slot per step, so
// count cannot run past it.
std::vector<CellPos> GameRules::GetValidMoves(int row, int col) const {
    if (!InBounds(row, col) || boardState(row, col) == PieceType::Empty) return {};
    // Gathered first: the result is allocated once, at its size, and not at all when empty.
    CellPos found[std::size(MOVE_STEPS)];
    std::size_t count = 0;
    for (const formation::Offset& n : MOVE_STEPS) {
        const int r = row + n.dr;
        const int c = col + n.dc;
        if (InBounds(r, c) && boardState(r, c) == PieceType::Empty) found[count++] = {r, c};
    }
    return std::vector<CellPos>(found, found + count);
}

// Same test as GetValidMoves, but it stops at the first free neighbour and builds no list.
bool GameRules::HasValidMove(int row, int col) const {
    if (!InBounds(row, col) || boardState(row, col) == PieceType::Empty) return false;
    for (const formation::Offset& n : MOVE_STEPS) {
        const int r = row + n.dr;
        const int c = col + n.dc;
        if (InBounds(r, c) && boardState(r, c) == PieceType::Empty) return true;
    }
    return false;
}

std::vector<CellPos> GameRules::GetAllPiecesOfCurrentPlayer() const {
    std::vector<CellPos> pieces;
    const PieceType colour = ColourOf(currentPlayer);
    for (int r = 0; r < boardSize; ++r) {
        for (int c = 0; c < boardSize; ++c) {
            if (boardState(r, c) == colour) pieces.push_back({r, c});
        }
    }
    return pieces;
}

// Gives one destination per movable stone, the last in MOVE_STEPS order: a stone at (0,0) with
// both neighbours free maps to (0,1), not (1,0). Blocked stones are left out, so an empty map
// means that the player cannot move.
std::map<CellPos, CellPos> GameRules::GetAllValidMovesForPlayer(Player player) const {
    std::map<CellPos, CellPos> moves;
    const PieceType colour = ColourOf(player);
    for (int r = 0; r < boardSize; ++r) {
        for (int c = 0; c < boardSize; ++c) {
            if (boardState(r, c) != colour) continue;
            const std::vector<CellPos> destinations = GetValidMoves(r, c);
            if (!destinations.empty()) moves.emplace(CellPos{r, c}, destinations.back());
        }
    }
    return moves;
}

// The count that rises belongs to the player whose turn ends. From the start at 1 and 1, White's
// first turn leaves White at 2 and Black at 1. The reward history measures its distances in these
// counts. currentPlayer is set before the event, so listeners already see the new side.
void GameRules::SwitchPlayer() {
    if (currentPlayer == Player::Black) {
        ++blackTurnCount;
    } else {
        ++whiteTurnCount;
    }
    const Player next = currentPlayer == Player::Black ? Player::White : Player::Black;
    currentPlayer = next;
    OnTurnChanged.Raise(next);
    engine::Log::Debug([&] {
        return "[GameRules.SwitchPlayer] 玩家切换为 " + GetPlayerNameCN(next) + "，" +
               TurnCountsText(blackTurnCount, whiteTurnCount);
    });
}

// Accepts MovingPieces and refuses any other state unchanged. Clearing isPlacingPhase makes later
// rewards return to the moving phase. The event announces the same player again, without a rise in
// the turn count.
bool GameRules::TransitionToNextPhase(GameState nextState) {
    if (nextState != GameState::MovingPieces) return false;
    isPlacingPhase = false;
    currentGameState = GameState::MovingPieces;
    OnTurnChanged.Raise(currentPlayer);
    return true;
}

// True means blocked, which includes a player with no stones at all. It only announces this;
// passing the turn or ending the match is left to the caller.
bool GameRules::HandleNoValidMovesForPlayer(Player player) {
    const PieceType colour = ColourOf(player);
    for (int r = 0; r < boardSize; ++r) {
        for (int c = 0; c < boardSize; ++c) {
            if (boardState(r, c) == colour && HasValidMove(r, c)) return false;
        }
    }
    OnGameMessage.Raise(GetPlayerNameCN(player) + "无路可走");
    return true;
}

// --- Removal and the end of a match ---

bool GameRules::RemovePiece(int row, int col, bool ignoreProtection, bool ignoreColorCheck) {
    if (!InBounds(row, col) || boardState(row, col) == PieceType::Empty) return false;
    if (!ignoreColorCheck && boardState(row, col) == ColourOf(currentPlayer)) {
        OnGameMessage.Raise("只能移除对方的棋子");
        return false;
    }
    if (!ignoreProtection && IsPieceProtected(row, col)) {
        OnGameMessage.Raise("不能移除受保护的棋子");
        return false;
    }

    boardState(row, col) = PieceType::Empty;
    // The record belongs to the cell, so it must go with the stone.
    positionRewardHistory.erase(CellPos{row, col});
    FireBoardUpdated();

    // Removals before the moving phase never end the match, however few stones remain.
    if (currentGameState == GameState::PlacingPieces ||
        currentGameState == GameState::TransitionPhase ||
        currentGameState == GameState::RemovingMarkedAutomatically)
        return true;
    CheckForGameEnd();
    return true;
}

// Announces the winner and leaves currentGameState alone. A side holding exactly
// MIN_PIECES_TO_PLAY stones can still play. If both are short, the opponent of the current player
// wins.
void GameRules::CheckForGameEnd() {
    const bool blackShort = GetBlackPiecesCount() < MIN_PIECES_TO_PLAY;
    const bool whiteShort = GetWhitePiecesCount() < MIN_PIECES_TO_PLAY;
    if (blackShort && !whiteShort) {
        OnGameOver.Raise(Player::White, false);
    } else if (!blackShort && whiteShort) {
        OnGameOver.Raise(Player::Black, false);
    } else if (blackShort && whiteShort) {
        engine::Log::Warning(
            "[GameRules.RemovePiece] Both players have less than 4 pieces. Declaring the "
            "non-current player as winner by default.");
        OnGameOver.Raise(currentPlayer == Player::Black ? Player::White : Player::Black, false);
    }
}

// Refused outside the two reward states, so a repeated call cannot pass the turn twice. The phase
// is restored before SwitchPlayer, so turn listeners see the state in which the next player acts.
bool GameRules::CompleteRewardAction(RewardType /*rewardType*/) {
    if (currentGameState != GameState::Marking && currentGameState != GameState::RemovingAfterMove)
        return false;
    currentGameState = isPlacingPhase ? GameState::PlacingPieces : GameState::MovingPieces;
    SwitchPlayer();
    return true;
}

void GameRules::Resign() { Resign(currentPlayer); }

// The true flag sets a resignation apart from the false that CheckForGameEnd sends. Board and
// state stay as they were.
void GameRules::Resign(Player resigningSide) {
    OnGameOver.Raise(resigningSide == Player::Black ? Player::White : Player::Black, true);
}

// Costs the player the turn, not the match; it counts like a normal turn end.
void GameRules::Timeout() { SwitchPlayer(); }

// Takes the acting side as a parameter instead of using currentPlayer, and reports refusals in the
// result rather than by message event. No check for the end of the match follows.
GameRuleResult GameRules::RemovePieceDuringTransition(int row, int col, Player actor) {
    if (!InBounds(row, col)) return GameRuleResult::Failure("无效位置");
    const PieceType opponent = actor == Player::Black ? PieceType::White : PieceType::Black;
    if (boardState(row, col) != opponent) return GameRuleResult::Failure("只能移除对手棋子");
    if (IsPieceProtected(row, col)) return GameRuleResult::Failure("棋子受保护");

    boardState(row, col) = PieceType::Empty;
    FireBoardUpdated();
    GameRuleResult result(true, "移除成功");
    result.changedPositions.push_back({row, col});
    return result;
}

GameRuleResult GameRules::RemoveRandomPiece(Player actor) {
    const PieceType opponent = actor == Player::Black ? PieceType::White : PieceType::Black;
    std::vector<CellPos> candidates;
    for (int r = 0; r < boardSize; ++r) {
        for (int c = 0; c < boardSize; ++c) {
            if (boardState(r, c) == opponent && !IsPieceProtected(r, c))
                candidates.push_back({r, c});
        }
    }
    // Must come before the draw, since with no candidates even index 0 would be out of range.
    if (candidates.empty()) return GameRuleResult::Failure("无可移除棋子");

    const int count = static_cast<int>(candidates.size());
    int index = engine::Random::Range(0, count);
    // Keeps the access inside the list whatever the draw returns.
    if (index < 0 || index >= count) index = 0;
    const CellPos chosen = candidates[index];
    boardState(chosen.x, chosen.y) = PieceType::Empty;
    FireBoardUpdated();
    GameRuleResult result(true, "随机移除成功");
    result.changedPositions.push_back(chosen);
    return result;
}

}  // namespace game
