/*
 * Builds the objects a match runs on (rules engine, board view, computer opponent, stone pictures)
 * and starts, resets and abandons matches on them. Settings flow in through CopySettings, then
 * ApplyTimeSettingsFromConfig, whose result depends on the mode just copied, and
 * RebuildMatchObjects then creates everything from those fields. The engine reports back through
 * events subscribed in UseGameRules, and the board view reports taps through one subscription held
 * in boardTapToken. Starting, resetting and leaving a match first stop the timed sequences, so
 * that no wait from the old match acts on the new objects.
 */
#include "match/GameManager.h"
#include "progress/PlayerManager.h"

#include <algorithm>
#include <typeinfo>

#include "ai/AILearningSystem.h"
#include "ai/EasyAIStrategy.h"
#include "ai/HardAIStrategyWithMinimax.h"
#include "ai/ModelAIStrategy.h"
#include "board/BoardManager.h"
#include "core/GameRules.h"
#include "economy/BoardSkinAsset.h"
#include "economy/StoneSkinAsset.h"
#include "economy/StoreService.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/SpriteSupply.h"
#include "engine/World.h"
#include "match/HandOverKeys.h"
#include "match/ResumeRecord.h"
#include "match/ResumeRecordStore.h"
#include "progress/GameSettings.h"
#include "ui/AudioManager.h"
#include "ui/UIManager.h"

