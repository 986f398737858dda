// The computer's turns: when it acts, the thinking wait, the question the state calls for, and
// checking and applying the answer through the operations that serve taps.
#include <algorithm>
#include <exception>
#include <typeinfo>

#include "ai/IAIStrategy.h"
#include "ai/ModelAIStrategy.h"
#include "board/BoardManager.h"
#include "core/BoardCell.h"
#include "core/GameRules.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "match/CellRecords.h"
#include "match/GameManager.h"
#include "ui/UIManager.h"

namespace game {

using engine::Format;
using engine::Log;

namespace {

// Seconds to wait after each mark the strategy proposed. The sequence is suspended meanwhile, so
// the match may change and has to be tested again after the wait.
constexpr double MARK_INTERVAL_SECONDS = 0.2;
constexpr double COMPLETION_MARK_INTERVAL_SECONDS = 0.1;
constexpr double REMOVE_INTERVAL_SECONDS = 0.2;

// The typeid of a reference to a polymorphic class names the type that was thrown, so a derived
// exception is identified even though the handlers catch std::exception.
std::string Describe(const std::exception& e) {
    // No stack trace is available; the exception type stands in for it.
    return std::string(e.what()) + "\n" + typeid(e).name();
}

}  // namespace

// Starts the computer's step when it is to act, and otherwise looks for a human who cannot move.
// isProcessingAITurn is the gate: a call made while it is set on the computer's turn returns
// without starting a second step.
void GameManager::CheckAITurn() {
    if (gameMode != GameMode::LocalVsAI || !gameRules) {
        isProcessingAITurn = false;
        return;
    }
    if (gameRules->GetCurrentPlayer() == aiPlayer) {
        if (isProcessingAITurn) {
            LogDebug("[CheckAITurn] AI回合已在处理中");
            return;
        }
        // Set before the sequence starts, because Update and StartTurnTimer test this flag and
        // would otherwise start a step of their own.
        isProcessingAITurn = true;
        StartAITurnSequence();
        return;
    }
    isProcessingAITurn = false;
    const Player human = GetHumanPlayer();
    // The exchange begins only if the human is blocked while the computer can still move. With
    // both sides blocked, nothing is started here.
    if (currentState == GameState::MovingPieces && !HasAnyValidMove(human) &&
        HasAnyValidMove(aiPlayer)) {
        StartNoValidMovesProcess(human);
    }
}

// Stops the earlier step before its handle is overwritten, so one step at a time is tracked.
// EndAITurnStep compares against this handle to find out whether a newer step has taken over.
void GameManager::StartAITurnSequence() {
    StopSequence(aiTurnSequence);
    aiTurnSequence = StartSequence(ProcessAITurn());
}

// Closes a step and chains the next one. If another step is already running under aiTurnSequence,
// the flag belongs to that step and is left alone. Otherwise the flag is cleared, and a new step
// starts if the computer is still to act, for instance when its placement has led to Marking.
void GameManager::EndAITurnStep(engine::SequenceHandle step) {
    if (aiTurnSequence != step && aiTurnSequence.IsRunning()) return;
    isProcessingAITurn = false;
    if (!ComputerIsToAct()) return;
    isProcessingAITurn = true;
    StartAITurnSequence();
}

// Hands the turn over without moving a stone. It needs a non-null gameRules. The player is read
// after the switch, so the message names the side now to act, not the one whose move was refused.
void GameManager::PassTurnAfterInvalidAIMove(std::string_view key, std::string_view fallback) {
    gameRules->SwitchPlayer();
    const Player current = gameRules->GetCurrentPlayer();
    OnTurnChanged.Raise(current);
    ShowGameMessageById(key, fallback, GetPlayerNameCN(current));
    SetBoardInteractivity(GameState::MovingPieces);
    StartTurnTimer();
    // Cleared before CheckAITurn, which would return at once if the computer were to act again
    // with the flag still set.
    isProcessingAITurn = false;
    CheckAITurn();
}

// Plays one step: wait, check the match again, put one question to the strategy, then apply the
// answer. Each way out either clears isProcessingAITurn or goes through EndAITurnStep; an exit
// that did neither would leave the flag set and keep Update from starting another step.
engine::Sequence GameManager::ProcessAITurn() {
    isProcessingAITurn = true;
    if (!gameRules || !aiStrategy) {
        Log::Warning("[游戏管理器.ProcessAITurn] AI回合处理取消：gameRules或aiStrategy为null");
        isProcessingAITurn = false;
        co_return;
    }
    // The model's map is asked for now, so that it can arrive during the thinking wait.
    if (auto* model = dynamic_cast<ModelAIStrategy*>(aiStrategy.get());
        model && gameRules->GetCurrentGameState() == GameState::PlacingPieces) {
        model->RequestRemotePlacementProbabilities(gameRules->GetBoardStateCopy());
    }
    float delay = aiThinkingTime;
    if (isCasualModeEnabled) {
        // The two limits are put in order first, since std::clamp requires low <= high. Limits of
        // 3 and 1 become low 1 and high 3.
        const float low = std::min(casualAIThinkingTimeMin, casualAIThinkingTimeMax);
        const float high = std::max(casualAIThinkingTimeMin, casualAIThinkingTimeMax);
        delay = std::clamp(engine::Random::Range(low, high), low, high);
    }
    // Anything tested before this point may have changed once the sequence resumes, which is why
    // the rules, the strategy, the player and the state are all read afresh below. A pause holds
    // the step here frame by frame.
    co_await engine::WaitSeconds(delay);
    while (isPaused)
        co_await engine::NextFrame();
    // This step's own handle: a step it starts (a hand-over back to the computer) replaces it.
    const engine::SequenceHandle self = aiTurnSequence;
    if (!gameRules || !aiStrategy) {
        isProcessingAITurn = false;
        co_return;
    }
    const GameState state = gameRules->GetCurrentGameState();
    const Player current = gameRules->GetCurrentPlayer();
    // HandleTimeout can pass the turn while this step is waiting, so a step may wake on the
    // human's turn. It then ends without touching the board.
    if (current != aiPlayer) {
        Log::Warning("[ProcessAITurn] 当前玩家不是AI，AI回合结束");
        isProcessingAITurn = false;
        co_return;
    }
    // A void reward is waiting out its pause: the turn passes when it ends.
    if (isVoidRewardPause) {
        isProcessingAITurn = false;
        co_return;
    }
    // Each question gets its own copy of the board.
    auto boardCopy = [this] { return gameRules->GetBoardStateCopy(); };

    switch (state) {
        case GameState::PlacingPieces: {
            CellPos cell = CellPos::None();
            // Keeps a strategy that threw apart from one that answered, so that PlacePiece is not
            // called with the unset cell.
            bool failed = false;
            try {
                cell = aiStrategy->GetPlacementMove(boardCopy());
            } catch (const std::exception& e) {
                Log::Error("[ProcessAITurn] AI放置时发生异常: " + Describe(e));
                failed = true;
            }
            // Cleared before the step rather than after it, so that what the step says stays.
            if (UIManager* ui = UIManager::Instance()) ui->ClearGameMessage();
            if (failed) {
                // Handled as a refused cell: the computer tries again after its thinking time.
                ShowGameMessageById(TextIds::InvalidPlacement, "无效操作：此处不可落子。");
            } else {
                PlacePiece(cell.x, cell.y);
            }
            // The outcome of PlacePiece is not inspected. If the cell was refused and the computer
            // is still to act, this call starts another step with a new thinking time.
            EndAITurnStep(self);
            co_return;
        }

        case GameState::Marking: {
            // Stops as soon as the marking closed (quota reached, void, timeout, end of match).
            auto stillMarking = [this] {
                // Reads currentState rather than the local state, which was taken before the marks
                // and would not show that the phase has closed.
                return gameRules && currentState == GameState::Marking &&
                       gameRules->GetCurrentPlayer() == aiPlayer && !isVoidRewardPause;
            };
            std::vector<CellPos> proposal;
            try {
                proposal = aiStrategy->GetPiecesToMark(boardCopy(), piecesToMarkCount);
            } catch (const std::exception& e) {
                Log::Error("[ProcessAITurn] AI标记时发生异常: " + Describe(e));
                // An empty proposal is not the end of the step: the completion scan below then
                // looks for the whole quota.
                proposal.clear();
            }
            int markedCount = 0;
            for (const CellPos& pos : proposal) {
                if (!stillMarking()) break;
                // Only accepted marks are counted, so a refused position leaves a gap for the
                // completion scan to fill.
                if (MarkPiece(pos.x, pos.y)) ++markedCount;
                co_await engine::WaitSeconds(MARK_INTERVAL_SECONDS);
            }
            // Makes up a short proposal by scanning row by row from (0,0). With a quota of 2 and
            // one accepted mark, markedCount is 1, and the scan stops after the next stone that
            // MarkPiece accepts.
            if (stillMarking() && markedCount < piecesToMarkCount) {
                Log::Warning(Format("[ProcessAITurn] AI实际标记数不足({0}/{1})，尝试自动补全",
                                    markedCount, piecesToMarkCount));
                const Board board = boardCopy();
                const PieceType opponentType = PieceOf(GetOppositePlayer(aiPlayer));
                for (int r = 0; r < board.Size() && markedCount < piecesToMarkCount; ++r) {
                    for (int c = 0; c < board.Size() && markedCount < piecesToMarkCount; ++c) {
                        if (!stillMarking()) break;
                        // The stones come from the copy taken before the scan, but marks are asked
                        // of the match itself, so stones marked from the proposal are passed over.
                        if (board(r, c) != opponentType || IsMarkedInMatch(CellPos{r, c})) continue;
                        if (MarkPiece(r, c)) {
                            ++markedCount;
                            co_await engine::WaitSeconds(COMPLETION_MARK_INTERVAL_SECONDS);
                        }
                    }
                }
            }
            EndAITurnStep(self);
            co_return;
        }

        case GameState::TransitionPhase: {
            CellPos target = CellPos::None();
            try {
                target =
                    aiStrategy->GetTransitionRemovalMove(boardCopy(), current, gameRules.get());
            } catch (const std::exception& e) {
                Log::Error("[ProcessAITurn] AI中转移除时发生异常: " + Describe(e));
                target = CellPos::None();
            }
            const Board board = boardCopy();
            // A target with either coordinate at -1 counts as no answer. The next test checks the
            // bounds before reading the cell, so a position off the board never reaches the board
            // lookup. Both refusals end the phase instead of asking again.
            if (target.x == -1 || target.y == -1) {
                Log::Warning("[ProcessAITurn] 中转阶段AI未能选择要移除的棋子");
                EndTransitionPhase();
            } else if (!board.InBounds(target.x, target.y) ||
                       board(target.x, target.y) != PieceOf(GetOppositePlayer(current))) {
                Log::Warning(Format("[ProcessAITurn] 中转阶段AI选择的({0},{1})不是对方棋子",
                                    target.x, target.y));
                EndTransitionPhase();
            } else {
                RemovePiece(target.x, target.y, false, true);
                // The count spans both sides' removals. The first brings it to 1 and passes the
                // turn; the second brings it to 2 and closes the phase.
                ++transitionRemovalsMadeCount;
                if (transitionRemovalsMadeCount >= 2) {
                    // TransitionPhase serves two situations, the passage from placing to moving
                    // and the exchange for a blocked side, and each has its own ending.
                    if (isNoValidMovesScenario) {
                        EndNoValidMovesPhase();
                    } else {
                        EndTransitionPhase();
                    }
                } else {
                    gameRules->SwitchPlayer();
                    OnTurnChanged.Raise(gameRules->GetCurrentPlayer());
                    ShowGameMessageById(TextIds::PromptRemove, "请{0}移除棋子",
                                        GetPlayerNameCN(gameRules->GetCurrentPlayer()));
                    SetBoardInteractivity(GameState::TransitionPhase);
                }
            }
            EndAITurnStep(self);
            co_return;
        }

        case GameState::MovingPieces: {
            // The block covers applying the move as well as choosing it, so an exception from
            // either one ends in the handler that passes the turn.
            try {
                const Move move = aiStrategy->GetMovementMove(boardCopy());
                const CellPos from = move.first;
                const CellPos to = move.second;
                Log::Debug([&] {
                    return Format("[ProcessAITurn M_Pieces] AI返回移动: 从({0},{1})到({2},{3})",
                                  from.x, from.y, to.x, to.y);
                });
                // A move with any coordinate at -1 is taken to mean that the computer is blocked,
                // and the exchange of removals starts for it.
                if (from.x == -1 || from.y == -1 || to.x == -1 || to.y == -1) {
                    ShowGameMessageById(TextIds::TurnNoMoves, "{0}无路可走",
                                        GetPlayerNameCN(current));
                    StartNoValidMovesProcess(current);
                } else {
                    // The rules have the last word on the strategy's answer. A stone without moves
                    // and an unreachable target both cost the computer its turn; neither leads to
                    // a second question.
                    const std::vector<CellPos> moves = gameRules->GetValidMoves(from.x, from.y);
                    if (moves.empty()) {
                        Log::Warning("[ProcessAITurn] AI选择的棋子无路可走");
                        PassTurnAfterInvalidAIMove(TextIds::AiMoveInvalid, "AI移动无效，轮到{0}");
                    } else if (!Contains(moves, to)) {
                        Log::Warning("[ProcessAITurn] AI选择的目标不可达");
                        PassTurnAfterInvalidAIMove(TextIds::AiTargetInvalid, "AI目标无效，轮到{0}");
                    } else {
                        // Cleared before the move, so that a prompt the move leads to stays
                        // (the human left without a move, a reward).
                        if (UIManager* ui = UIManager::Instance()) ui->ClearGameMessage();
                        // MovePiece receives only the destination, so the origin has to be in
                        // selectedPiecePosition before the call.
                        selectedPiecePosition = from;
                        MovePiece(to.x, to.y);
                    }
                }
            } catch (const std::exception& e) {
                Log::Error("[ProcessAITurn] AI走棋时发生异常: " + Describe(e));
                PassTurnAfterInvalidAIMove(TextIds::AiError, "AI出错，轮到{0}");
            }
            EndAITurnStep(self);
            co_return;
        }

        case GameState::RemovingAfterMove: {
            auto stillRemoving = [this] {
                return gameRules && currentState == GameState::RemovingAfterMove &&
                       gameRules->GetCurrentPlayer() == aiPlayer;
            };
            const int removable = GetRemovablePiecesCount();
            if (removable == 0) {
                ShowGameMessageById(TextIds::AllProtectedRewardEnd, "所有棋子受保护，奖励结束");
                piecesToMarkCount = 0;
                piecesToRemoveCount = 0;
                // Cleared before FinishRemoving so that a hand-over inside it can start a new
                // step. EndAITurnStep then finds that step running and leaves it in place.
                isProcessingAITurn = false;
                FinishRemoving();
                EndAITurnStep(self);
                co_return;
            }
            // The debt cannot exceed what can be taken: with 3 owed and 1 removable stone it
            // becomes 1, and listeners are told the new count.
            if (removable < piecesToRemoveCount) {
                piecesToRemoveCount = removable;
                OnRemovedCountChanged.Raise(removable);
            }
            std::vector<CellPos> proposal;
            try {
                proposal = aiStrategy->GetPiecesToRemove(boardCopy(), piecesToRemoveCount,
                                                         isForcedRemoval);
            } catch (const std::exception& e) {
                Log::Error("[ProcessAITurn] AI移除时发生异常: " + Describe(e));
                proposal.clear();
            }
            if (proposal.empty()) Log::Warning("[ProcessAITurn] AI没有给出要移除的棋子");
            // Counted down stone by stone, so a match saved between two removals owes the rest.
            const int owed = piecesToRemoveCount;
            int removed = 0;
            for (const CellPos& pos : proposal) {
                // Compared with the fixed owed, because piecesToRemoveCount falls during the loop.
                // With 3 owed, two removals leave it at 1, and testing removed against it would
                // stop one stone early.
                if (removed >= owed) break;
                // Tested just before each removal, since earlier removals may have changed the
                // board. A position that fails is skipped and does not reduce the debt.
                if (!IsOpponentStone(pos.x, pos.y) || gameRules->IsPieceProtected(pos.x, pos.y)) {
                    continue;
                }
                RemovePiece(pos.x, pos.y, false, false);
                ++removed;
                --piecesToRemoveCount;
                // A removal can end the match. The step then stops at once, without a wait or a
                // follow-up step.
                if (currentState == GameState::GameOver) {
                    isProcessingAITurn = false;
                    co_return;
                }
                co_await engine::WaitSeconds(REMOVE_INTERVAL_SECONDS);
                // The turn clock can run out during the wait, and HandleTimeout then finishes the
                // removal phase. Going on would take stones that are no longer owed.
                if (!stillRemoving()) {
                    EndAITurnStep(self);
                    co_return;
                }
            }
            if (removed > 0) OnRemovedCountChanged.Raise(piecesToRemoveCount);
            isProcessingAITurn = false;
            // With removals still owed, the next step asks again after another thinking time.
            if (piecesToRemoveCount <= 0) FinishRemoving();
            // With 2 owed and only one usable position proposed, the count is 1 here,
            // FinishRemoving was skipped, and this call starts a step that asks for the remaining
            // stone.
            EndAITurnStep(self);
            co_return;
        }

        // Ends without EndAITurnStep. Update does not restart the step as long as ComputerMayAct
        // rejects the current state.
        default:
            Log::Warning(
                Format("[ProcessAITurn] 未处理的游戏状态: {0}，AI回合被跳过", ToString(state)));
            isProcessingAITurn = false;
            co_return;
    }
}

}  // namespace game
