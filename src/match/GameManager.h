#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Board.h"
#include "core/CellPos.h"
#include "core/GameEnums.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Sequence.h"
#include "match/TextIds.h"
#include "match/TextProvider.h"

namespace engine {
struct AudioClip;
struct Sprite;
}  // namespace engine

namespace game {

class AILearningSystem;
struct ResumeRecord;
enum class ResumeWait : std::int32_t;
class AudioManager;
struct BoardSkinAsset;
struct StoneSkinAsset;
class BoardManager;
class GameRules;
class HardAIStrategyWithMinimax;
class IAIStrategy;

// The match controller: builds the rules engine, the board view and the computer opponent from
// the settings, starts, restarts and abandons matches, runs the turn clock, turns board taps into
// rules operations, drives marking and removal, the transition and blocked-player phases, the
// computer's turns and the end of a match.
class GameManager : public engine::Component {
public:
    // The coins of a match: for a win of the human side, and otherwise.
    static constexpr int MATCH_WIN_COINS = 5;
    static constexpr int MATCH_LOSS_COINS = 1;

    static GameManager* Instance() { return instance; }

    engine::Event<GameState> OnGameStateChanged;
    engine::Event<Player> OnTurnChanged;
    engine::Event<Player, bool> OnGameOver;
    engine::Event<int> OnMarkedCountChanged;
    engine::Event<int> OnMarkingCountChanged;
    engine::Event<int> OnRemovedCountChanged;
    // The turn clock ran out: (the side that was to act, the match state at that moment).
    engine::Event<Player, GameState> OnTurnTimedOut;

private:
    GameState currentState = GameState::WaitingToStart;
    GameMode gameMode = GameMode::LocalVsAI;
    BoardSize boardSize = BoardSize::Size8x8;
    Player aiPlayer = Player::White;
    AIDifficulty aiDifficulty = AIDifficulty::Easy;
    int lineRewardLimit = 1;
    std::optional<Player> predefinedFirstPlayer;
    float turnDuration = 30.f;
    float aiThinkingTime = 1.f;

public:
    // Configured by the scene before the object is activated.
    float defaultTurnDuration = 30.f;
    float casualTurnDuration = 120.f;
    float defaultAIThinkingTime = 1.f;
    float casualAIThinkingTimeMin = 5.f;
    float casualAIThinkingTimeMax = 10.f;
    std::vector<const engine::Sprite*> blackPieceSprites;
    std::vector<const engine::Sprite*> whitePieceSprites;
    bool enableDebugLogging = false;
    // Writes the record of an unfinished match whenever the match comes to rest (the game does;
    // self-play only when a test asks).
    bool recordUnfinishedMatch = false;
    // Builds the computer opponent for a difficulty instead of the built-in choice (tools,
    // tests, other opponents); may give null for the built-in one.
    std::function<std::unique_ptr<IAIStrategy>(AIDifficulty)> strategyFactory;

private:
    float currentTurnTime = 0.f;
    bool isTurnTiming = false;
    engine::SequenceHandle aiTurnSequence;
    CellPos selectedPiecePosition = CellPos::None();
    std::unique_ptr<GameRules> gameRules;
    std::unique_ptr<IAIStrategy> aiStrategy;
    CellPos lastPlacedPosition = CellPos::None();
    bool isForcedRemoval = false;
    std::unique_ptr<AILearningSystem> learningSystem;
    int piecesToMarkCount = 0;
    int piecesToRemoveCount = 0;
    std::vector<CellPos> currentMarkedForRemoval;
    bool isProcessingAITurn = false;
    bool isCasualModeEnabled = false;
    Player playerToPerformTransitionRemoval = Player::None;
    int transitionRemovalsMadeCount = 0;
    bool isInTransitionRemovalProcess = false;
    bool isNoValidMovesScenario = false;
    std::vector<const engine::Sprite*> availableBlackSprites;
    std::vector<const engine::Sprite*> availableWhiteSprites;
    float totalGameTime = 0.f;
    std::vector<CellPos> validMovePositions;
    int blackTotalRewards = 0;
    int whiteTotalRewards = 0;
    // Insertion order is marking order.
    std::vector<CellPos> allMarkedPieces;
    int nextBlackVisualID = 0;
    int nextWhiteVisualID = 0;
    engine::SequenceHandle gameOverSequence;
    // A reward turned out void and its 1.5 s pause runs: nobody acts and no cell is tappable
    // until the pause hands the turn on.
    bool isVoidRewardPause = false;
    // Which void-reward pause runs, so a continued match can start it again.
    ResumeWait pendingWait{};
    bool matchChangedSinceSave = false;
    bool saveRefusalLogged = false;
    int resumeSaveCount = 0;
    // Pictures of resumed stones whose own picture no longer exists: the current set's look
    // under the old name, which is the stone's identity key.
    std::vector<std::unique_ptr<engine::Sprite>> standInSprites;
    // The screens hold the match (a question is open): no clock runs and the computer waits.
    bool isPaused = false;

public:
    // Operations called by the screens.
    void StartGame();
    void ResetGame();
    void ExitToMenu();
    void SetGameMode(GameMode mode);
    void RefreshTimingSettings();
    void SetPlayerFirstTurn(bool isPlayerFirst);
    void SetFirstPlayer(Player firstPlayer);
    bool IsCasualModeEnabled() const { return isCasualModeEnabled; }
    void ResignGame();
    void SetPaused(bool paused) { isPaused = paused; }
    bool IsPaused() const { return isPaused; }
    // Re-applies which cells accept taps for the current state, e.g. after a position was
    // loaded into the rules engine.
    void RefreshBoardInteractivity() { SetBoardInteractivity(currentState); }

