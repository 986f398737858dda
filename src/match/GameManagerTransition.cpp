// The transition phase after a full board and the blocked-player process of the moving phase.
#include "board/BoardManager.h"
#include "core/BoardCell.h"
#include "core/GameRules.h"
#include "engine/Log.h"
#include "match/CellRecords.h"
#include "match/GameManager.h"
#include "ui/AudioManager.h"

namespace game {

using engine::Format;
using engine::Log;

// Stops at the first stone that can move. Without a board or rules engine the answer is false for
// both sides, so callers that also ask about the opponent do not start an exchange.
bool GameManager::HasAnyValidMove(Player player) const {
    BoardManager* board = BoardView();
    if (!board || !gameRules) return false;
    const int n = board->GetCurrentBoardDimension();
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            if (cells::OwnedBy(board->GetLogicalCell(r, c), player) &&
                gameRules->HasValidMove(r, c)) {
                return true;
            }
        }
    }
    return false;
}

// Two ways lead on from here. If stones are marked they are removed automatically and the moving
// phase follows; if none are, each player removes one opposing stone by hand, starting with the
// opponent of the last mover.
void GameManager::StartTransitionPhaseProcess(Player lastMovePlayer) {
    if (!gameRules) return;
    BoardManager* board = BoardView();
    if (lastPlacedPosition.IsSet()) {
        if (board) board->RestoreCellBackground(lastPlacedPosition.x, lastPlacedPosition.y);
        lastPlacedPosition = CellPos::None();
    }
    if (board) {
        for (const CellPos& pos : allMarkedPieces)
            board->RestoreCellBackground(pos.x, pos.y);
    }
    PlaySfx(&AudioManager::transitionPhaseSFX);
    ChangeGameState(GameState::TransitionPhase);
    transitionRemovalsMadeCount = 0;
    ShowGameMessageById(TextIds::EnterTransitionRemove,
                        "进入中转阶段：请当前玩家移除对方未受保护的棋子");
    // The turn is not changed on this path. The sequence gets its own copy of the list and sets up
    // the moving phase when it is done.
    if (!allMarkedPieces.empty()) {
        ChangeGameState(GameState::RemovingMarkedAutomatically);
        StartMatchSequence(AutoRemoveMarkedPieces(allMarkedPieces));
        return;
    }
    gameRules->ForceSetCurrentPlayer(GetOppositePlayer(lastMovePlayer));
    const Player remover = gameRules->GetCurrentPlayer();
    OnTurnChanged.Raise(remover);
    ShowGameMessageById(TextIds::PromptRemoveOpponent, "请{0}移除对方未受保护的棋子",
                        GetPlayerNameCN(remover));
    SetBoardInteractivity(GameState::TransitionPhase);
    isProcessingAITurn = false;
    StartTurnTimer();
    StartMatchSequence(ReaffirmTransitionPrompt());
    CheckAITurn();
}

// Shows the prompt a second time one frame later, so that it replaces a message shown in the
// meantime. The state is tested again because the phase may have ended within that frame.
engine::Sequence GameManager::ReaffirmTransitionPrompt() {
    co_await engine::NextFrame();
    if (currentState == GameState::TransitionPhase && allMarkedPieces.empty() && gameRules) {
        ShowGameMessageById(TextIds::PromptRemoveOpponent, "请{0}移除对方未受保护的棋子",
                            GetPlayerNameCN(gameRules->GetCurrentPlayer()));
    }
}

// Serves both the ordinary transition phase and the exchange for a blocked player. Each consists
// of two removals, one per side, and isNoValidMovesScenario decides which ending follows the
// second.
void GameManager::HandleTransitionPhaseClick(int row, int col) {
    BoardManager* board = BoardView();
    const BoardCell* cell = board->GetLogicalCell(row, col);
    if (!cell || cell->pieceType == PieceType::Empty) {
        LogDebug(
            [&] { return Format("[HandleTransitionPhaseClick] ({0},{1}) 没有棋子", row, col); });
        return;
    }
    if (cell->pieceType == PieceOf(gameRules->GetCurrentPlayer())) {
        ShowGameMessageById(TextIds::CannotRemoveOwn, "不能移除自己棋子");
        return;
    }
    if (gameRules->IsPieceProtected(row, col)) {
        ShowGameMessageById(TextIds::PieceProtected, "棋子受保护");
        return;
    }
    // Taken before the count goes up: 0 means this was the first removal and the turn passes to
    // the other side, 1 means it was the second and the phase ends.
    const int madeBefore = transitionRemovalsMadeCount;
    RemovePiece(row, col, false, false);
    ++transitionRemovalsMadeCount;
    if (madeBefore >= 1) {
        if (isNoValidMovesScenario) {
            EndNoValidMovesPhase();
        } else {
            EndTransitionPhase();
        }
        return;
    }
    gameRules->SwitchPlayer();
    ShowGameMessageById(TextIds::PromptRemove, "请{0}移除棋子",
                        GetPlayerNameCN(gameRules->GetCurrentPlayer()));
    StartTurnTimer();
    SetBoardInteractivity(GameState::TransitionPhase);
    CheckAITurn();
}

// True tells the caller to stop, because the exchange has set up its own state and turn. If
// neither side can move, only a message is shown and false is returned, so the caller still enters
// the moving phase.
bool GameManager::AnnounceMovingPhaseOrStartBlockedProcess(Player current) {
    const bool currentCanMove = HasAnyValidMove(current);
    if (!currentCanMove && HasAnyValidMove(GetOppositePlayer(current))) {
        StartNoValidMovesProcess(current);
        return true;
    }
    if (currentCanMove) {
        ShowGameMessageById(TextIds::MovePhaseStart, "走棋阶段开始，轮到{0}行动",
                            GetPlayerNameCN(current));
    } else {
        ShowGameMessageById(TextIds::MovePhaseBothBlocked,
                            "走棋阶段开始，双方都无路可走，游戏无法继续");
    }
    return false;
}

