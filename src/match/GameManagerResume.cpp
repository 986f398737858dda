// Continuing an unfinished match: the record of the match at rest, its checks, restoring it
// into fresh match objects, and writing and deleting it.
#include <algorithm>
#include <cmath>

#include "ai/AILearningSystem.h"
#include "ai/HardAIStrategyWithMinimax.h"
#include "ai/IAIStrategy.h"
#include "board/BoardManager.h"
#include "core/BoardCell.h"
#include "core/GameRules.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Sprite.h"
#include "match/CellRecords.h"
#include "match/GameManager.h"
#include "match/HandOverKeys.h"
#include "match/ResumeRecord.h"
#include "match/ResumeRecordCheck.h"
#include "match/ResumeRecordStore.h"
#include "progress/GameSettings.h"
#include "ui/UIManager.h"

namespace game {

using engine::Format;
using engine::Log;
using engine::Prefs;

// Holds the rules and the strategy built from a record until all checks have passed. Dropping it
// discards them without touching the running match. The strategy stays null for a match without
// the computer.
struct GameManager::ResumeParts {
    std::unique_ptr<GameRules> rules;
    std::unique_ptr<IAIStrategy> strategy;
};

namespace {

// Any size other than 6x6 is named 8x8.
const char* SizeName(BoardSize size) { return size == BoardSize::Size6x6 ? "6x6" : "8x8"; }

// Each move's number must equal its place in the list, counting from zero. Numbers 0, 1, 2 pass;
// 0, 2 fail at the second move. An empty list passes.
bool MovesNumberedInOrder(const AILearningSystem::GameRecord& record) {
    for (std::size_t i = 0; i < record.aiMoves.size(); ++i) {
        if (record.aiMoves[i].moveNumber != static_cast<int>(i)) return false;
    }
    return true;
}

}  // namespace

// Copies the match without changing it. The rules decide which stones exist and who owns them,
// while the cell records add the mark, number and picture. ResumeMatch puts the same fields back,
// so a field added here needs its counterpart there.
ResumeRecord GameManager::TakeResumeRecord() const {
    ResumeRecord r;
    r.gameMode = gameMode;
    r.boardSize = boardSize;
    r.aiDifficulty = aiDifficulty;
    r.lineRewardLimit = lineRewardLimit;
    r.casualMode = isCasualModeEnabled;
    r.turnDuration = turnDuration;
    r.aiPlayer = aiPlayer;
    if (gameRules) {
        r.rules = gameRules->TakeSnapshot();
        const Board board = gameRules->GetBoardState();
        const BoardManager* view = BoardView();
        for (int row = 0; row < board.Size(); ++row) {
            for (int col = 0; col < board.Size(); ++col) {
                if (board(row, col) == PieceType::Empty) continue;
                ResumeStone stone;
                stone.position = {row, col};
                // The cast relies on a stone's PieceType having the same numeric value as its
                // owner in Player. Empty cells have been skipped by now.
                stone.owner = static_cast<Player>(board(row, col));
                // Without a board or a cell record the stone is still saved, with its position and
                // owner alone.
                if (const PieceData* data =
                        cells::Data(view ? view->GetLogicalCell(row, col) : nullptr)) {
                    stone.isMarked = data->isMarked;
                    stone.visualID = data->visualID;
                    stone.picture = data->PieceId();
                }
                r.stones.push_back(std::move(stone));
            }
        }
    }
    r.state = currentState;
    r.piecesToMarkCount = piecesToMarkCount;
    r.piecesToRemoveCount = piecesToRemoveCount;
    r.currentMarkedForRemoval = currentMarkedForRemoval;
    r.allMarkedPieces = allMarkedPieces;
    r.isForcedRemoval = isForcedRemoval;
    r.playerToPerformTransitionRemoval = playerToPerformTransitionRemoval;
    r.transitionRemovalsMadeCount = transitionRemovalsMadeCount;
    r.isInTransitionRemovalProcess = isInTransitionRemovalProcess;
    r.isNoValidMovesScenario = isNoValidMovesScenario;
    r.blackTotalRewards = blackTotalRewards;
    r.whiteTotalRewards = whiteTotalRewards;
    r.nextBlackVisualID = nextBlackVisualID;
    r.nextWhiteVisualID = nextWhiteVisualID;
    r.lastPlacedPosition = lastPlacedPosition;
    r.totalGameTime = totalGameTime;
    // The stored time stays between zero and the turn length: with a limit of 30, a timer that ran
    // to -0.2 is saved as 0. The clamp needs a turn length that is not negative.
    r.currentTurnTime = std::clamp(currentTurnTime, 0.f, turnDuration);
    r.isTurnTiming = isTurnTiming;
    r.pendingWait = pendingWait;
    // A missing key reads as 0, so the record cannot tell a missing key from a stored zero.
    // ResumeMatch settles key by key what a zero becomes.
    r.shouldEnterTransition = Prefs::GetInt(HandOverKeys::SHOULD_ENTER_TRANSITION, 0);
    r.lastMovePlayer = Prefs::GetInt(HandOverKeys::LAST_MOVE_PLAYER, 0);
    r.initialMarkTarget = Prefs::GetInt(HandOverKeys::INITIAL_MARK_TARGET, 0);
    r.initialRemoveTarget = Prefs::GetInt(HandOverKeys::INITIAL_REMOVE_TARGET, 0);
    if (gameMode == GameMode::LocalVsAI && aiStrategy) {
        r.hasStrategy = true;
        r.strategy = aiStrategy->TakeSnapshot();
        // The open learning record is copied by value, so later moves do not alter what was taken
        // here.
        if (learningSystem && learningSystem->GetCurrentGame()) {
            r.hasLearningRecord = true;
            r.learningRecord = *learningSystem->GetCurrentGame();
        }
        // The behaviour learner belongs to the hard strategy, so the cast fails for the other
        // strategies and the record simply goes without this part.
        if (const auto* hard = dynamic_cast<const HardAIStrategyWithMinimax*>(aiStrategy.get());
            hard && hard->GetBehaviorLearner()) {
            r.hasBehaviorRecord = true;
            r.behaviorRecord = hard->GetBehaviorLearner()->TakeOpenRecord();
        }
    }
    return r;
}

// Builds new rules and a new strategy from the record and returns an empty string on success, or
// else the name of the part that failed. The parts are handed over after the last check that can
// fail, so a failure leaves them empty.
std::string GameManager::PrepareResume(const ResumeRecord& r, ResumeParts& parts) const {
    // The record's general check comes first, because the size, limit and difficulty it holds are
    // used to build the objects below.
    std::string problem = ResumeRecordCheck::Problem(r);
    if (!problem.empty()) return problem;
    auto rules = std::make_unique<GameRules>(Dimension(r.boardSize), r.lineRewardLimit);
    if (!rules->RestoreSnapshot(r.rules, &problem)) return "rules: " + problem;
    if (r.hasLearningRecord && !MovesNumberedInOrder(r.learningRecord)) return "learning record";
    if (r.gameMode == GameMode::LocalVsAI) {
        auto strategy = MakeStrategy(r.aiDifficulty);
        // The strategy is set up for its side, difficulty and board size before the saved state is
        // laid over it.
        strategy->Initialize(r.aiPlayer, r.aiDifficulty, Dimension(r.boardSize));
        if (!strategy->RestoreSnapshot(r.strategy)) return "computer state";
        auto* hard = dynamic_cast<HardAIStrategyWithMinimax*>(strategy.get());
        // A saved behaviour record needs a hard strategy that has a learner. Otherwise the whole
        // record is refused, not just this part.
        if (r.hasBehaviorRecord) {
            if (!hard || !hard->GetBehaviorLearner() ||
                !hard->GetBehaviorLearner()->RestoreOpenRecord(r.behaviorRecord))
                return "behaviour record";
        }
        parts.strategy = std::move(strategy);
    }
    parts.rules = std::move(rules);
    return {};
}

// A trial run of the same steps ResumeMatch begins with. The objects it builds are thrown away on
// return.
std::string GameManager::CheckResumeRecord(const ResumeRecord& record) const {
    ResumeParts parts;
    return PrepareResume(record, parts);
}

const engine::Sprite* GameManager::ResumedPicture(Player owner, const std::string& name) {
    if (name.empty()) return nullptr;
    const auto& available = owner == Player::Black ? availableBlackSprites : availableWhiteSprites;
    const auto& fallback = owner == Player::Black ? blackPieceSprites : whitePieceSprites;
    for (const auto* list : {&available, &fallback}) {
        for (const engine::Sprite* sprite : *list) {
            if (sprite && sprite->name == name) return sprite;
        }
    }
    for (const auto& standIn : standInSprites) {
        if (standIn->name == name) return standIn.get();
    }
    // The set it came from is gone: the current set's first picture, under the old name.
    const auto& current = available.empty() ? fallback : available;
    if (current.empty() || !current.front()) return nullptr;
    auto standIn = std::make_unique<engine::Sprite>(*current.front());
    // The old name has to survive, because MovePiece passes the picture's name to the rules as the
    // stone's key.
    standIn->name = name;
    standInSprites.push_back(std::move(standIn));
    return standInSprites.back().get();
}

// Needs the rules, the piece pictures, the marked list and the last placed position in place
// beforehand, since it reads them all.
void GameManager::PlaceResumedStones(const ResumeRecord& r) {
    BoardManager* board = BoardView();
    if (!board) return;
    for (const ResumeStone& stone : r.stones) {
        BoardCell* cell = board->GetLogicalCell(stone.position.x, stone.position.y);
        if (!cell) continue;
        cells::Replace(*cell, stone.owner, stone.visualID,
                       ResumedPicture(stone.owner, stone.picture));
        // Set after Replace, which is given the owner, number and picture but not the mark.
        cell->pieceData->isMarked = stone.isMarked;
    }
    // The board is redrawn from the rules first, and the highlights go on afterwards.
    OnBoardUpdated(gameRules->GetBoardState());
    for (const CellPos& p : allMarkedPieces)
        board->HighlightCellBackground(p.x, p.y, HighlightType::MarkedForRemoval);
    // When the last placed stone is also marked, the marked highlight is the one that stays.
    if (lastPlacedPosition.IsSet() && !Contains(allMarkedPieces, lastPlacedPosition)) {
        board->HighlightCellBackground(lastPlacedPosition.x, lastPlacedPosition.y,
                                       HighlightType::LastPlaced);
    }
}

// All checks run in PrepareResume before anything is touched, so returning false leaves the
// current match as it was. After that no step reports failure. The old match is stopped, then
// settings, objects, counters, keys and stones are restored, and finally listeners are told and
// play goes on.
bool GameManager::ResumeMatch(const ResumeRecord& r, std::string* problemOut) {
    ResumeParts parts;
    const std::string problem = PrepareResume(r, parts);
    if (!problem.empty()) {
        if (problemOut) *problemOut = problem;
        return false;
    }
    // Running sequences are stopped before the rules and the board are replaced, so no delayed
    // step of the old match acts on the new one.
    StopSequence(gameOverSequence);
    gameOverSequence = {};
    StopMatchSequences();
    ClearBoard();
    // Cells can point at these pictures, so they are released after the board has been cleared.
    standInSprites.clear();

    gameMode = r.gameMode;
    boardSize = r.boardSize;
    aiDifficulty = r.aiDifficulty;
    lineRewardLimit = r.lineRewardLimit;
    aiPlayer = r.aiPlayer;
    isCasualModeEnabled = r.casualMode;
    turnDuration = r.turnDuration;
    aiThinkingTime = defaultAIThinkingTime;
    predefinedFirstPlayer.reset();

    // The board view is built after the size and the rules are set, and the strategy receives the
    // rules once they are in use by the match.
    UseGameRules(std::move(parts.rules));
    BuildBoardView();
    aiStrategy = std::move(parts.strategy);
    if (aiStrategy) {
        aiStrategy->SetThinkingTime(aiThinkingTime);
        HandRulesToStrategy();
    }
    PreparePieceSprites();
    if (learningSystem) {
        // A match against the computer that was saved without a learning record starts a new one,
        // so the moves from here on have a place to go.
        if (r.hasLearningRecord) {
            learningSystem->RestoreCurrentGame(r.learningRecord);
        } else if (gameMode == GameMode::LocalVsAI) {
            learningSystem->StartNewGame(SizeName(boardSize), ToString(aiDifficulty));
        }
    }

    piecesToMarkCount = r.piecesToMarkCount;
    piecesToRemoveCount = r.piecesToRemoveCount;
    currentMarkedForRemoval = r.currentMarkedForRemoval;
    allMarkedPieces = r.allMarkedPieces;
    isForcedRemoval = r.isForcedRemoval;
    playerToPerformTransitionRemoval = r.playerToPerformTransitionRemoval;
    transitionRemovalsMadeCount = r.transitionRemovalsMadeCount;
    isInTransitionRemovalProcess = r.isInTransitionRemovalProcess;
    isNoValidMovesScenario = r.isNoValidMovesScenario;
    blackTotalRewards = r.blackTotalRewards;
    whiteTotalRewards = r.whiteTotalRewards;
    nextBlackVisualID = r.nextBlackVisualID;
    nextWhiteVisualID = r.nextWhiteVisualID;
    lastPlacedPosition = r.lastPlacedPosition;
    totalGameTime = r.totalGameTime;
    currentTurnTime = r.currentTurnTime;
    isTurnTiming = r.isTurnTiming;
    // A half-made selection is not part of the record, so the player picks a stone again after
    // resuming.
    selectedPiecePosition = CellPos::None();
    validMovePositions.clear();
    isProcessingAITurn = false;
    isPaused = false;
    saveRefusalLogged = false;

    // The hand-over keys agree with the record; the next save commits them with it.
    const auto restoreKey = [](const char* key, int value, bool keepZero) {
        // For the first two keys a zero means the key is removed; for the two targets a zero is
        // written. A lastMovePlayer of 0 thus deletes its key, while an initialMarkTarget of 0 is
        // stored as 0.
        if (value != 0 || keepZero) {
            Prefs::SetInt(key, value);
        } else {
            Prefs::DeleteKey(key);
        }
    };
    restoreKey(HandOverKeys::SHOULD_ENTER_TRANSITION, r.shouldEnterTransition, false);
    restoreKey(HandOverKeys::LAST_MOVE_PLAYER, r.lastMovePlayer, false);
    restoreKey(HandOverKeys::INITIAL_MARK_TARGET, r.initialMarkTarget, true);
    restoreKey(HandOverKeys::INITIAL_REMOVE_TARGET, r.initialRemoveTarget, true);

    PlaceResumedStones(r);
    // The engine keeps its own state: a void moving reward leaves it a step ahead of the match.
    currentState = r.state;
    // Listeners are told once the counters, keys and stones are in place, so what they read
    // belongs to the resumed match.
    OnGameStateChanged.Raise(currentState);
    const Player current = gameRules->GetCurrentPlayer();
    if (UIManager* ui = UIManager::Instance()) ui->UpdateTurnInfo(current);
    UpdateTurnTimerUI();
    UpdateTotalTimeUI();
    UpdatePieceCountUI();
    OnMarkedCountChanged.Raise(static_cast<int>(currentMarkedForRemoval.size()));
    OnMarkingCountChanged.Raise(piecesToMarkCount);
    OnRemovedCountChanged.Raise(piecesToRemoveCount);
    OnTurnChanged.Raise(current);
    Log::Debug("[续局] 已恢复上局，摘要=" + ResumeRecordStore::Digest(r));
    // Comes last because it may start a delayed sequence or the computer's turn, and both need the
    // finished match.
    ContinueResumedFlow(r);
    return true;
}

// A wait that was pending at the save comes first: its sequence is started again and takes over
// the turn, so the method returns. Otherwise the state decides the prompt, and the board is opened
// for it.
void GameManager::ContinueResumedFlow(const ResumeRecord& r) {
    const std::string name = GetPlayerNameCN(gameRules->GetCurrentPlayer());
    switch (r.pendingWait) {
        case ResumeWait::VoidMarking:
            StartMatchSequence(DelayedFinishMarking());
            return;
        case ResumeWait::VoidPlacingReward:
            StartMatchSequence(DelayedSwitchToPlacingPhase());
            return;
        case ResumeWait::VoidMovingReward:
            StartMatchSequence(DelayedSwitchToMovingPhase(RewardType::Line));
            return;
        case ResumeWait::None:
            break;
    }
    switch (currentState) {
        case GameState::RemovingMarkedAutomatically:
            // The stones not yet removed go on in marking order.
            StartMatchSequence(AutoRemoveMarkedPieces(allMarkedPieces, 0.5));
            return;
        case GameState::PlacingPieces:
            ShowGameMessageById(TextIds::TurnPlace, "{0}放置棋子", name);
            break;
        case GameState::MovingPieces:
            ShowGameMessageById(TextIds::TurnMove, "{0}移动棋子", name);
            break;
        case GameState::Marking:
            // The remaining number is worked out here: with 3 to mark and 1 already marked, the
            // message asks for 2. For removals the counter is shown as it stands, without
            // subtracting.
            ShowGameMessageById(
                TextIds::MarkRemain, "请{0}标记，还需 {1} 枚。", name,
                piecesToMarkCount - static_cast<int>(currentMarkedForRemoval.size()));
            break;
        case GameState::RemovingAfterMove:
            ShowGameMessageById(TextIds::RemoveRemain, "请{0}移除，还需 {1} 枚。", name,
                                piecesToRemoveCount);
            break;
        case GameState::TransitionPhase:
            ShowGameMessageById(TextIds::PromptRemoveOpponent, "请{0}移除对方未受保护的棋子", name);
            break;
        default:
            break;
    }
    // Reached when no sequence was started above. The board is set for the state first, and then
    // the computer gets its chance to move.
    SetBoardInteractivity(currentState);
    CheckAITurn();
}

// Does nothing unless recording is on and a match is under way, so a finished match or one not yet
// started does not replace the stored record.
void GameManager::SaveUnfinishedMatch() {
    if (!recordUnfinishedMatch || !gameRules) return;
    if (currentState == GameState::WaitingToStart || currentState == GameState::GameOver) return;
    const ResumeRecord record = TakeResumeRecord();
    ++resumeSaveCount;
    // Flushed before the commit, so a kill between the two is told apart from a lost save.
    Log::Debug("[续局] 保存 #" + std::to_string(resumeSaveCount) +
               " 摘要=" + ResumeRecordStore::Digest(record) + " 状态=" + ToString(record.state));
    // Write stands first in the condition, so each save is tried even after an earlier refusal.
    // The flag just limits the warning to one until ResumeMatch clears it.
    if (!ResumeRecordStore::Write(record) && !saveRefusalLogged) {
        saveRefusalLogged = true;
        Log::Warning("[续局] 存储拒绝保存未完成的对局，本局继续进行");
    }
}

void GameManager::SaveUnfinishedMatchIfChanged() {
    if (!matchChangedSinceSave) return;
    // The flag is cleared before saving, so a refused write is not repeated until the match
    // changes again.
    matchChangedSinceSave = false;
    SaveUnfinishedMatch();
}

// The pending change is dropped as well, or the next SaveUnfinishedMatchIfChanged would write the
// deleted record back. The argument goes on to the store's Delete.
void GameManager::ForgetUnfinishedMatch(bool save) {
    matchChangedSinceSave = false;
    if (!ResumeRecordStore::Exists()) return;
    Log::Debug("[续局] 删除记录");
    ResumeRecordStore::Delete(save);
}

}  // namespace game