    // Continuing an unfinished match. The record as the match stands now:
    ResumeRecord TakeResumeRecord() const;
    // Why the record cannot continue a match here (empty when it can); changes nothing.
    std::string CheckResumeRecord(const ResumeRecord& record) const;
    // Checks the record whole, then continues its match where it stood; false (with the
    // problem) and nothing changed when it cannot.
    bool ResumeMatch(const ResumeRecord& record, std::string* problem = nullptr);
    // Writes the record now, while a match is in progress (closing the window).
    void SaveUnfinishedMatch();
    int GetResumeSaveCount() const { return resumeSaveCount; }
    // A change the next frame's Update saves for resuming.
    bool HasUnsavedMatchChange() const { return recordUnfinishedMatch && matchChangedSinceSave; }

    // Re-reads the settings and rebuilds the match objects (also used by the settings screen).
    void LoadSettings();

    void ShowGameMessage(const std::string& message);
    // The text for `key`, or else `fallback` filled with `args` (unformatted when the pattern
    // is malformed), goes to the message line.
    template <typename... Args>
    void ShowGameMessageById(std::string_view key, std::string_view fallback, const Args&... args) {
        std::optional<std::string> text;
        if (!key.empty()) text = TextProvider::Instance().Get(key, args...);
        if (!text) {
            if constexpr (sizeof...(Args) > 0) {
                if (!fallback.empty()) text = engine::TryFormat(fallback, args...);
            }
            if (!text) text = std::string(fallback);
        }
        ShowGameMessage(*text);
    }
    static std::string GetPlayerNameCN(Player player);
    // "六子连珠" for a line, "2x2方块" otherwise.
    static const char* GetRewardNameCN(RewardType type);
    static std::string BoardStateToString(const Board* board);

    Player GetAIPlayer() const { return aiPlayer; }
    Player GetHumanPlayer() const {
        return aiPlayer == Player::Black ? Player::White : Player::Black;
    }
    static Player GetOppositePlayer(Player player) {
        return player == Player::Black ? Player::White : Player::Black;
    }
    bool IsPositionMarked(CellPos position) const;
    bool IsPieceMarked(CellPos position) const { return IsPositionMarked(position); }

    // Stone pictures and the skins in use.
    void PreparePieceSprites();
    const engine::Sprite* GetRandomPieceSprite(Player player) const;
    // Re-pictures every stone on the board with the stone skin in use.
    void ReapplyStoneSkinToBoard();
    // The board skin, or the default look for none.
    void ApplyBoardSkin(const BoardSkinAsset* skin);
    void HandleActiveStoneChanged(const std::string& itemId);
    void HandleActiveBoardChanged(const std::string& itemId);

