// Marking after a placing reward, removal after a moving reward, the automatic removal of marked
// stones, the single removal primitive and the formation and break sounds.
#include "board/BoardCellView.h"
#include "board/BoardManager.h"
#include "core/BoardCell.h"
#include "core/GameRules.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "match/CellRecords.h"
#include "match/GameManager.h"
#include "match/HandOverKeys.h"
#include "match/ResumeRecord.h"
#include "ui/AudioManager.h"
#include "ui/UIManager.h"

#include "ai/IAIStrategy.h"

namespace game {

using engine::Format;
using engine::Log;

namespace {

// How long a voided reward holds the board before play goes on. DelayedFinishMarking,
// DelayedSwitchToPlacingPhase and DelayedSwitchToMovingPhase share it, so changing it alters all
// three pauses.
constexpr double REWARD_PAUSE_SECONDS = 1.5;
// AutoRemoveMarkedPieces waits this long after each stone it removes, the last one included: three
// marked stones take 1.5 seconds on top of the first delay.
constexpr double AUTO_REMOVAL_INTERVAL_SECONDS = 0.5;

}  // namespace

// Two names only: any type other than Line gets the name of the square.
const char* GameManager::GetRewardNameCN(RewardType type) {
    return type == RewardType::Line ? "六子连珠" : "2x2方块";
}

// Also false when the board or the rules engine is missing. HandleManualRemovalClick relies on
// that, since it uses gameRules without a test of its own once this has returned true.
bool GameManager::IsOpponentStone(int row, int col) const {
    BoardManager* board = BoardView();
    if (!board || !gameRules) return false;
    return cells::OwnedBy(board->GetLogicalCell(row, col),
                          GetOppositePlayer(gameRules->GetCurrentPlayer()));
}

// Looks only at the two lists kept here. IsPositionMarked goes further and also asks the computer
// player's strategy.
bool GameManager::IsMarkedInMatch(CellPos position) const {
    return Contains(currentMarkedForRemoval, position) || Contains(allMarkedPieces, position);
}

// The rules engine's phase picks the branch: placing leads to marks, anything else to removals.
// The stones that qualify are counted against the engine's current player, not the player
// argument, so the rewarded side must still be on turn when this is called. The player's total
// rises by one per reward, whatever count is, and a reward that turns out void still counts.
void GameManager::OnRewardTriggered(RewardType rewardType, Player player, int count) {
    if (!gameRules) return;
    const bool placing = gameRules->IsPlacingPhase();
    const std::string name = GetPlayerNameCN(player);
    PlayFormationSound(rewardType);
    (player == Player::Black ? blackTotalRewards : whiteTotalRewards) += 1;
    if (placing) {
        // The mark target is not cut down to the stones available, as the removal target is
        // further down. A shortage shows up later, in MarkPiece, when no markable stone is left
        // while marks are still owed.
        piecesToMarkCount = count;
        piecesToRemoveCount = 0;
        isForcedRemoval = false;
        // Zero means that each opposing stone is protected or already marked. The reward ends
        // here, and the delayed sequence deals with the turn after the message has been up for a
        // while.
        if (GetMarkablePiecesCount() == 0) {
            ShowGameMessageById(TextIds::MarkAllProtected, "对方棋子都在保护中，标记奖励作废！");
            piecesToMarkCount = 0;
            StartMatchSequence(DelayedSwitchToPlacingPhase());
            return;
        }
        ShowGameMessageById(TextIds::RewardMark, "奖励：{0}！请{1}标记 {2} 枚棋子。",
                            GetRewardNameCN(rewardType), name, count);
    } else {
        const int removable = GetRemovablePiecesCount();
        if (removable == 0) {
            ShowGameMessageById(TextIds::RewardProtectedEnd, "对方所有棋子都受保护，奖励作废。");
            piecesToMarkCount = 0;
            piecesToRemoveCount = 0;
            StartMatchSequence(DelayedSwitchToMovingPhase(rewardType));
            return;
        }
        // The target may not exceed what can be taken, or the removal could not be completed. With
        // a count of 2 and one unprotected opposing stone, piecesToRemoveCount becomes 1 and the
        // message names that number.
        if (removable < count) {
            piecesToRemoveCount = removable;
            ShowGameMessageById(TextIds::RewardRemoveLimited,
                                "奖励：{0}！对方仅有 {1} 枚可移除棋子，请{2}移除。",
                                GetRewardNameCN(rewardType), removable, name);
        } else {
            piecesToRemoveCount = count;
            ShowGameMessageById(TextIds::RewardRemove, "奖励：{0}！请{1}移除 {2} 枚棋子。",
                                GetRewardNameCN(rewardType), name, count);
        }
        piecesToMarkCount = 0;
        isForcedRemoval = false;
    }
    // With a count of zero or less neither marking nor removal opens, so the state and the clock
    // stay as they were.
    if (count <= 0) return;
    // The size of this list is the progress of the current marking, so it has to start empty.
    // allMarkedPieces is left alone because it carries the marks of earlier rewards until they are
    // removed.
    currentMarkedForRemoval.clear();
    if (placing) {
        HandOverKeys::SetInt(HandOverKeys::INITIAL_MARK_TARGET, count);
        OnMarkingCountChanged.Raise(0);
        ChangeGameState(GameState::Marking);
        SetBoardInteractivity(GameState::Marking);
        ShowGameMessageById(TextIds::MarkRemain, "请{0}标记，还需 {1} 枚。", name,
                            piecesToMarkCount);
    } else {
        HandOverKeys::SetInt(HandOverKeys::INITIAL_REMOVE_TARGET, count);
        OnRemovedCountChanged.Raise(piecesToRemoveCount);
        ChangeGameState(GameState::RemovingAfterMove);
        SetBoardInteractivity(GameState::RemovingAfterMove);
        // Counted once more after the state change. If nothing can be taken any longer, the target
        // drops to 0 and DelayFinishRemoving closes the phase on a later frame, after this method
        // has run to its end.
        if (GetRemovablePiecesCount() > 0) {
            ShowGameMessageById(TextIds::RemoveRemain, "请{0}移除，还需 {1} 枚。", name,
                                piecesToRemoveCount);
        } else {
            piecesToRemoveCount = 0;
            OnRemovedCountChanged.Raise(0);
            StartMatchSequence(DelayFinishRemoving());
        }
    }
    StartTurnTimer();
    if (UIManager* ui = UIManager::Instance()) ui->UpdateTurnInfo(player);
}

// Marked stones are left out because MarkPiece refuses to mark a stone twice.
int GameManager::GetMarkablePiecesCount() const {
    const int count = CountUnprotectedOpponentPieces(/*skipMarked=*/true);
    LogDebug([&] { return Format("[GetMarkablePiecesCount] 可标记棋子数: {0}", count); });
    return count;
}

// Marked stones are included: a mark does not stop a stone from being removed, and RemovePiece
// clears the mark along with it.
int GameManager::GetRemovablePiecesCount() const {
    const int count = CountUnprotectedOpponentPieces(/*skipMarked=*/false);
    LogDebug([&] { return Format("[GetRemovablePiecesCount] 可移除棋子数: {0}", count); });
    return count;
}

// If the opponent owns five stones, two of them protected and one of the other three marked, the
// result is 2 with skipMarked and 3 without. A missing board or rules engine gives 0, which
// callers cannot tell from a board where nothing qualifies.
int GameManager::CountUnprotectedOpponentPieces(bool skipMarked) const {
    BoardManager* board = BoardView();
    if (!board || !gameRules) return 0;
    const Player opponent = GetOppositePlayer(gameRules->GetCurrentPlayer());
    const int n = board->GetCurrentBoardDimension();
    // Fetched once before the loops, so each cell costs one bit test instead of a separate
    // protection query.
    const std::uint64_t protectedStones = gameRules->ProtectedStones();
    int count = 0;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const BoardCell* cell = board->GetLogicalCell(r, c);
            if (!cells::OwnedBy(cell, opponent) || (protectedStones & Board::Bit(r, c))) continue;
            if (skipMarked && cells::Data(cell)->isMarked) continue;
            ++count;
        }
    }
    return count;
}

