// The turn clock, the match clock, state changes and the rules engine's board and turn events.
#include <algorithm>

#include "board/BoardManager.h"
#include "core/BoardCell.h"
#include "core/GameRules.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "match/CellRecords.h"
#include "match/GameManager.h"
#include "ui/UIManager.h"

namespace game {

using engine::Format;

// Moves the match and the rules engine to a new state together. currentState is set first, so
// whatever runs from here on sees the new state. Asking for the current state does nothing, so
// listeners hear only of real changes.
void GameManager::ChangeGameState(GameState newState) {
    if (newState == currentState) return;
    const GameState previous = currentState;
    currentState = newState;
    NoteMatchChanged();
    if (gameRules) gameRules->ForceSetGameState(newState);
    // Going from placing to Marking does not count as leaving, so the highlight of the last stone
    // stays during a reward.
    const bool leavesPlacing =
        previous == GameState::PlacingPieces &&
        (newState == GameState::TransitionPhase || newState == GameState::MovingPieces);
    if (leavesPlacing && lastPlacedPosition.IsSet()) {
        if (BoardManager* board = BoardView()) {
            board->RestoreCellBackground(lastPlacedPosition.x, lastPlacedPosition.y);
        }
        // Forgotten even when there is no board view, so a later change of state does not try to
        // restore the same cell.
        lastPlacedPosition = CellPos::None();
        LogDebug("放置阶段结束，已清除最后落子高亮");
    }
    // Set before the event, so that a listener which adjusts the board's interactivity has the
    // last word.
    SetBoardInteractivity(newState);
    OnGameStateChanged.Raise(newState);
    LogDebug(
        [&] { return Format("游戏状态从 {0} 变为 {1}", ToString(previous), ToString(newState)); });
}

namespace {

// This list has to match the branches of ProcessAITurn. A state accepted here without a branch
// there would reach its default case, which clears the flag, and Update would start one fruitless
// step after another.
bool ComputerMayAct(GameState state) {
    switch (state) {
        case GameState::PlacingPieces:
        case GameState::TransitionPhase:
        case GameState::MovingPieces:
        case GameState::Marking:
        case GameState::RemovingAfterMove:
            return true;
        default:
            return false;
    }
}

}  // namespace

// Tells EndAITurnStep whether to chain another step. A void reward's pause rules it out, because
// the turn is about to pass.
bool GameManager::ComputerIsToAct() const {
    return gameMode == GameMode::LocalVsAI && gameRules &&
           gameRules->GetCurrentPlayer() == aiPlayer && ComputerMayAct(currentState) &&
           !isVoidRewardPause;
}

// Advances the clocks and catches a computer's turn that no other path has started. Both clocks
// stand still before the match, after it and while it is paused.
void GameManager::Update() {
    // Between frames the match is at rest: what changed since the last frame is written now,
    // unless frames are shown (a window), which write it once their picture is on screen.
    if (!framesShown) SaveUnfinishedMatchIfChanged();
    if (currentState == GameState::WaitingToStart || currentState == GameState::GameOver) return;
    if (isPaused) return;
    const float dt = engine::Time::deltaTime;
    totalGameTime += dt;
    UpdateTotalTimeUI();
    if (isTurnTiming) {
        currentTurnTime -= dt;
        UpdateTurnTimerUI();
        // The timeout can change player and state, so the tests below read them afresh.
        // HandleTimeout stops the timing first, so one expiry is handled once.
        if (currentTurnTime <= 0) HandleTimeout();
    }
    if (gameMode != GameMode::LocalVsAI || !gameRules) return;
    if (gameRules->GetCurrentPlayer() != aiPlayer || isProcessingAITurn || isVoidRewardPause)
        return;
    if (ComputerMayAct(currentState)) {
        // Set at once, since this runs every frame: without it the next frame could restart the
        // sequence and its thinking wait would begin again.
        isProcessingAITurn = true;
        StartAITurnSequence();
    } else {
        LogDebug([&] {
            return Format("[游戏管理器.Update] 当前状态 {0} 不适合AI行动", ToString(currentState));
        });
    }
}

// Gives the player to act a full turn and, if that is the computer with no step in progress,
// starts its step. The flag is set by ProcessAITurn, not here; a CheckAITurn that follows may
// start the step again, and StartAITurnSequence stops the first one.
void GameManager::StartTurnTimer() {
    isTurnTiming = true;
    currentTurnTime = turnDuration;
    UpdateTurnTimerUI();
    if (gameMode == GameMode::LocalVsAI && gameRules && gameRules->GetCurrentPlayer() == aiPlayer &&
        !isProcessingAITurn) {
        StartAITurnSequence();
    }
}

// Ends a turn whose time is up. Marking and removing close through their own finishing methods;
// other states pass the turn to the opponent.
void GameManager::HandleTimeout() {
    isTurnTiming = false;
    // Raised before any switch, so listeners receive the player who ran out of time.
    if (gameRules) OnTurnTimedOut.Raise(gameRules->GetCurrentPlayer(), currentState);
    // A half-made move is dropped, so the next player does not inherit the selected stone.
    if (currentState == GameState::MovingPieces && selectedPiecePosition.IsSet()) {
        ClearSelectionAndHighlights(true);
    }
    if (currentState == GameState::RemovingAfterMove) {
        FinishRemoving();
        return;
    }
    if (currentState == GameState::Marking) {
        FinishMarking();
        return;
    }
    if (!gameRules) return;
    // Kept so that a state change made by handlers during SwitchPlayer can be noticed afterwards.
    const GameState state = currentState;
    const Player next = GetOppositePlayer(gameRules->GetCurrentPlayer());
    const std::string name = GetPlayerNameCN(next);
    // Shown before the hand-over: its handlers may begin a blocked side's exchange of removals,
    // whose prompt must stay.
    switch (state) {
        case GameState::MovingPieces:
            ShowGameMessageById(TextIds::TimeoutMove, "超时，轮到{0}移动棋子", name);
            break;
        case GameState::TransitionPhase:
            ShowGameMessageById(TextIds::TimeoutTransition, "超时，轮到{0}移除棋子", name);
            break;
        case GameState::PlacingPieces:
            ShowGameMessageById(TextIds::TimeoutPlace, "超时，轮到{0}放置棋子", name);
            break;
        default:
            ShowGameMessageById(TextIds::TimeoutMove, "超时，轮到{0}", name);
            break;
    }
    gameRules->SwitchPlayer();
    if (currentState != state) return;  // the hand-over began an exchange of removals
    StartTurnTimer();
    OnTurnChanged.Raise(next);
    SetBoardInteractivity(currentState);
    // A blocked player gets the exchange instead of a normal turn, so CheckAITurn is not run on
    // top of it.
    if (StartExchangeIfBlocked(next)) return;
    CheckAITurn();
}

void GameManager::UpdateTurnTimerUI() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // With 12 of 30 seconds left the fill is 0.4. An overrun clamp gives 0, and a duration of zero
    // also gives 0 without a division.
    const float fraction =
        turnDuration > 0 ? std::clamp(currentTurnTime / turnDuration, 0.f, 1.f) : 0.f;
    const Player toAct = gameRules ? gameRules->GetCurrentPlayer() : Player::Black;
    ui->SetPlayerCountdownFill(toAct, fraction);
    ui->SetPlayerCountdownFill(GetOppositePlayer(toAct), 0.f);
}

