// Taps on the board: routing by state, placing, the select-then-move gesture, highlights and
// which cells accept taps.
#include "ai/HardAIStrategyWithMinimax.h"
#include "board/BoardManager.h"
#include "core/BoardCell.h"
#include "core/GameRules.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "match/CellRecords.h"
#include "match/GameManager.h"
#include "match/HandOverKeys.h"
#include "ui/AudioManager.h"
#include "ui/UIManager.h"

namespace game {

using engine::Format;
using engine::Log;

// A tap passes its guards before anything changes, and then the match state alone picks the
// handler. The three removal states share one handler, and a state without a case falls through
// without effect. Handlers get plain row and column numbers and work out for themselves whose turn
// it is.
void GameManager::OnBoardCellClicked(int row, int col) {
    LogDebug([&] {
        return Format(
            "[游戏管理器.OnBoardCellClicked] 点击({0},{1}) 状态={2} AI处理中={3} 模式={4}", row,
            col, ToString(currentState), isProcessingAITurn ? "True" : "False", ToString(gameMode));
    });
    // An ignored tap changes nothing, not even the message line.
    if (ShouldIgnoreBoardClick() || isProcessingAITurn) return;
    // The old message goes before the handler runs, so whatever the handler shows stays on screen.
    if (UIManager* ui = UIManager::Instance()) ui->ClearGameMessage();
    if (currentState == GameState::RemovingMarkedAutomatically) {
        LogDebug("[游戏管理器.OnBoardCellClicked] 当前在自动移除状态，禁止棋盘交互");
        return;
    }
    // This check has to stay ahead of the switch: HandleMovingPhaseClick uses the board and the
    // rules without testing them itself.
    if (!gameRules || !BoardView()) return;
    switch (currentState) {
        case GameState::PlacingPieces:
            PlacePiece(row, col);
            break;
        case GameState::TransitionPhase:
            HandleTransitionPhaseClick(row, col);
            break;
        case GameState::MovingPieces:
            HandleMovingPhaseClick(row, col);
            break;
        case GameState::Marking:
            MarkPiece(row, col);
            break;
        case GameState::RemovingAfterMove:
        case GameState::RemovingManually_Player1:
        case GameState::RemovingManually_Player2:
            HandleManualRemovalClick(row, col);
            break;
        default:
            break;
    }
}

// Looks at the computer's turn first and the match state last, and logs which reason dropped the
// tap. It changes nothing, so the caller can ask before touching the message line.
bool GameManager::ShouldIgnoreBoardClick() const {
    if (isProcessingAITurn) {
        LogDebug("[ShouldIgnoreBoardClick] AI回合处理中，忽略点击");
        return true;
    }
    // Between two steps of the computer, too: a tap then would act for the computer.
    if (gameMode == GameMode::LocalVsAI && gameRules && gameRules->GetCurrentPlayer() == aiPlayer) {
        LogDebug("[ShouldIgnoreBoardClick] 轮到AI，忽略点击");
        return true;
    }
    if (currentState == GameState::WaitingToStart || currentState == GameState::GameOver) {
        LogDebug([&] {
            return Format("[ShouldIgnoreBoardClick] 当前状态 {0}，忽略点击",
                          ToString(currentState));
        });
        return true;
    }
    return false;
}

// Writes the stone into the cell record first and then asks the rules. A refusal puts the record
// back. Success leads to one of three endings: a reward opens marking, the last placement starts
// the transition, or the turn simply passes on.
void GameManager::PlacePiece(int row, int col) {
    BoardManager* board = BoardView();
    if (!gameRules || !board) return;
    Player player = gameRules->GetCurrentPlayer();
    // Taps are dropped while the computer's turn is being processed, so this branch serves calls
    // that come from elsewhere. The stone must then belong to the computer, so the rules are
    // brought into line before the number and picture are chosen.
    if (isProcessingAITurn && gameMode == GameMode::LocalVsAI && player != aiPlayer) {
        gameRules->ForceSetCurrentPlayer(aiPlayer);
        player = aiPlayer;
    }
    // Each colour has its own counter, and the old value goes to this stone. With
    // nextBlackVisualID at 5, a black stone gets 5 and the counter moves to 6. A refused placement
    // does not hand its number back, so gaps in the numbering are normal.
    const int visualId = player == Player::Black ? nextBlackVisualID++ : nextWhiteVisualID++;
    const engine::Sprite* sprite = SkinPictureFor(player, visualId);
    // The picture tied to this number is preferred. A random one of the same colour stands in when
    // there is none.
    if (!sprite) sprite = GetRandomPieceSprite(player);

    BoardCell* cell = board->GetLogicalCell(row, col);
    // Stays unset when the cell has no record, so the refusal path knows there is nothing to put
    // back.
    std::optional<cells::Snapshot> before;
    if (cell) {
        before = cells::Take(*cell);
        cells::Put(*cell, player, visualId, sprite);
        LogDebug([&] {
            return Format("[PlacePiece] 设置位置 ({0},{1})，玩家={2}, visualID={3}, Sprite={4}",
                          row, col, ToString(player), visualId, sprite ? sprite->name : "null");
        });
    }

    const GameRuleResult result = gameRules->PlacePiece(row, col);
    if (!result.success) {
        // The engine kept the cell as it was; so does its record.
        if (cell && before) cells::Restore(*cell, *before);
        ShowGameMessageById(TextIds::InvalidPlacement, "无效操作：此处不可落子。");
        return;
    }

    PlaySfx(&AudioManager::placePieceSFX);
    // The strategy learns from Black's accepted moves, so recording waits until the rules have
    // agreed. Without a hard strategy the step is skipped.
    if (gameMode == GameMode::LocalVsAI && player == Player::Black) {
        if (HardAIStrategyWithMinimax* hard = HardStrategy()) {
            hard->RecordPlayerAction("Placement", CellPos{row, col});
        }
    }
    UpdateLastPlacedHighlight(CellPos{row, col});
    board->UpdateCellDisplay(row, col, sprite, false, false);

    // Line and Block are the two rewards that lead to marking. Any other value goes on to the
    // transition check or the plain change of turn below.
    const bool rewarded =
        result.rewardType == RewardType::Line || result.rewardType == RewardType::Block;
    if (rewarded) {
        // A void reward (nothing to mark) keeps its message and leaves the turn to its pause.
        const bool voidReward = isVoidRewardPause;
        // A line earns three marks and a block earns one. In a void pause the count is left as it
        // is, since there is nothing to mark.
        if (!voidReward) piecesToMarkCount = result.rewardType == RewardType::Line ? 3 : 1;
        PlayFormationSound(result.rewardType);
        ChangeGameState(GameState::Marking);
        if (!voidReward) {
            ShowGameMessage(Format("奖励：{0}！请{1}标记 {2} 枚棋子。",
                                   GetRewardNameCN(result.rewardType), GetPlayerNameCN(player),
                                   piecesToMarkCount));
        }
        // The need for a transition and the player who placed last are left in the preferences,
        // because marking comes first. This stands before the void return so that a void reward
        // hands over too.
        if (result.triggerTransitionPhase) {
            HandOverKeys::SetInt(HandOverKeys::SHOULD_ENTER_TRANSITION, 1);
            HandOverKeys::SetInt(HandOverKeys::LAST_MOVE_PLAYER, static_cast<int>(player));
        }
        if (voidReward) return;
        OnMarkingCountChanged.Raise(piecesToMarkCount);
        // With a transition waiting, the call ends once the count has been announced. It does not
        // open markable cells, restart the timer or check for the computer.
        if (result.triggerTransitionPhase) return;
        SetMarkableOpponentPieces(true);
        StartTurnTimer();
        CheckAITurn();
        return;
    }
    // No reward stands in between, so the transition starts at once with the player who placed.
    // The hand-over keys are not needed on this path.
    if (result.triggerTransitionPhase) {
        ShowGameMessageById(TextIds::EnterTransition, "进入中转阶段。");
        StartTransitionPhaseProcess(player);
        return;
    }
    // The player is read again here because the rules may have passed the turn during the
    // placement, while the local variable still names the one who placed.
    OnTurnChanged.Raise(gameRules->GetCurrentPlayer());
    SetBoardInteractivity(GameState::PlacingPieces);
    StartTurnTimer();
    CheckAITurn();
    // CheckAITurn may already have set the computer going. The flag is tested again so that a
    // second turn sequence is not started on top of a running one.
    if (gameMode == GameMode::LocalVsAI && gameRules->GetCurrentPlayer() == aiPlayer &&
        !isProcessingAITurn) {
        StartAITurnSequence();
    }
}

// With (2,3) selected and (2,4) a valid destination, tapping (2,4) moves, tapping (2,3) again
// drops the selection, and tapping another own stone switches to it. Any other cell leaves the
// selection as it was. The caller must have checked the board and the rules.
void GameManager::HandleMovingPhaseClick(int row, int col) {
    BoardManager* board = BoardView();
    BoardCell* cell = board->GetLogicalCell(row, col);
    if (!cell) {
        Log::Warning(
            Format("[游戏管理器.HandleMovingPhaseClick] 格子({0},{1})没有逻辑数据", row, col));
        return;
    }
    const Player current = gameRules->GetCurrentPlayer();
    const bool ownStone = cells::OwnedBy(cell, current);
    if (!selectedPiecePosition.IsSet()) {
        if (ownStone) {
            SelectPiece(row, col);
        } else {
            LogDebug([&] {
                return Format("[HandleMovingPhaseClick] ({0},{1}) 不是当前玩家的棋子", row, col);
            });
        }
        return;
    }
    const CellPos tapped{row, col};
    if (tapped == selectedPiecePosition) {
        ClearSelectionAndHighlights(true);
        return;
    }
    if (Contains(validMovePositions, tapped)) {
        MovePiece(row, col);
        return;
    }
    if (ownStone) {
        // Passing true gives the old cells their plain background, even where one of them was the
        // last placed cell. SelectPiece then starts from an empty selection.
        ClearSelectionAndHighlights(true);
        SelectPiece(row, col);
    }
}

// Checks ownership again, drops the former selection, then stores and highlights the new one with
// its destinations. On return, selectedPiecePosition and validMovePositions describe the same
// stone, and the tap handler relies on that pair.
void GameManager::SelectPiece(int row, int col) {
    BoardManager* board = BoardView();
    if (!board || !gameRules) return;
    const Player current = gameRules->GetCurrentPlayer();
    if (!cells::OwnedBy(board->GetLogicalCell(row, col), current)) {
        Log::Warning(Format("[游戏管理器.SelectPiece] 不能选择格子({0},{1})", row, col));
        return;
    }
    // Every cell's tappability is set below.
    ClearSelection(false);
    // ClearSelection needs the old position and the old destinations to restore their backgrounds,
    // so both are overwritten only after it has run.
    selectedPiecePosition = CellPos{row, col};
    board->HighlightCellBackground(row, col, HighlightType::SelectedPiece);
    validMovePositions = gameRules->GetValidMoves(row, col);
    // A blocked stone stays selected with an empty destination list. The player can still get away
    // from it, because the other own stones are made tappable below.
    if (validMovePositions.empty()) {
        ShowGameMessageById(TextIds::InvalidMove, "此棋子无路可走，请选择其他棋子。");
    }
    for (const CellPos& target : validMovePositions) {
        board->HighlightCellBackground(target.x, target.y, HighlightType::ValidMove);
    }
    // The selection, its destinations and every own stone (to choose another one).
    board->SetCellsInteractable([&](int r, int c, const BoardCell* cell) {
        const CellPos pos{r, c};
        return pos == selectedPiecePosition || Contains(validMovePositions, pos) ||
               cells::OwnedBy(cell, current);
    });
}

// Moves the stone between the cell records first and then asks the rules, keeping snapshots of
// both cells for a refusal. It does nothing without a selection, and it leaves the check for a
// valid destination to the caller and the rules.
void GameManager::MovePiece(int toRow, int toCol) {
    BoardManager* board = BoardView();
    if (!selectedPiecePosition.IsSet() || !gameRules || !board) return;
    const CellPos from = selectedPiecePosition;
    BoardCell* source = board->GetLogicalCell(from.x, from.y);
    BoardCell* target = board->GetLogicalCell(toRow, toCol);
    const PieceData* sourceData = cells::Data(source);
    // The picture and its name are taken out now, because the source record is cleared before they
    // are used further down.
    const engine::Sprite* sprite = sourceData ? sourceData->pieceSprite : nullptr;
    const std::string key = sprite ? sprite->name : std::string();
    // Kept from before the move: afterwards the rules may already name the other player, and the
    // learning step needs the one who moved.
    const Player mover = gameRules->GetCurrentPlayer();
    gameRules->DebugPrintRewardHistory();

    std::optional<cells::Snapshot> sourceBefore;
    std::optional<cells::Snapshot> targetBefore;
    if (source) {
        // Both snapshots must exist before either cell is written, or a refused move could not be
        // undone.
        sourceBefore = cells::Take(*source);
        if (target) targetBefore = cells::Take(*target);
        if (sourceData && target) {
            // A copy by value, so writing the target cannot disturb the values being read. Owner,
            // number and picture travel with the stone; its mark flag is not passed on.
            const PieceData moving = *sourceData;
            cells::Put(*target, moving.owner, moving.visualID, moving.pieceSprite);
        }
        cells::Clear(*source);
    }

    const bool moved = gameRules->MovePiece(from.x, from.y, toRow, toCol, key);
    gameRules->DebugPrintRewardHistory();
    if (!moved) {
        // Both records go back before the selection is dropped, so the ownership test that reopens
        // the player's stones sees the board as it was.
        if (source && sourceBefore) cells::Restore(*source, *sourceBefore);
        if (target && targetBefore) cells::Restore(*target, *targetBefore);
        ShowGameMessageById(TextIds::InvalidMove, "无效操作：此棋子无法移动。");
        ClearSelectionAndHighlights(true);
        return;
    }

    PlaySfx(&AudioManager::movePieceSFX);
    if (gameMode == GameMode::LocalVsAI && mover == Player::Black) {
        if (HardAIStrategyWithMinimax* hard = HardStrategy()) {
            hard->RecordPlayerAction("Movement", CellPos{toRow, toCol});
        }
    }
    // For a move from (2,3) to (2,4), this highlights (2,4) as last placed. The later
    // ClearSelection(false) then resets (2,3) and the unused destinations, but gives (2,4) its
    // last placed highlight again.
    UpdateLastPlacedHighlight(CellPos{toRow, toCol});
    if (sprite) board->UpdateCellDisplay(toRow, toCol, sprite, false, false);
    UpdatePieceCountUI();
    // The destination is the last-moved cell now: it keeps that highlight. Tappability is set
    // below, or by whatever took over the turn.
    ClearSelection(false);

    // A reward (or any change of phase) owns the rest of the turn.
    if (gameRules->GetCurrentGameState() == GameState::RemovingAfterMove ||
        currentState != GameState::MovingPieces) {
        return;
    }
    SetBoardInteractivity(GameState::MovingPieces);
    StartTurnTimer();
    // A blocked next player is dealt with by the exchange, which then owns the turn. The computer
    // is checked when no exchange was started.
    if (!StartExchangeIfBlocked(gameRules->GetCurrentPlayer())) CheckAITurn();
}

// With false, the last placed cell gets its own highlight back instead of the plain background.
// The caller must have checked that the board exists.
void GameManager::RestoreHighlightAfterSelection(CellPos position, bool clearLastPlaced) {
    BoardManager* board = BoardView();
    if (!clearLastPlaced && position == lastPlacedPosition) {
        board->HighlightCellBackground(position.x, position.y, HighlightType::LastPlaced);
    } else {
        board->RestoreCellBackground(position.x, position.y);
    }
}

// Unlike ClearSelection, this also reopens the current player's stones, provided the match and the
// rules both say that pieces are being moved.
void GameManager::ClearSelectionAndHighlights(bool clearLastPlaced) {
    if (!BoardView()) return;
    ClearSelection(clearLastPlaced);
    // Not while a move's reward is pending: its handling owns the rest of the turn.
    if (currentState == GameState::MovingPieces && gameRules &&
        gameRules->GetCurrentGameState() == GameState::MovingPieces) {
        SetCurrentPlayerPiecesInteractive(true);
    }
}

// Resets backgrounds and forgets the selection without touching which cells accept taps.
// Backgrounds come first, since the positions are lost once the fields are cleared. Calling it
// with nothing selected is harmless.
void GameManager::ClearSelection(bool clearLastPlaced) {
    if (!BoardView()) return;
    if (selectedPiecePosition.IsSet()) {
        RestoreHighlightAfterSelection(selectedPiecePosition, clearLastPlaced);
        selectedPiecePosition = CellPos::None();
    }
    for (const CellPos& target : validMovePositions) {
        RestoreHighlightAfterSelection(target, clearLastPlaced);
    }
    validMovePositions.clear();
}

// The cell losing the highlight may still have another role, so its roles are tested in order:
// selected, destination, marked, then plain. An old cell that is marked for removal goes back to
// the marked look, for example. Passing CellPos::None() just takes the highlight away.
void GameManager::UpdateLastPlacedHighlight(CellPos newPosition) {
    BoardManager* board = BoardView();
    if (!board) return;
    if (lastPlacedPosition.IsSet()) {
        const CellPos old = lastPlacedPosition;
        if (old == selectedPiecePosition) {
            board->HighlightCellBackground(old.x, old.y, HighlightType::SelectedPiece);
        } else if (Contains(validMovePositions, old)) {
            board->HighlightCellBackground(old.x, old.y, HighlightType::ValidMove);
        } else if (Contains(currentMarkedForRemoval, old)) {
            board->HighlightCellBackground(old.x, old.y, HighlightType::MarkedForRemoval);
        } else {
            board->RestoreCellBackground(old.x, old.y);
        }
    }
    lastPlacedPosition = newPosition;
    if (newPosition.IsSet()) {
        board->HighlightCellBackground(newPosition.x, newPosition.y, HighlightType::LastPlaced);
    }
}

// Works from the state passed in, not from currentState. A void reward pause overrides it and
// keeps the board shut, whatever the state.
void GameManager::SetBoardInteractivity(GameState state) {
    if (!BoardView() || !gameRules) return;
    // Every branch that lets taps in sets every cell itself; the others shut the board.
    if (isVoidRewardPause) {
        SetAllCellsInteractive(false);
        return;
    }
    switch (state) {
        case GameState::WaitingToStart:
        case GameState::RemovingMarkedAutomatically:
        case GameState::GameOver:
            SetAllCellsInteractive(false);
            break;
        case GameState::PlacingPieces:
            SetEmptyCellsInteractive(true);
            break;
        // The transition and the removal states share one rule: the opponent's unprotected stones
        // can be tapped.
        case GameState::TransitionPhase:
        case GameState::RemovingAfterMove:
        case GameState::RemovingManually_Player1:
        case GameState::RemovingManually_Player2:
            SetUnprotectedOpponentPiecesInteractive(true);
            break;
        case GameState::MovingPieces:
            SetCurrentPlayerPiecesInteractive(true);
            break;
        case GameState::Marking:
            SetMarkableOpponentPieces(true);
            break;
        // A state without its own case shuts the board and logs a warning, so a newly added state
        // needs a case here.
        default:
            SetAllCellsInteractive(false);
            Log::Warning(Format("[GameManager.SetBoardInteractivity] 未处理的游戏状态: {0}",
                                ToString(state)));
            break;
    }
}

void GameManager::SetAllCellsInteractive(bool interactive) {
    BoardManager* board = BoardView();
    if (!board) return;
    board->SetCellsInteractable([interactive](int, int, const BoardCell*) { return interactive; });
}

// The test is applied to the whole board, so true also closes the occupied cells and false closes
// everything. The other setters of this kind work the same way.
void GameManager::SetEmptyCellsInteractive(bool interactive) {
    BoardManager* board = BoardView();
    if (!board || !gameRules) return;
    board->SetCellsInteractable([interactive](int, int, const BoardCell* cell) {
        return interactive && cell && cell->pieceType == PieceType::Empty;
    });
}

void GameManager::SetCurrentPlayerPiecesInteractive(bool interactive) {
    BoardManager* board = BoardView();
    if (!board || !gameRules) return;
    // The player is fixed at the time of the call. After a change of turn this has to be called
    // again, or the former player's stones stay tappable.
    const Player current = gameRules->GetCurrentPlayer();
    board->SetCellsInteractable([=](int, int, const BoardCell* cell) {
        return interactive && cells::OwnedBy(cell, current);
    });
}

// Looks at ownership alone, so protected and marked stones of the opponent are let in as well.
void GameManager::SetOpponentPiecesInteractive(bool interactive) {
    BoardManager* board = BoardView();
    if (!board || !gameRules) return;
    const Player opponent = GetOppositePlayer(gameRules->GetCurrentPlayer());
    board->SetCellsInteractable([=](int, int, const BoardCell* cell) {
        return interactive && cells::OwnedBy(cell, opponent);
    });
}

}  // namespace game