// The predicate answers for every cell it is asked about, so this replaces the earlier tap
// settings and does not add to them. With interactive false the answer is always no, which is why
// the protection mask is not fetched then.
void GameManager::SetUnprotectedPlayerPiecesInteractive(Player player, bool interactive) {
    BoardManager* board = BoardView();
    if (!board || !gameRules) return;
    const std::uint64_t protectedStones = interactive ? gameRules->ProtectedStones() : 0;
    board->SetCellsInteractable([&](int r, int c, const BoardCell* cell) {
        return interactive && cells::OwnedBy(cell, player) && !(protectedStones & Board::Bit(r, c));
    });
}

void GameManager::SetUnprotectedOpponentPiecesInteractive(bool interactive) {
    if (!gameRules) return;
    SetUnprotectedPlayerPiecesInteractive(GetOppositePlayer(gameRules->GetCurrentPlayer()),
                                          interactive);
}

// Sets which opposing stones can be tapped while marking, and may end the marking itself. Callers
// must therefore expect the state and the turn to have changed when it returns.
void GameManager::SetMarkableOpponentPieces(bool interactive) {
    BoardManager* board = BoardView();
    if (!board || !gameRules) return;
    const Player opponent = GetOppositePlayer(gameRules->GetCurrentPlayer());
    // Filled in by the predicate and read after the call, so SetCellsInteractable has to run the
    // predicate before it returns.
    bool anyTappable = false;
    board->SetCellsInteractable([&](int r, int c, const BoardCell* cell) {
        // Protected stones stay tappable: MarkPiece tells the player why they are refused.
        const bool tappable =
            interactive && cells::OwnedBy(cell, opponent) && !IsMarkedInMatch(CellPos{r, c});
        anyTappable = anyTappable || tappable;
        return tappable;
    });
    const int marksMade = static_cast<int>(currentMarkedForRemoval.size());
    // Protected stones count as tappable, so they do not trigger this. It fires when marks are
    // still owed but the opponent has no stone left without a mark. Waiting for another tap would
    // then leave the marking open with nothing to tap.
    if (interactive && !anyTappable && piecesToMarkCount > 0 && marksMade < piecesToMarkCount) {
        FinishMarking();
    }
}