void GameManager::UpdateTotalTimeUI() {
    if (UIManager* ui = UIManager::Instance()) ui->UpdateTotalTime(totalGameTime);
}

void GameManager::UpdatePieceCountUI() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->UpdatePieceCount(gameRules ? gameRules->GetBlackPiecesCount() : 0,
                         gameRules ? gameRules->GetWhitePiecesCount() : 0);
}

// Restarts the clock before CheckAITurn, so that an exchange begun there for a blocked human comes
// after the ordinary start of the turn.
void GameManager::OnTurnChangedHandler(Player player) {
    NoteMatchChanged();
    if (UIManager* ui = UIManager::Instance()) ui->UpdateTurnInfo(player);
    StartTurnTimer();
    CheckAITurn();
}

// Brings the cell records into line with the rules' board and redraws every cell. The board
// decides which stone stands where; the records contribute its picture and the protection flag.
void GameManager::OnBoardUpdated(const Board& board) {
    NoteMatchChanged();
    BoardManager* view = BoardView();
    if (!view || !gameRules) {
        engine::Log::Error("BoardManager or GameRules not initialized in OnBoardUpdated.");
        return;
    }
    // Holds one bit per marked cell, so the loop tests a mark without searching the list.
    // Positions off the board are left out because they have no bit of their own.
    std::uint64_t markedCells = 0;
    for (const CellPos& pos : currentMarkedForRemoval) {
        if (board.InBounds(pos.x, pos.y)) markedCells |= Board::Bit(pos.x, pos.y);
    }
    for (int r = 0; r < board.Size(); ++r) {
        for (int c = 0; c < board.Size(); ++c) {
            BoardCell* cell = view->GetLogicalCell(r, c);
            if (!cell) {
                view->UpdateCellDisplay(r, c, nullptr, false, false);
                continue;
            }
            // Read before the record is cleared or replaced, so drawing uses the protection the
            // cell had on entry.
            const bool isProtected = cell->isProtected;
            const bool marked = (markedCells & Board::Bit(r, c)) != 0;
            const PieceType type = board(r, c);
            if (type == PieceType::Empty) {
                cells::Clear(*cell);
                // Clears the cell's picture.
                view->ShowCell(r, c, view->GetCellView(r, c), cell, nullptr, isProtected, marked);
                continue;
            }
            const Player owner = type == PieceType::Black ? Player::Black : Player::White;
            PieceData* data = cells::Data(cell);
            const engine::Sprite* sprite = nullptr;
            // A stone that already has a picture keeps it, so its look does not change with each
            // update; only owner and type are corrected.
            if (data && data->pieceSprite) {
                sprite = data->pieceSprite;
                data->owner = owner;
                cell->pieceType = type;
            } else {
                // A stone without a picture takes the player's skin first and a random sprite if
                // there is none, then gets a new record that later updates reuse.
                sprite = SkinPictureFor(owner, 0);
                if (!sprite) sprite = GetRandomPieceSprite(owner);
                cells::Replace(*cell, owner, 0, sprite);
                cell->pieceType = type;
            }
            view->ShowCell(r, c, view->GetCellView(r, c), cell, sprite, isProtected, marked);
        }
    }
    UpdatePieceCountUI();
}

}  // namespace game