    // Read-only views of the match, for the screens, tools and tests.
    GameState GetCurrentState() const { return currentState; }
    GameMode GetGameMode() const { return gameMode; }
    // Who moves first in the next match, when the menu chose it.
    std::optional<Player> GetPredefinedFirstPlayer() const { return predefinedFirstPlayer; }
    BoardSize GetBoardSize() const { return boardSize; }
    AIDifficulty GetAIDifficulty() const { return aiDifficulty; }
    GameRules* GetGameRules() const { return gameRules.get(); }
    AILearningSystem* GetLearningSystem() const { return learningSystem.get(); }
    IAIStrategy* GetAIStrategy() const { return aiStrategy.get(); }
    bool IsProcessingAITurn() const { return isProcessingAITurn; }
    bool IsAITurnSequenceRunning() const { return aiTurnSequence.IsRunning(); }
    bool IsTurnTiming() const { return isTurnTiming; }
    bool IsVoidRewardPause() const { return isVoidRewardPause; }
    float GetTurnDuration() const { return turnDuration; }
    float GetAIThinkingTime() const { return aiThinkingTime; }
    float GetCurrentTurnTime() const { return currentTurnTime; }
    float GetTotalGameTime() const { return totalGameTime; }
    CellPos GetSelectedPiecePosition() const { return selectedPiecePosition; }
    CellPos GetLastPlacedPosition() const { return lastPlacedPosition; }
    const std::vector<CellPos>& GetValidMovePositions() const { return validMovePositions; }
    int GetPiecesToMarkCount() const { return piecesToMarkCount; }
    int GetPiecesToRemoveCount() const { return piecesToRemoveCount; }
    const std::vector<CellPos>& GetCurrentMarkedForRemoval() const {
        return currentMarkedForRemoval;
    }
    const std::vector<CellPos>& GetAllMarkedPieces() const { return allMarkedPieces; }
    int GetBlackTotalRewards() const { return blackTotalRewards; }
    int GetWhiteTotalRewards() const { return whiteTotalRewards; }
    bool IsNoValidMovesScenario() const { return isNoValidMovesScenario; }
    int GetTransitionRemovalsMadeCount() const { return transitionRemovalsMadeCount; }
    bool HasAnyValidMove(Player player) const;

    GameManager();
    ~GameManager() override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Set-up and lifecycle.
    void ApplyTimeSettingsFromConfig();
    void RebuildMatchObjects();
    void InitializeGameRules();
    void InitializeBoard();
    void BuildBoardView();
    void UseGameRules(std::unique_ptr<GameRules> rules);
    std::unique_ptr<IAIStrategy> MakeStrategy(AIDifficulty difficulty) const;
    // The rules engine and opponent of a record, restored aside; the problem when they refuse.
    struct ResumeParts;
    std::string PrepareResume(const ResumeRecord& record, ResumeParts& parts) const;
    void PlaceResumedStones(const ResumeRecord& record);
    const engine::Sprite* ResumedPicture(Player owner, const std::string& name);
    void ContinueResumedFlow(const ResumeRecord& record);
    void NoteMatchChanged() { matchChangedSinceSave = true; }
    void SaveUnfinishedMatchIfChanged();
    // The match ended or was abandoned: it is never offered again.
    void ForgetUnfinishedMatch(bool save);
    void InitializeAI();
    // The strategy asks the current rules engine about line reward limits.
    void HandRulesToStrategy();
    void SetupPlayerInfo();
    void ClearBoard();
    void CopySettings();
    void LogDebug(std::string_view message) const;
    // Builds the line only when it is kept.
    template <typename MakeLine>
    requires std::invocable<MakeLine&>
    void LogDebug(MakeLine&& makeLine) const {
        if (enableDebugLogging && engine::Log::Enabled(engine::LogLevel::Debug))
            LogDebug(std::string_view(makeLine()));
    }
    // Stops every timed sequence of the match in progress, so none acts on the next one.
    void StopMatchSequences();
    engine::SequenceHandle StartMatchSequence(engine::Sequence sequence);

    // Turn clock and state changes.
    void ChangeGameState(GameState newState);
    void StartTurnTimer();
    void HandleTimeout();
    void UpdateTurnTimerUI();
    void UpdateTotalTimeUI();
    void UpdatePieceCountUI();
    void SetupInitialUI() { UpdatePieceCountUI(); }
    void OnTurnChangedHandler(Player player);
    void OnBoardUpdated(const Board& board);

    // Human input.
    void OnBoardCellClicked(int row, int col);
    bool ShouldIgnoreBoardClick() const;
    void PlacePiece(int row, int col);
    void HandleMovingPhaseClick(int row, int col);
    void SelectPiece(int row, int col);
    void MovePiece(int toRow, int toCol);
    void ClearSelectionAndHighlights(bool clearLastPlaced);
    // The same without setting the board's tappability, for callers that set it themselves.
    void ClearSelection(bool clearLastPlaced);
    void UpdateLastPlacedHighlight(CellPos newPosition);
    void SetBoardInteractivity(GameState state);
    void SetAllCellsInteractive(bool interactive);
    void SetEmptyCellsInteractive(bool interactive);
    void SetCurrentPlayerPiecesInteractive(bool interactive);
    void SetOpponentPiecesInteractive(bool interactive);
    void RestoreHighlightAfterSelection(CellPos position, bool clearLastPlaced);