// Handles one attempt to mark a stone. False means it was refused and no list changed. True means
// it was accepted, even when the mark is taken back at the end because the reward became void, so
// true does not prove that the stone is still marked.
bool GameManager::MarkPiece(int row, int col) {
    BoardManager* board = BoardView();
    if (!gameRules || !board) return false;
    // Only while a marking is open: a late tap or a stale computer step must not mark.
    if (currentState != GameState::Marking) return false;
    BoardCell* cell = board->GetLogicalCell(row, col);
    PieceData* data = cells::Data(cell);
    if (!data || cell->pieceType == PieceType::Empty) return false;
    const Player current = gameRules->GetCurrentPlayer();
    if (data->owner != GetOppositePlayer(current)) return false;
    // With a target of 2 and two marks made, a third attempt is refused here.
    if (piecesToMarkCount > 0 &&
        static_cast<int>(currentMarkedForRemoval.size()) >= piecesToMarkCount) {
        return false;
    }
    if (gameRules->IsPieceProtected(row, col)) {
        ShowGameMessageById(TextIds::MarkProtected, "该棋子被保护，无法标记。");
        return false;
    }
    PlaySfx(&AudioManager::rewardTriggerSFX);
    const CellPos position{row, col};
    if (Contains(allMarkedPieces, position)) {
        ShowGameMessageById(TextIds::MarkDuplicate, "该棋子已被标记，无法重复标记。");
        return false;
    }
    if (Contains(currentMarkedForRemoval, position)) return false;

    // A mark lives in four places: the list of this marking, the list for the whole match, the
    // flag on the stone and the strategy's own record. The counts read the flag, tapping reads the
    // lists, and AutoRemoveMarkedPieces needs both. All four must change together, here, in the
    // undo below and in RemovePiece.
    currentMarkedForRemoval.push_back(position);
    allMarkedPieces.push_back(position);
    data->isMarked = true;
    NoteMatchChanged();
    if (aiStrategy) aiStrategy->AddMarkedPosition(position);
    OnMarkedCountChanged.Raise(static_cast<int>(currentMarkedForRemoval.size()));
    board->HighlightCellBackground(row, col, HighlightType::MarkedForRemoval);

    // A target of 2 leaves 1 after the first mark and 0 after the second, which closes the marking
    // at once.
    const int remaining = piecesToMarkCount - static_cast<int>(currentMarkedForRemoval.size());
    if (remaining <= 0) {
        FinishMarking();
    } else if (GetMarkablePiecesCount() > 0) {
        ShowGameMessageById(TextIds::MarkRemain, "请{0}标记，还需 {1} 枚。",
                            GetPlayerNameCN(current), remaining);
        // Run again after each mark so that the stone just marked stops being tappable.
        SetMarkableOpponentPieces(true);
    } else {
        // This mark took the last markable stone while marks are still owed: the reward is void.
        ShowGameMessageById(TextIds::MarkAllProtected, "对方棋子都在保护中，标记奖励作废！");
        // Takes back this last mark only; marks made earlier under the same reward stay. With a
        // target of 2 and a single markable stone, the first mark lands here and the raised count
        // goes from 1 back to 0.
        std::erase(currentMarkedForRemoval, position);
        std::erase(allMarkedPieces, position);
        data->isMarked = false;
        if (aiStrategy) aiStrategy->RemoveMarkedPosition(position);
        board->RestoreCellBackground(row, col);
        OnMarkedCountChanged.Raise(static_cast<int>(currentMarkedForRemoval.size()));
        // The state stays Marking during the pause, and DelayedFinishMarking depends on that to
        // know that the marking is still its own to close.
        StartMatchSequence(DelayedFinishMarking());
    }
    return true;
}