// An exchange needs exactly one blocked side. If both are stuck this returns false, just as it
// does when the side can move.
bool GameManager::StartExchangeIfBlocked(Player side) {
    if (currentState != GameState::MovingPieces || HasAnyValidMove(side) ||
        !HasAnyValidMove(GetOppositePlayer(side))) {
        return false;
    }
    ShowGameMessageById(TextIds::NoMovesSwap, "{0}无路可走。双方将轮流移除对方一枚棋子。",
                        GetPlayerNameCN(side));
    StartNoValidMovesProcess(side);
    return true;
}

void GameManager::EndTransitionPhase() {
    if (!gameRules) return;
    // Both values are copied before the flags are reset, since the choice further down depends on
    // whether a blocked-player process was running and for whom.
    const bool blockedProcess = isInTransitionRemovalProcess;
    const Player blockedSide = playerToPerformTransitionRemoval;
    isInTransitionRemovalProcess = false;
    // The process (if one ran) ends here too.
    isNoValidMovesScenario = false;
    transitionRemovalsMadeCount = 0;
    piecesToRemoveCount = 0;
    const bool entered = gameRules->TransitionToNextPhase(GameState::MovingPieces);
    LogDebug(entered ? "[EndTransitionPhase] 进入走棋阶段"
                     : "[EndTransitionPhase] 进入走棋阶段失败");

    // After such a process the turn goes back to the blocked side, whatever the phase change left.
    // If it still cannot move while the opponent can, another exchange begins.
    if (blockedProcess) {
        gameRules->ForceSetCurrentPlayer(blockedSide);
        OnTurnChanged.Raise(blockedSide);
        if (!HasAnyValidMove(blockedSide) && HasAnyValidMove(GetOppositePlayer(blockedSide))) {
            StartNoValidMovesProcess(blockedSide);
            return;
        }
        ShowGameMessageById(TextIds::MovePhaseStart, "走棋阶段开始，轮到{0}行动",
                            GetPlayerNameCN(blockedSide));
    } else if (AnnounceMovingPhaseOrStartBlockedProcess(gameRules->GetCurrentPlayer())) {
        return;
    }
    ChangeGameState(GameState::MovingPieces);
    SetBoardInteractivity(GameState::MovingPieces);
    StartTurnTimer();
    isProcessingAITurn = false;
    CheckAITurn();
}

// Starts the exchange: the blocked side removes first, then its opponent, through the same clicks
// as the transition phase. The removal count must start at 0, or the first removal would be taken
// for the second and end the exchange early.
void GameManager::StartNoValidMovesProcess(Player playerWithNoMoves) {
    if (!gameRules) return;
    PlaySfx(&AudioManager::transitionPhaseSFX);
    ChangeGameState(GameState::TransitionPhase);
    // Coming from the end of a transition phase the match never left TransitionPhase while the
    // rules engine already entered the moving phase: bring the engine back in step.
    gameRules->ForceSetGameState(GameState::TransitionPhase);
    transitionRemovalsMadeCount = 0;
    isInTransitionRemovalProcess = true;
    isNoValidMovesScenario = true;
    playerToPerformTransitionRemoval = playerWithNoMoves;
    gameRules->ForceSetCurrentPlayer(playerWithNoMoves);
    OnTurnChanged.Raise(playerWithNoMoves);
    ShowGameMessageById(TextIds::NoMovesNeedRemoval, "{0}无路可走，请先移除对方一枚未受保护的棋子",
                        GetPlayerNameCN(playerWithNoMoves));
    SetBoardInteractivity(GameState::TransitionPhase);
    StartTurnTimer();
    // The computer's turn is started here directly. For a human the process simply waits for a
    // tap, which arrives in HandleTransitionPhaseClick.
    if (gameMode == GameMode::LocalVsAI && playerWithNoMoves == aiPlayer) {
        isProcessingAITurn = true;
        StartAITurnSequence();
    } else {
        isProcessingAITurn = false;
    }
}

// Returns to the moving phase after both removals, with the originally blocked side to move. If
// Black was blocked, Black removes, White removes, and Black is on turn again.
void GameManager::EndNoValidMovesPhase() {
    if (!gameRules) return;
    const Player blockedSide = playerToPerformTransitionRemoval;
    isInTransitionRemovalProcess = false;
    isNoValidMovesScenario = false;
    transitionRemovalsMadeCount = 0;
    gameRules->TransitionToNextPhase(GameState::MovingPieces);
    // Forced after the phase change, so that the blocked side moves next regardless of whom the
    // rules engine had on turn after the two removals.
    gameRules->ForceSetCurrentPlayer(blockedSide);
    OnTurnChanged.Raise(blockedSide);
    ShowGameMessageById(TextIds::MovePhaseStart, "走棋阶段开始，轮到{0}行动",
                        GetPlayerNameCN(blockedSide));
    ChangeGameState(GameState::MovingPieces);
    SetBoardInteractivity(GameState::MovingPieces);
    StartTurnTimer();
    isProcessingAITurn = false;
    if (gameMode == GameMode::LocalVsAI && blockedSide == aiPlayer) CheckAITurn();
    const Player current = gameRules->GetCurrentPlayer();
    if (!HasAnyValidMove(current)) {
        Log::Warning(Format("[EndNoValidMovesPhase] {0}仍然无路可走，再次进入无路可走流程",
                            GetPlayerNameCN(current)));
        StartNoValidMovesProcess(current);
    }
}

}  // namespace game