    // Marking and removal.
    void OnRewardTriggered(RewardType rewardType, Player player, int count);
    int GetMarkablePiecesCount() const;
    int GetRemovablePiecesCount() const;
    // Opponent stones of the player to move that no formation protects.
    int CountUnprotectedOpponentPieces(bool skipMarked) const;
    void SetMarkableOpponentPieces(bool interactive);
    void SetUnprotectedPlayerPiecesInteractive(Player player, bool interactive);
    void SetUnprotectedOpponentPiecesInteractive(bool interactive);
    bool MarkPiece(int row, int col);
    void FinishMarking();
    engine::Sequence DelayedFinishMarking();
    engine::Sequence DelayedSwitchToPlacingPhase();
    engine::Sequence DelayedSwitchToMovingPhase(RewardType rewardType);
    void HandleManualRemovalClick(int row, int col);
    void RemovePiece(int row, int col, bool ignoreProtection, bool ignoreColorCheck);
    void FinishRemoving();
    engine::Sequence DelayFinishRemoving();
    // A continued match waits one interval before its next removal.
    engine::Sequence AutoRemoveMarkedPieces(std::vector<CellPos> piecesToRemoveThisTime,
                                            double firstDelaySeconds = 0);
    void CheckAndPlayMatrixBreakSFX(int removedRow, int removedCol);
    void PlaySixLineBreakSFX(int pieceRow, int pieceCol);
    void EnterTransitionAfterMarking();
    void PassTurnAfterVoidReward(RewardType rewardType, GameState nextState);
    bool IsOpponentStone(int row, int col) const;
    bool IsMarkedInMatch(CellPos position) const;

    // Transition phase and blocked players.
    void StartTransitionPhaseProcess(Player lastMovePlayer);
    void HandleTransitionPhaseClick(int row, int col);
    void EndTransitionPhase();
    void StartNoValidMovesProcess(Player playerWithNoMoves);
    // The moving phase begins with `current` to act: when only the opponent can move, the
    // blocked-player process starts (true); otherwise the phase is announced.
    bool AnnounceMovingPhaseOrStartBlockedProcess(Player current);
    // The moving turn went to `side`: when it cannot move while the other side can, the
    // exchange of removals begins (true).
    bool StartExchangeIfBlocked(Player side);
    void EndNoValidMovesPhase();
    engine::Sequence ReaffirmTransitionPrompt();

    // The computer's turns.
    void CheckAITurn();
    void StartAITurnSequence();
    engine::Sequence ProcessAITurn();
    // The computer holds the turn in a state it acts in, and no void-reward pause runs.
    bool ComputerIsToAct() const;
    // A computer step ended: unless a newer step owns the turn already, the computer goes on
    // at once while it still holds the turn, so no frame passes in which the turn is nobody's.
    void EndAITurnStep(engine::SequenceHandle step);
    void PassTurnAfterInvalidAIMove(std::string_view key, std::string_view fallback);

    // Game over.
    void OnGameOverHandler(Player winner, bool isResigned);
    // Hands the finished match to the statistics, seen from the device player's side.
    void RecordResult(Player winner);
    engine::Sequence DelayedGameOverSequence(Player winner, bool isResigned);

    static BoardManager* BoardView();
    // The strategy when it is the hard opponent with minimax (it learns from the human).
    HardAIStrategyWithMinimax* HardStrategy() const;
    static void PlaySfx(const engine::AudioClip* AudioManager::*clip);
    void PlayFormationSound(RewardType rewardType) const;

    static GameManager* instance;
    bool isDuplicate = false;
    engine::EventToken boardTapToken = 0;
    // Handles of the short reward-flow waits of the match in progress.
    std::vector<engine::SequenceHandle> matchSequences;
    // The stone skin PreparePieceSprites found in use, and the pictures held for it.
    const StoneSkinAsset* activeStoneSkin = nullptr;
    std::vector<const engine::Sprite*> heldStoneSprites;
    engine::EventToken stoneSkinToken = 0;
    engine::EventToken boardSkinToken = 0;
    engine::EventToken frameShownToken = 0;
    bool framesShown = false;  // the platform tells when a frame is on screen
    // The picture a stone of `player` gets from the stone skin in use: variant `visualId`
    // (clamped), or the skin's single picture; null without one.
    const engine::Sprite* SkinPictureFor(Player player, int visualId) const;
};

}  // namespace game