// The last mover has to be read before Clear wipes the hand-over values.
// StartTransitionPhaseProcess needs it to decide who removes first when no stones are marked.
void GameManager::EnterTransitionAfterMarking() {
    const int lastMovePlayer = engine::Prefs::GetInt(HandOverKeys::LAST_MOVE_PLAYER, 0);
    HandOverKeys::Clear();
    StartTransitionPhaseProcess(static_cast<Player>(lastMovePlayer));
}

// Closes a marking in one of two ways: into the transition phase if the hand-over flag asks for
// it, otherwise by completing the reward and passing the turn. The board is locked first so that
// no tap arrives halfway through.
void GameManager::FinishMarking() {
    if (!gameRules) return;
    SetAllCellsInteractive(false);
    if (engine::Prefs::GetInt(HandOverKeys::SHOULD_ENTER_TRANSITION, 0) == 1) {
        EnterTransitionAfterMarking();
    } else {
        const Player marker = gameRules->GetCurrentPlayer();
        gameRules->CompleteRewardAction(RewardType::Block);
        // CompleteRewardAction may already have passed the turn. Comparing with the marker avoids
        // a second switch, which would hand the turn straight back.
        if (gameRules->GetCurrentPlayer() == marker) {
            gameRules->SwitchPlayer();
            OnTurnChanged.Raise(gameRules->GetCurrentPlayer());
        }
        // Only the list of this marking is emptied. The stones stay in allMarkedPieces, from where
        // the transition phase removes them.
        currentMarkedForRemoval.clear();
        if (UIManager* ui = UIManager::Instance()) ui->ClearGameMessage();
        const Player current = gameRules->GetCurrentPlayer();
        if (gameRules->IsPlacingPhase()) {
            ChangeGameState(GameState::PlacingPieces);
            SetBoardInteractivity(GameState::PlacingPieces);
        } else {
            ChangeGameState(GameState::MovingPieces);
            SetBoardInteractivity(GameState::MovingPieces);
            ShowGameMessageById(TextIds::TurnMove, "{0}移动棋子", GetPlayerNameCN(current));
        }
        // Tested only in the moving phase, since a side with no move can still place stones. If
        // both sides are blocked the exchange is not started and play goes on below.
        if (currentState == GameState::MovingPieces && !HasAnyValidMove(current) &&
            HasAnyValidMove(GetOppositePlayer(current))) {
            // The return below skips the reset at the end of the method, so the same two steps are
            // done here first.
            piecesToMarkCount = 0;
            OnMarkedCountChanged.Raise(0);
            StartNoValidMovesProcess(current);
            return;
        }
        StartTurnTimer();
        isProcessingAITurn = false;
        CheckAITurn();
    }
    piecesToMarkCount = 0;
    OnMarkedCountChanged.Raise(0);
}