namespace game {

using engine::Format;
using engine::Log;

// Does not own the object. Awake sets it and OnDestroy clears it, but only for the object that
// holds it.
GameManager* GameManager::instance = nullptr;

namespace {

// Any size other than Size6x6 reads as "8x8", so a further board size needs its own case here.
const char* SizeName(BoardSize size) { return size == BoardSize::Size6x6 ? "6x6" : "8x8"; }

// typeid on a reference to a polymorphic object gives the dynamic type. The spelling depends on
// the compiler, so the result suits log lines and not stored keys.
const char* StrategyName(const IAIStrategy& strategy) { return typeid(strategy).name(); }

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares the types
// its unique_ptr members own, and destroying those needs the complete types included above.
GameManager::GameManager() = default;
GameManager::~GameManager() = default;

BoardManager* GameManager::BoardView() { return BoardManager::Instance(); }

// Null both when there is no strategy and when it is of another kind, so callers need only one
// check.
HardAIStrategyWithMinimax* GameManager::HardStrategy() const {
    return dynamic_cast<HardAIStrategyWithMinimax*>(aiStrategy.get());
}

// Takes a pointer to member, so a caller can name a clip without having an AudioManager. The
// instance is looked up here, and without one the call does nothing.
void GameManager::PlaySfx(const engine::AudioClip* AudioManager::*clip) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(audio->*clip);
}

void GameManager::PlayFormationSound(RewardType rewardType) const {
    PlaySfx(rewardType == RewardType::Line ? &AudioManager::formSixLineMatrixSFX
                                           : &AudioManager::form2x2MatrixSFX);
}

// ---- Lifecycle -------------------------------------------------------------------------------

void GameManager::Awake() {
    // A second manager flags itself and asks for the destruction of its scene object. It returns
    // before subscribing to anything, Start skips it by the flag, and OnDestroy skips it because
    // instance points elsewhere.
    if (instance && instance != this) {
        isDuplicate = true;
        GetSceneObject()->GetWorld().Destroy(GetSceneObject());
        return;
    }
    instance = this;
    // A scene value of zero or less is replaced by the field's initial value, 30 s per turn here
    // and 1 s of thinking below. This must happen before ApplyTimeSettingsFromConfig, which
    // overwrites both working fields from the defaults.
    if (defaultTurnDuration <= 0) defaultTurnDuration = turnDuration;
    if (defaultAIThinkingTime <= 0) defaultAIThinkingTime = aiThinkingTime;
    learningSystem = std::make_unique<AILearningSystem>();
    // The handlers capture this, so the tokens are kept for OnDestroy to end the subscriptions
    // before the object is gone.
    stoneSkinToken = store::StoreService::OnActiveStoneChanged.Subscribe(
        [this](const std::string& itemId) { HandleActiveStoneChanged(itemId); });
    boardSkinToken = store::StoreService::OnActiveBoardChanged.Subscribe(
        [this](const std::string& itemId) { HandleActiveBoardChanged(itemId); });
    // A move is written once its frame is on screen rather than at the start of the next one,
    // so the commit's wait for the disk does not hold a picture back.
    frameShownToken = GetSceneObject()->GetWorld().FrameShown().Subscribe([this] {
        framesShown = true;
        SaveUnfinishedMatchIfChanged();
    });
}

// The rules engine, the grid, the opponent and the stone pictures for the current settings.
void GameManager::RebuildMatchObjects() {
    // The engine comes before the opponent because InitializeAI hands gameRules to the new
    // strategy. When the mode has no computer side, InitializeAI returns at once and a strategy
    // from before stays, already pointed at the new engine by UseGameRules.
    InitializeGameRules();
    InitializeBoard();
    InitializeAI();
    PreparePieceSprites();
    UpdatePieceCountUI();
}

void GameManager::Start() {
    // A match continued before the first frame keeps the objects it was restored into.
    if (isDuplicate || currentState != GameState::WaitingToStart) return;
    // The mode has to be copied first, since casual timing applies only in certain modes.
    CopySettings();
    ApplyTimeSettingsFromConfig();
    RebuildMatchObjects();
}

void GameManager::OnDestroy() {
    // A duplicate stops here, so it cannot clear the instance or the subscriptions of the real
    // manager.
    if (instance != this) return;
    instance = nullptr;
    store::StoreService::OnActiveStoneChanged.Unsubscribe(stoneSkinToken);
    store::StoreService::OnActiveBoardChanged.Unsubscribe(boardSkinToken);
    stoneSkinToken = boardSkinToken = 0;
    GetSceneObject()->GetWorld().FrameShown().Unsubscribe(frameShownToken);
    frameShownToken = 0;
    // Balances the Acquire in PreparePieceSprites. The list is emptied as well, so the same
    // pictures are not released twice.
    engine::SpriteSupply::Release(heldStoneSprites);
    heldStoneSprites.clear();
    activeStoneSkin = nullptr;
    // The board view may be gone before this object. A zero token means that no tap subscription
    // was made.
    if (BoardManager* board = BoardView(); board && boardTapToken) {
        board->OnBoardCellInteraction.Unsubscribe(boardTapToken);
    }
    boardTapToken = 0;
}

// Without a GameSettings instance the fields keep their present values. Casual mode is not copied
// here; ApplyTimeSettingsFromConfig reads it directly.
void GameManager::CopySettings() {
    GameSettings* settings = GameSettings::Instance();
    if (!settings) return;
    boardSize = settings->GetBoardSize();
    aiDifficulty = settings->GetAIDifficulty();
    lineRewardLimit = settings->GetLineRewardLimit();
    gameMode = settings->GetGameMode();
}

void GameManager::ApplyTimeSettingsFromConfig() {
    GameSettings* settings = GameSettings::Instance();
    const bool casual = settings && settings->GetCasualMode();
    // The casual setting counts only in the two local modes. With the default fields a turn then
    // lasts 120 s instead of 30 s; in any other mode the setting is ignored.
    isCasualModeEnabled =
        casual && (gameMode == GameMode::LocalVsAI || gameMode == GameMode::LocalVsLocal);
    turnDuration = isCasualModeEnabled ? casualTurnDuration : defaultTurnDuration;
    aiThinkingTime = defaultAIThinkingTime;
    LogDebug([&] {
        return Format(
            "[GameManager.ApplyTimeSettingsFromConfig] casual={0}, mode={1}, turnDuration={2}, "
            "aiThinkingBase={3}, aiDelayRange=[{4:F1},{5:F1}]",
            isCasualModeEnabled ? "True" : "False", ToString(gameMode), turnDuration,
            aiThinkingTime, std::min(casualAIThinkingTimeMin, casualAIThinkingTimeMax),
            std::max(casualAIThinkingTimeMin, casualAIThinkingTimeMax));
    });
}

void GameManager::RefreshTimingSettings() {
    ApplyTimeSettingsFromConfig();
    // The strategy keeps its own thinking time from InitializeAI, so a changed value has to be
    // passed to it again.
    if (gameMode == GameMode::LocalVsAI && aiStrategy) aiStrategy->SetThinkingTime(aiThinkingTime);
    if (isTurnTiming) {
        // Caps a running clock without ever extending it. With a new duration of 30, a value of
        // 100 becomes 30; with a new duration of 120, a value of 20 stays 20.
        currentTurnTime = std::min(currentTurnTime, turnDuration);
        UpdateTurnTimerUI();
    }
}

void GameManager::SetGameMode(GameMode mode) {
    // Holds until CopySettings next reads the mode from GameSettings, which StartGame does through
    // LoadSettings. The timing is recomputed because casual mode depends on the mode.
    gameMode = mode;
    ApplyTimeSettingsFromConfig();
    LogDebug(
        [&] { return Format("[GameManager.SetGameMode] 游戏模式设置为: {0}", ToString(mode)); });
}

void GameManager::SetPlayerFirstTurn(bool isPlayerFirst) {
    // The computer is White whichever side begins; the argument decides only who moves first. The
    // choice waits in predefinedFirstPlayer until StartGame uses it.
    aiPlayer = Player::White;
    predefinedFirstPlayer = isPlayerFirst ? Player::Black : Player::White;
    LogDebug(isPlayerFirst ? "[GameManager] 设置：玩家(黑方)先手，AI(白方)后手"
                           : "[GameManager] 设置：AI(白方)先手，玩家(黑方)后手");
}

void GameManager::SetFirstPlayer(Player firstPlayer) {
    // Shares its slot with SetPlayerFirstTurn, so the later call wins. Unlike that method, it
    // leaves aiPlayer alone.
    predefinedFirstPlayer = firstPlayer;
    LogDebug([&] { return "[GameManager] 设置先手玩家：" + GetPlayerNameCN(firstPlayer); });
}

void GameManager::LoadSettings() {
    GameSettings* settings = GameSettings::Instance();
    if (!settings) {
        Log::Error("[游戏管理器.LoadSettings] GameSettings实例为空，无法加载设置");
        return;
    }
    // Stopped before any object is touched, because a pending wait could otherwise resume on a
    // cleared board or a replaced engine.
    StopMatchSequences();
    CopySettings();
    ApplyTimeSettingsFromConfig();
    LogDebug([&] {
        return Format("[游戏管理器.LoadSettings] 难度={0}, 六连奖励上限={1}, 棋盘={2}, 模式={3}",
                      ToString(aiDifficulty), lineRewardLimit, SizeName(boardSize),
                      ToString(gameMode));
    });
    // Clears the old engine, view and match fields while they still exist; the next call replaces
    // the objects using the settings just copied.
    ClearBoard();
    RebuildMatchObjects();
    ChangeGameState(GameState::WaitingToStart);
    isProcessingAITurn = false;
    // Comes last because BuildBoardView has set the cells' tappability from currentState, and this
    // call replaces that with the placing rule.
    SetBoardInteractivity(GameState::PlacingPieces);
}

void GameManager::InitializeGameRules() {
    // InitializeBoard reads the size again in the same way, so the engine and the view are built
    // with the same dimension.
    if (GameSettings* settings = GameSettings::Instance()) boardSize = settings->GetBoardSize();
    UseGameRules(std::make_unique<GameRules>(Dimension(boardSize), lineRewardLimit));
}

void GameManager::UseGameRules(std::unique_ptr<GameRules> rules) {
    // The move destroys the previous engine together with its events, which is why the
    // subscriptions below keep no tokens. Each new engine must be wired again from scratch.
    gameRules = std::move(rules);
    gameRules->OnBoardUpdated.Subscribe([this](const Board& board) { OnBoardUpdated(board); });
    gameRules->OnTurnChanged.Subscribe([this](Player player) { OnTurnChangedHandler(player); });
    gameRules->OnRewardTriggered.Subscribe([this](RewardType type, Player player, int count) {
        OnRewardTriggered(type, player, count);
    });
    gameRules->OnGameOver.Subscribe(
        [this](Player winner, bool resigned) { OnGameOverHandler(winner, resigned); });
    gameRules->OnGameMessage.Subscribe(
        [this](const std::string& message) { ShowGameMessage(message); });
    // A strategy kept from an earlier match must not point at the engine just dropped.
    HandRulesToStrategy();
}

void GameManager::HandRulesToStrategy() {
    // Each kind takes the engine through its own type, and the model strategy takes it through its
    // fallback. With no strategy every cast gives null and nothing happens; a strategy from
    // strategyFactory of another type is not given the engine here.
    if (HardAIStrategyWithMinimax* hard = HardStrategy()) {
        hard->SetGameRules(gameRules.get());
    } else if (auto* heuristic = dynamic_cast<HeuristicStrategyBase*>(aiStrategy.get())) {
        heuristic->SetGameRules(gameRules.get());
    } else if (auto* model = dynamic_cast<ModelAIStrategy*>(aiStrategy.get())) {
        model->Fallback().SetGameRules(gameRules.get());
    }
}

void GameManager::InitializeBoard() {
    if (GameSettings* settings = GameSettings::Instance()) boardSize = settings->GetBoardSize();
    BuildBoardView();
}

void GameManager::BuildBoardView() {
    BoardManager* board = BoardView();
    if (!board) {
        Log::Error("[游戏管理器.InitializeBoard] BoardManager实例为空");
        return;
    }
    // The old subscription ends before a new one is made; otherwise one tap would reach
    // OnBoardCellClicked twice after a rebuild.
    if (boardTapToken) board->OnBoardCellInteraction.Unsubscribe(boardTapToken);
    board->DestroyBoard();
    board->CreateBoard(boardSize);
    boardTapToken =
        board->OnBoardCellInteraction.Subscribe([this](int r, int c) { OnBoardCellClicked(r, c); });
    // Tappability and skin belong to the cells just created, so both are applied again after every
    // CreateBoard.
    SetBoardInteractivity(currentState);
    ApplyBoardSkin(store::StoreService::GetActiveBoardSkin());
}

std::unique_ptr<IAIStrategy> GameManager::MakeStrategy(AIDifficulty difficulty) const {
    std::unique_ptr<IAIStrategy> strategy;
    // The injected factory is asked first, and a null answer falls through to the built-in choice.
    // An unknown difficulty gets the easy opponent with a warning, so the result is never null.
    if (strategyFactory) strategy = strategyFactory(difficulty);
    if (!strategy) {
        switch (difficulty) {
            case AIDifficulty::Hard:
                strategy = std::make_unique<HardAIStrategyWithMinimax>();
                break;
            case AIDifficulty::Easy:
                strategy = std::make_unique<EasyAIStrategy>();
                break;
            default:
                Log::Warning(
                    Format("[GameManager.InitializeAI] 未明确处理的AI难度: {0}，已默认使用 "
                           "EasyAIStrategy。",
                           static_cast<int>(difficulty)));
                strategy = std::make_unique<EasyAIStrategy>();
                break;
        }
    }
    return strategy;
}

void GameManager::InitializeAI() {
    // Other modes leave aiStrategy as it is, so a strategy may still exist in a match between two
    // people; check the mode as well as the pointer.
    if (gameMode != GameMode::LocalVsAI) return;
    std::unique_ptr<IAIStrategy> strategy = MakeStrategy(aiDifficulty);
    strategy->Initialize(aiPlayer, aiDifficulty, Dimension(boardSize));
    strategy->SetThinkingTime(aiThinkingTime);
    // The strategy is set up before it replaces the old one. HandRulesToStrategy works on the
    // member, so it can run only after this move.
    aiStrategy = std::move(strategy);
    HandRulesToStrategy();
    aiStrategy->ClearMarkedPositions();
    LogDebug([&] {
        return Format(
            "[GameManager.InitializeAI] 完成AI初始化: difficulty={0}, strategy={1}, boardSize={2}, "
            "aiPlayer={3}, thinkingTime={4:F2}s",
            ToString(aiDifficulty), StrategyName(*aiStrategy), Dimension(boardSize),
            ToString(aiPlayer), aiThinkingTime);
    });
}

void GameManager::SetupPlayerInfo() {
    if (PlayerManager* players = PlayerManager::Existing()) {
        players->SetupGamePlayers(gameMode);
        return;
    }
    Log::Warning("[GameManager.SetupPlayerInfo] PlayerManager实例不存在");
}

// Resets engine, view, opponent marks and per-match fields together, as each holds its own copy of
// the position or the marks. It does not set currentState itself; callers do that afterwards.
void GameManager::ClearBoard() {
    if (gameRules) {
        gameRules->ResetGame();
        LogDebug("棋盘已通过GameRules重置");
    }
    if (BoardManager* board = BoardView()) {
        board->ClearBoard();
        board->RestoreAllCellBackgrounds();
    }
    allMarkedPieces.clear();
    currentMarkedForRemoval.clear();
    if (aiStrategy) aiStrategy->ClearMarkedPositions();
    lastPlacedPosition = CellPos::None();
    selectedPiecePosition = CellPos::None();
    validMovePositions.clear();
    isTurnTiming = false;
    isProcessingAITurn = false;
    isInTransitionRemovalProcess = false;
    isNoValidMovesScenario = false;
    piecesToMarkCount = 0;
    piecesToRemoveCount = 0;
    blackTotalRewards = 0;
    whiteTotalRewards = 0;
    transitionRemovalsMadeCount = 0;
    currentTurnTime = turnDuration;
    totalGameTime = 0;
    UpdateTotalTimeUI();
    availableBlackSprites.clear();
    availableWhiteSprites.clear();
    PreparePieceSprites();
    ApplyBoardSkin(store::StoreService::GetActiveBoardSkin());
    UpdatePieceCountUI();
    if (UIManager* ui = UIManager::Instance()) {
        // Shows the side the engine holds after its reset, or Black when there is no engine yet.
        ui->UpdateTurnInfo(gameRules ? gameRules->GetCurrentPlayer() : Player::Black);
    }
    SetBoardInteractivity(GameState::PlacingPieces);
    nextBlackVisualID = 0;
    nextWhiteVisualID = 0;
}

void GameManager::StartGame() {
    // The game-over sequence is not in matchSequences, so StopMatchSequences does not reach it and
    // it has to be stopped separately.
    StopSequence(gameOverSequence);
    gameOverSequence = {};
    StopMatchSequences();
    // A new match replaces an unfinished one for good.
    ForgetUnfinishedMatch(true);
    saveRefusalLogged = false;
    // A match that ended or was left in the middle of a board-filling reward must not steer this
    // one.
    HandOverKeys::Clear();
    isProcessingAITurn = false;
    if (currentState == GameState::GameOver) ClearBoard();
    // Builds a new engine, so the first player must be forced after this call; set earlier, it
    // would be lost with the old engine.
    LoadSettings();
    SetupPlayerInfo();
    if (gameRules) {
        if (predefinedFirstPlayer) {
            const Player first = *predefinedFirstPlayer;
            // Used up by this match: unless a side is chosen again, the next one opens with Black.
            predefinedFirstPlayer.reset();
            gameRules->ForceSetCurrentPlayer(first);
            LogDebug([&] {
                return "[GameManager.StartGame] 使用预设先手：" + GetPlayerNameCN(first) + "先手";
            });
        } else {
            gameRules->ForceSetCurrentPlayer(Player::Black);
            LogDebug("[GameManager.StartGame] 默认黑方先手");
        }
    }
    totalGameTime = 0;
    blackTotalRewards = 0;
    whiteTotalRewards = 0;
    if (gameMode == GameMode::LocalVsAI) {
        if (learningSystem)
            learningSystem->StartNewGame(SizeName(boardSize), ToString(aiDifficulty));
        if (HardAIStrategyWithMinimax* hard = HardStrategy())
            hard->NotifyGameStart(SizeName(boardSize));
    }
    // State and clock are set before CheckAITurn, because the computer may have the first move.
    // After SetPlayerFirstTurn(false), for example, White opens and aiPlayer is White.
    ChangeGameState(GameState::PlacingPieces);
    StartTurnTimer();
    ShowGameMessageById(TextIds::GameStart, "游戏开始");
    CheckAITurn();
}

// Leaves the game waiting to start, without clock or computer turn. A first player already chosen
// is kept for the next StartGame.
void GameManager::ResetGame() {
    StopSequence(gameOverSequence);
    gameOverSequence = {};
    StopMatchSequences();
    ForgetUnfinishedMatch(true);
    LoadSettings();
    ClearBoard();
    totalGameTime = 0;
    blackTotalRewards = 0;
    whiteTotalRewards = 0;
    RebuildMatchObjects();
    ChangeGameState(GameState::WaitingToStart);
    ShowGameMessageById(TextIds::GameReset, "游戏已重置");
}

void GameManager::ExitToMenu() {
    StopSequence(gameOverSequence);
    gameOverSequence = {};
    StopMatchSequences();
    ForgetUnfinishedMatch(true);
    isTurnTiming = false;
    ClearBoard();
    if (GameSettings::Instance()) {
        const BoardSize previousSize = boardSize;
        CopySettings();
        // Engine and view are tied to the board's dimension, so only a changed size forces a
        // rebuild here. Other changed settings take effect when StartGame loads and rebuilds
        // everything.
        if (boardSize != previousSize) {
            RebuildMatchObjects();
        }
    }
    ChangeGameState(GameState::WaitingToStart);
    if (UIManager* ui = UIManager::Instance()) ui->ShowMainMenu();
}

void GameManager::StopMatchSequences() {
    for (engine::SequenceHandle handle : matchSequences)
        StopSequence(handle);
    matchSequences.clear();
    StopSequence(aiTurnSequence);
    aiTurnSequence = {};
    // A stopped pause never reaches the step that would end it, so its flag and the recorded wait
    // are cleared here. Left set, they would carry over into the next match.
    isVoidRewardPause = false;
    pendingWait = ResumeWait::None;
}

engine::SequenceHandle GameManager::StartMatchSequence(engine::Sequence sequence) {
    // Drops the handles of finished waits, so the list stays short over a long match.
    std::erase_if(matchSequences, [](engine::SequenceHandle h) { return !h.IsRunning(); });
    engine::SequenceHandle handle = StartSequence(std::move(sequence));
    // A sequence that has already ended when StartSequence returns leaves nothing to stop, so its
    // handle is not kept.
    if (handle.IsRunning()) matchSequences.push_back(handle);
    // A wait of the reward flow began: the match is at rest until it ends.
    NoteMatchChanged();
    return handle;
}

// ---- Messages and names ----------------------------------------------------------------------

void GameManager::ShowGameMessage(const std::string& message) {
    if (UIManager* ui = UIManager::Instance()) ui->ShowGameMessage(message);
    Log::Debug([&] { return "游戏消息: " + message; });
}

// Every value other than Black gives White's name, Player::None included.
std::string GameManager::GetPlayerNameCN(Player player) {
    return player == Player::Black ? "黑方" : "白方";
}

void GameManager::LogDebug(std::string_view message) const {
    // The text is already built when it gets here. For lines that need formatting, the header's
    // overload taking a callable skips that work while logging is off.
    if (enableDebugLogging)
        Log::Debug([&] { return std::string("[GameManager] ").append(message); });
}

// Writes one text line per row, with a space after each cell: black, empty, white gives "B - W "
// and a line break.
std::string GameManager::BoardStateToString(const Board* board) {
    if (!board) return "Board state is null.";
    std::string text;
    for (int r = 0; r < board->Size(); ++r) {
        for (int c = 0; c < board->Size(); ++c) {
            switch ((*board)(r, c)) {
                case PieceType::Black:
                    text += "B ";
                    break;
                case PieceType::White:
                    text += "W ";
                    break;
                case PieceType::Empty:
                    text += "- ";
                    break;
                default:
                    text += "? ";
                    break;
            }
        }
        text += "\n";
    }
    return text;
}

// ---- Stone pictures --------------------------------------------------------------------------

void GameManager::PreparePieceSprites() {
    availableBlackSprites.clear();
    availableWhiteSprites.clear();
    const StoneSkinAsset* skin = store::StoreService::GetActiveStoneSkin();
    // The new skin's pictures are painted (when generated) before the old ones are let go, so
    // pictures both use are never dropped in between.
    std::vector<const engine::Sprite*> held =
        skin ? skin->AllSprites() : std::vector<const engine::Sprite*>{};
    engine::SpriteSupply::Acquire(held);
    engine::SpriteSupply::Release(heldStoneSprites);
    heldStoneSprites = std::move(held);
    activeStoneSkin = skin;
    if (skin) {
        // Variants take precedence, and the single picture serves only when there are none: three
        // variants plus a single picture give three entries. With neither, the list stays empty
        // for the fallback below.
        const auto take = [](const std::vector<const engine::Sprite*>& variants,
                             const engine::Sprite* single,
                             std::vector<const engine::Sprite*>& into) {
            if (!variants.empty()) {
                into = variants;
            } else if (single) {
                into.push_back(single);
            }
        };
        take(skin->blackVariants, skin->blackStone, availableBlackSprites);
        take(skin->whiteVariants, skin->whiteStone, availableWhiteSprites);
    }
    // Each colour falls back on its own, so a skin with only black pictures is combined with the
    // scene's white ones.
    if (availableBlackSprites.empty()) availableBlackSprites = blackPieceSprites;
    if (availableWhiteSprites.empty()) availableWhiteSprites = whitePieceSprites;
    LogDebug([&] {
        return Format("[GameManager.PreparePieceSprites] 棋子资源已准备：黑子{0}张，白子{1}张",
                      static_cast<int>(availableBlackSprites.size()),
                      static_cast<int>(availableWhiteSprites.size()));
    });
}

// Tries the prepared list, then the scene's list, and returns null when both are empty, so callers
// must be ready for a stone without a picture.
const engine::Sprite* GameManager::GetRandomPieceSprite(Player player) const {
    const bool black = player == Player::Black;
    const std::vector<const engine::Sprite*>* list =
        black ? &availableBlackSprites : &availableWhiteSprites;
    if (list->empty()) {
        list = black ? &blackPieceSprites : &whitePieceSprites;
        LogDebug("[GM.GetRandomPieceSprite] 使用备用棋子图片列表");
    }
    if (list->empty()) {
        Log::Warning(
            Format("[GM.GetRandomPieceSprite] 玩家 {0} 的棋子图片列表 "
                   "(blackPieceSprites/whitePieceSprites) "
                   "为空或未分配!",
                   ToString(player)));
        return nullptr;
    }
    // Relies on Range leaving out its upper bound: a list of three must yield index 0, 1 or 2.
    return (*list)[engine::Random::Range(0, static_cast<int>(list->size()))];
}

}  // namespace game