// Ends a marking that became void, after a pause. The turn is still the marker's during the wait,
// with the board locked and the clock stopped.
engine::Sequence GameManager::DelayedFinishMarking() {
    isVoidRewardPause = true;
    pendingWait = ResumeWait::VoidMarking;
    SetAllCellsInteractive(false);
    // The pause belongs to the marking player's turn; the clock resumes when the turn passes.
    isTurnTiming = false;
    // Remembered across the wait: if another player is on turn afterwards, this marking is over
    // and finishing it again would pass the turn twice.
    const Player marker = gameRules ? gameRules->GetCurrentPlayer() : Player::None;
    co_await engine::WaitSeconds(REWARD_PAUSE_SECONDS);
    // Both values are reset before the check below, so leaving early does not keep the match
    // flagged as paused.
    isVoidRewardPause = false;
    pendingWait = ResumeWait::None;
    // Another path (a second void mark, a timeout) may have closed this marking already.
    if (!gameRules || currentState != GameState::Marking ||
        gameRules->GetCurrentPlayer() != marker) {
        co_return;
    }
    FinishMarking();
}

// Common end of a voided placing or moving reward. It uses gameRules without a test, so callers
// must check it after their wait, as both delayed sequences do.
void GameManager::PassTurnAfterVoidReward(RewardType rewardType, GameState nextState) {
    const Player rewarded = gameRules->GetCurrentPlayer();
    const GameState before = currentState;
    gameRules->CompleteRewardAction(rewardType);
    // As in FinishMarking, the turn is switched here only if completing the reward has not done so
    // already.
    if (gameRules->GetCurrentPlayer() == rewarded) gameRules->SwitchPlayer();
    if (currentState != before) return;  // the hand-over began an exchange of removals
    const Player current = gameRules->GetCurrentPlayer();
    ChangeGameState(nextState);
    if (nextState == GameState::PlacingPieces) {
        ShowGameMessageById(TextIds::TurnPlace, "{0}放置棋子", GetPlayerNameCN(current));
    } else {
        ShowGameMessageById(TextIds::TurnMove, "{0}移动棋子", GetPlayerNameCN(current));
    }
    SetBoardInteractivity(nextState);
    StartTurnTimer();
    OnTurnChanged.Raise(current);
    // StartExchangeIfBlocked acts only in the moving phase, so a placing turn falls through to
    // CheckAITurn. Once an exchange has begun, it starts the computer's turn itself and a second
    // start must not follow.
    if (StartExchangeIfBlocked(current)) return;
    CheckAITurn();
}

engine::Sequence GameManager::DelayedSwitchToPlacingPhase() {
    isVoidRewardPause = true;
    pendingWait = ResumeWait::VoidPlacingReward;
    SetAllCellsInteractive(false);
    isTurnTiming = false;
    const Player rewarded = gameRules ? gameRules->GetCurrentPlayer() : Player::None;
    co_await engine::WaitSeconds(REWARD_PAUSE_SECONDS);
    isVoidRewardPause = false;
    pendingWait = ResumeWait::None;
    if (!gameRules) co_return;
    // Tested before the state and the player, so a void reward that should lead into the
    // transition phase still gets there.
    if (engine::Prefs::GetInt(HandOverKeys::SHOULD_ENTER_TRANSITION, 0) == 1) {
        EnterTransitionAfterMarking();
        co_return;
    }
    if (currentState != GameState::Marking || gameRules->GetCurrentPlayer() != rewarded) {
        co_return;
    }
    PassTurnAfterVoidReward(RewardType::Block, GameState::PlacingPieces);
}

engine::Sequence GameManager::DelayedSwitchToMovingPhase(RewardType rewardType) {
    isVoidRewardPause = true;
    pendingWait = ResumeWait::VoidMovingReward;
    SetAllCellsInteractive(false);
    isTurnTiming = false;
    const Player rewarded = gameRules ? gameRules->GetCurrentPlayer() : Player::None;
    co_await engine::WaitSeconds(REWARD_PAUSE_SECONDS);
    isVoidRewardPause = false;
    pendingWait = ResumeWait::None;
    // The state comes from the rules engine here, not from currentState, because OnRewardTriggered
    // starts this sequence without having called ChangeGameState.
    if (!gameRules || gameRules->GetCurrentGameState() != GameState::RemovingAfterMove ||
        gameRules->GetCurrentPlayer() != rewarded) {
        co_return;
    }
    PassTurnAfterVoidReward(rewardType, GameState::MovingPieces);
}

engine::Sequence GameManager::DelayFinishRemoving() {
    co_await engine::NextFrame();
    // If the removal was closed during that frame, finishing it again would switch the turn a
    // second time.
    if (currentState != GameState::RemovingAfterMove) co_return;
    ShowGameMessageById(TextIds::RewardProtectedEnd,
                        "对方所有棋子都受保护，无法进行移除。奖励自动结束。");
    FinishRemoving();
}

// Takes one tap during the removal after a move. Refused taps leave the target untouched; an
// accepted one lowers it and either reopens the board for the next stone or ends the phase.
void GameManager::HandleManualRemovalClick(int row, int col) {
    if (!IsOpponentStone(row, col)) {
        ShowGameMessageById(TextIds::InvalidSelect, "无效操作：不能选择此棋子。");
        return;
    }
    if (gameRules->IsPieceProtected(row, col)) {
        ShowGameMessageById(TextIds::PieceProtected, "棋子受保护");
        return;
    }
    RemovePiece(row, col, false, false);
    // The removal may have ended the match. The counters and the turn are then left as they are,
    // so that FinishRemoving cannot start a new turn in a finished game.
    if (currentState == GameState::GameOver) return;
    --piecesToRemoveCount;
    OnRemovedCountChanged.Raise(piecesToRemoveCount);
    if (piecesToRemoveCount > 0) {
        const int removable = GetRemovablePiecesCount();
        if (removable > 0) {
            // With three stones owed, the first removal leaves 2. If only one opposing stone can
            // still be taken, the target falls to 1 and the display is told again.
            if (removable < piecesToRemoveCount) {
                piecesToRemoveCount = removable;
                OnRemovedCountChanged.Raise(removable);
            }
            ShowGameMessageById(TextIds::RemoveRemain, "请{0}移除，还需 {1} 枚。",
                                GetPlayerNameCN(gameRules->GetCurrentPlayer()),
                                piecesToRemoveCount);
            SetOpponentPiecesInteractive(true);
            return;
        }
        ShowGameMessageById(TextIds::NoMoreRemovals, "没有更多可移除的棋子，移除阶段结束。");
        piecesToRemoveCount = 0;
        OnRemovedCountChanged.Raise(0);
    }
    FinishRemoving();
}

// The rules engine decides first, and everything after it only follows that decision: sound,
// counters, marks, the strategy's record and the cell's picture. If the engine refuses, all of
// these stay unchanged, and since nothing is returned the caller is not told.
void GameManager::RemovePiece(int row, int col, bool ignoreProtection, bool ignoreColorCheck) {
    if (!gameRules) {
        Log::Error("[GameManager.RemovePiece] gameRules为空，无法移除棋子");
        return;
    }
    gameRules->DebugPrintRewardHistory();
    const bool removed = gameRules->RemovePiece(row, col, ignoreProtection, ignoreColorCheck);
    gameRules->DebugPrintRewardHistory();
    if (!removed) {
        Log::Warning(Format("[GameManager.RemovePiece] 规则拒绝移除({0},{1})", row, col));
        return;
    }
    PlaySfx(&AudioManager::removePieceSFX);
    // Runs after the engine has taken the stone away, because it inspects the neighbours on the
    // resulting board.
    if (currentState == GameState::RemovingAfterMove) CheckAndPlayMatrixBreakSFX(row, col);
    UpdatePieceCountUI();
    const CellPos position{row, col};
    BoardManager* board = BoardView();
    if (board) {
        if (PieceData* data = cells::Data(board->GetLogicalCell(row, col))) data->isMarked = false;
    }
    std::erase(currentMarkedForRemoval, position);
    std::erase(allMarkedPieces, position);
    if (aiStrategy) aiStrategy->RemoveMarkedPosition(position);
    // Without a board view the marks and the strategy have still been updated above; only the
    // drawing is skipped.
    if (!board) return;
    if (BoardCellView* view = board->GetCellView(row, col)) {
        view->SetPieceMarked(false, engine::Color::White());
        board->RestoreCellBackground(row, col);
        view->ClearPieceDisplay();
    }
    board->UpdateCellDisplay(row, col, nullptr, false, false);
}

void GameManager::FinishRemoving() {
    if (!gameRules) return;
    if (UIManager* ui = UIManager::Instance()) ui->ClearGameMessage();
    // Must be tested before ChangeGameState below replaces the state. The turn passes only when a
    // removal after a move is being closed.
    if (currentState == GameState::RemovingAfterMove) {
        gameRules->SwitchPlayer();
        OnTurnChanged.Raise(gameRules->GetCurrentPlayer());
    }
    ChangeGameState(GameState::MovingPieces);
    SetBoardInteractivity(GameState::MovingPieces);
    StartTurnTimer();
    isProcessingAITurn = false;
    const Player current = gameRules->GetCurrentPlayer();
    // Of the exchange, the direct start of the computer's turn and CheckAITurn, exactly one is
    // reached. The returns keep two of them from running for the same turn.
    if (!HasAnyValidMove(current) && HasAnyValidMove(GetOppositePlayer(current))) {
        StartNoValidMovesProcess(current);
        return;
    }
    if (gameMode == GameMode::LocalVsAI && current == aiPlayer) {
        StartAITurnSequence();
        return;
    }
    CheckAITurn();
}

// The list is taken by value because the sequence outlives its caller's statement and RemovePiece
// erases from allMarkedPieces, the very list the transition phase passes in.
engine::Sequence GameManager::AutoRemoveMarkedPieces(std::vector<CellPos> piecesToRemoveThisTime,
                                                     double firstDelaySeconds) {
    BoardManager* board = BoardView();
    if (!gameRules || !board) {
        Log::Error("[GameManager.AutoRemoveMarkedPieces] gameRules或BoardManager为空");
        co_return;
    }
    // Nobody acts while the marked stones go, so no turn may run out meanwhile.
    isTurnTiming = false;
    if (firstDelaySeconds > 0) {
        co_await engine::WaitSeconds(firstDelaySeconds);
        // The match may have been torn down during a wait, so both pointers are tested again after
        // each one before they are used.
        if (!gameRules || !BoardView()) co_return;
    }
    // The first pass keeps only stones that are still on the board and still marked, and drops the
    // other entries from both lists. Removal follows in a second pass.
    std::vector<CellPos> kept;
    for (const CellPos& pos : piecesToRemoveThisTime) {
        const BoardCell* cell = board->GetLogicalCell(pos.x, pos.y);
        const PieceData* data = cells::Data(cell);
        if (data && cell->pieceType != PieceType::Empty && data->isMarked) {
            kept.push_back(pos);
        } else {
            Log::Warning(
                Format("[AutoRemoveMarkedPieces] ({0},{1}) 已不是标记的棋子，跳过", pos.x, pos.y));
            std::erase(currentMarkedForRemoval, pos);
            std::erase(allMarkedPieces, pos);
        }
    }
    for (const CellPos& pos : kept) {
        ShowGameMessageById(TextIds::AutoRemoveMarked, "自动移除标记的棋子 ({0},{1})", pos.x,
                            pos.y);
        // Both checks are switched off: a marked stone goes even if it has become protected since,
        // and whichever side owns it.
        RemovePiece(pos.x, pos.y, true, true);
        // RemovePiece erases these entries itself when it succeeds. If the rules engine refuses,
        // it returns before doing so, and these two lines keep the stone from turning up again
        // among the leftovers.
        std::erase(currentMarkedForRemoval, pos);
        std::erase(allMarkedPieces, pos);
        co_await engine::WaitSeconds(AUTO_REMOVAL_INTERVAL_SECONDS);
        if (!gameRules || !BoardView()) co_return;
    }
    if (!allMarkedPieces.empty()) {
        // Iterates over a copy, since RemovePiece erases from allMarkedPieces and would invalidate
        // the loop. These stones go without a pause between them.
        const std::vector<CellPos> leftovers = allMarkedPieces;
        for (const CellPos& pos : leftovers) {
            const BoardCell* cell = board->GetLogicalCell(pos.x, pos.y);
            if (cell && cell->pieceType != PieceType::Empty) RemovePiece(pos.x, pos.y, true, true);
        }
        allMarkedPieces.clear();
    }
    currentMarkedForRemoval.clear();

    isInTransitionRemovalProcess = false;
    gameRules->TransitionToNextPhase(GameState::MovingPieces);
    ChangeGameState(GameState::MovingPieces);
    // True means that the exchange for a blocked player has taken over, with its own state, clock
    // and computer turn. Going on would overwrite that with an ordinary moving turn.
    if (AnnounceMovingPhaseOrStartBlockedProcess(gameRules->GetCurrentPlayer())) co_return;
    SetBoardInteractivity(GameState::MovingPieces);
    StartTurnTimer();
    CheckAITurn();
}

void GameManager::CheckAndPlayMatrixBreakSFX(int removedRow, int removedCol) {
    if (!gameRules) return;
    static constexpr int kOffsets[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1},
                                           {0, 1},   {1, -1}, {1, 0},  {1, 1}};
    const Board board = gameRules->GetBoardStateCopy();
    for (const auto& offset : kOffsets) {
        const int r = removedRow + offset[0];
        const int c = removedCol + offset[1];
        // The bounds test has to come before the cell is read: a stone taken from corner (0,0) has
        // only three neighbours on the board.
        if (!board.InBounds(r, c) || board(r, c) == PieceType::Empty) continue;
        const PieceType type = board(r, c);
        if (!gameRules->CheckForLine(r, c, type, 6)) {
            PlaySixLineBreakSFX(r, c);
            return;
        }
        if (!gameRules->CheckForSquare(r, c, type)) {
            PlaySfx(&AudioManager::move2x2BreakSFX);
            return;
        }
    }
}

void GameManager::PlaySixLineBreakSFX(int pieceRow, int pieceCol) {
    PlaySfx(&AudioManager::sixLineBreakSFX);
    Log::Debug([&] {
        return Format("[GameManager] 破坏了六连矩阵 - 位置: ({0},{1})", pieceRow, pieceCol);
    });
}

bool GameManager::IsPositionMarked(CellPos position) const {
    if (Contains(currentMarkedForRemoval, position)) {
        LogDebug("[IsPositionMarked] 在当前标记列表中");
        return true;
    }
    if (Contains(allMarkedPieces, position)) {
        LogDebug("[IsPositionMarked] 在全部标记集合中");
        return true;
    }
    // The strategy keeps its own record of marks, which is asked last and only in a match against
    // the computer.
    if (gameMode == GameMode::LocalVsAI && aiStrategy && aiStrategy->IsPositionMarked(position)) {
        LogDebug("[IsPositionMarked] AI标记集合中");
        return true;
    }
    return false;
}

}  // namespace game
