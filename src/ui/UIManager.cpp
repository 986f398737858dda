/*
 * Drives the app's screens from one shared instance, which binds the widgets it was given and
 * subscribes to match and wallet events when it wakes. Button callbacks, match events and the
 * per-frame Update then meet in a few shared paths. ShowOnly picks the visible main screen and
 * records it in activeScreen, while the display struct keeps what the match screen shows even
 * where a widget is absent. The current mode is read back from GameSettings, so the mode handlers
 * store it there before they open a screen.
 */
#include "ui/UIManager.h"

#include <algorithm>

#include "core/GameRules.h"
#include "economy/ChatPanel.h"
#include "economy/CoinManager.h"
#include "engine/Application.h"
#include "engine/Format.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "match/GameManager.h"
#include "progress/GameSettings.h"
#include "progress/PlayerManager.h"
#include "ui/AudioManager.h"
#include "ui/ComingSoonPanel.h"
#include "ui/ConfirmDialog.h"
#include "ui/PlayerProfilePanel.h"
#include "ui/StartupPage.h"

namespace game {

using engine::Log;

UIManager* UIManager::instance = nullptr;

// The first instance to wake keeps the static pointer. A later one destroys its own object and
// sets isDuplicate, which makes Start return early, and the pointer test in OnDestroy keeps it
// from clearing the first one's registration.
void UIManager::Awake() {
    if (instance && instance != this) {
        isDuplicate = true;
        GetSceneObject()->GetWorld().Destroy(GetSceneObject());
        return;
    }
    instance = this;
    InitializeUI();
    SubscribeToMatch();
    SubscribeToWallet();
}

void UIManager::Start() {
    if (isDuplicate) return;
    // The match controller may have been created after this object.
    SubscribeToMatch();
    if (startupPageRoot) {
        ShowStartupPage();
    } else {
        ShowMainMenu();
    }
    ApplyAudioSettings();
}

void UIManager::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    // The pointer is compared with the live instance before it is used, so a match controller that
    // has already gone or been replaced is not dereferenced.
    if (subscribedGame && GameManager::Instance() == subscribedGame) {
        subscribedGame->OnGameStateChanged.Unsubscribe(gameStateToken);
    }
    subscribedGame = nullptr;
    // A wallet destroyed first has taken its subscribers with it.
    if (subscribedWallet && CoinManager::Instance() == subscribedWallet) {
        subscribedWallet->OnBalanceChanged.Unsubscribe(balanceToken);
    }
    subscribedWallet = nullptr;
}

// May be called repeatedly: a missing controller, or the one already subscribed to, returns before
// Subscribe. Awake and Start both call it, and the handler is still registered only once per
// controller.
void UIManager::SubscribeToMatch() {
    GameManager* game = GameManager::Instance();
    if (!game || game == subscribedGame) return;
    subscribedGame = game;
    gameStateToken = game->OnGameStateChanged.Subscribe(
        [this](GameState state) { HandleGameStateChanged(state); });
}

void UIManager::SubscribeToWallet() {
    CoinManager* wallet = CoinManager::Instance();
    if (!wallet) return;
    subscribedWallet = wallet;
    balanceToken = wallet->OnBalanceChanged.Subscribe([this](int) { UpdateCoinsUI(); });
}

void UIManager::InitializeUI() {
    BindButtonWithClick(privacyPolicyButton, [this] { SetPanelActive(privacyPolicyPanel, true); });
    BindButtonWithClick(userAgreementButton, [this] { SetPanelActive(userAgreementPanel, true); });
    BindButtonWithClick(privacyPolicyCloseButton,
                        [this] { SetPanelActive(privacyPolicyPanel, false); });
    BindButtonWithClick(userAgreementCloseButton,
                        [this] { SetPanelActive(userAgreementPanel, false); });

    SetPanelActive(gamePanel, false);
    SetPanelActive(settingsPanel, false);
    SetPanelActive(gameOverPanel, false);

    for (PlayerCard* card : {&blackPlayerCard, &whitePlayerCard}) {
        if (card->turnBadge) card->turnBadge->GetSceneObject()->SetActive(true);
        if (card->turnGlow) card->turnGlow->GetSceneObject()->SetActive(false);
        if (card->avatarRing) {
            // The ring is decoration laid on the card, so it must not catch clicks meant for what
            // lies beneath it. An empty fill means no countdown is shown yet.
            card->avatarRing->raycastTarget = false;
            card->avatarRing->GetSceneObject()->Transform()->pivot = {0.5f, 0.5f};
            card->avatarRing->fillAmount = 0;
        }
    }
    SetPanelActive(titleNormalContainer, true);

    BindMainMenuButtons();
    BindButtonWithClick(signInButton, [this] { ShowSignIn(); });
    BindButtonWithClick(storeButton, [this] { ShowStore(); });
    BindButtonWithClick(skinButton, [this] { ShowStore(); });
    BindButtonWithClick(profileButton, [this] { ShowPlayerProfile(); });
    BindButtonWithClick(wifiBattleButton, [this] { OnWifiBattleSelected(); });
    // The chat panel opens on its phrases tab or its emoji tab.
    BindButtonWithClick(messageButton, [this] { OpenChat(true); });
    BindButtonWithClick(emojiButton, [this] { OpenChat(false); });

    InstallSettingsListeners();

    BindButtonWithClick(ingameStartButton, [this] { OnGameStartButtonClick(); });
    BindButtonWithClick(backButton, [this] { ExitToMenu(); });
    BindButtonWithClick(resignButton, [this] { AskToResign(); });
    // The match clock stands still while a question is open.
    if (confirmDialog) {
        confirmDialog->OnOpenChanged.Subscribe([](bool open) {
            if (GameManager* game = GameManager::Instance()) game->SetPaused(open);
        });
    }
    BindButtonWithClick(mainMenuButton, [this] { ShowMainMenu(); });
    BindButtonWithClick(playAgainButton, [this] { RestartGame(); });
}

// The buttons that choose what to do next; bound again whenever a match is left.
void UIManager::BindMainMenuButtons() {
    BindButtonWithClick(aiModeButton, [this] { OnAIModeSelected(); });
    BindButtonWithClick(localModeButton, [this] { OnLocalModeSelected(); });
    BindButtonWithClick(settingsButton, [this] { ShowSettings(); });
    BindButtonWithClick(exitButton, [this] { AskToExit(); });
    BindButtonWithClick(tutorialButton, [this] { ShowTutorial(); });
}

// Clearing first means a button holds exactly one handler after this call, however often it is
// bound; otherwise a second binding would run the action and the click sound twice. It also drops
// listeners that other code attached. The sound plays before the callback, which may hide the
// button or change the screen.
void UIManager::BindButtonWithClick(engine::ui::Button* button, std::function<void()> callback) {
    if (!button) return;
    button->onClick.Clear();
    button->onClick.Subscribe([callback = std::move(callback)] {
        PlayClick();
        if (callback) callback();
    });
}

void UIManager::PlayClick() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayButtonClickSFX();
}

// For controls whose value the code also sets by itself: while isApplyingSettings is on, a change
// did not come from the player and stays silent.
void UIManager::PlayClickUnlessApplying() const {
    if (!isApplyingSettings) PlayClick();
}

// ---- Display operations ----

void UIManager::ShowGameMessage(const std::string& text) {
    display.gameMessage = text;
    if (gameMessageText) gameMessageText->text = text;
}

void UIManager::ClearGameMessage() { ShowGameMessage(""); }

// Both labels are refreshed every frame; they are formatted only when what they show changes.
void UIManager::UpdatePieceCount(int blackCount, int whiteCount) {
    // The empty-text test makes the first call format even for 0 and 0, which equal the initial
    // counts and would otherwise look unchanged.
    if (display.pieceCountText.empty() || blackCount != display.blackCount ||
        whiteCount != display.whiteCount) {
        // Built in place: the label's buffer is reused from one count to the next.
        std::string& text = display.pieceCountText;
        // Counts of 3 and 5 give "黑棋: 3枚 | 白棋: 5枚".
        text.assign("黑棋: ");
        text += std::to_string(blackCount);
        text += "枚 | 白棋: ";
        text += std::to_string(whiteCount);
        text += "枚";
    }
    display.blackCount = blackCount;
    display.whiteCount = whiteCount;
    // Compared with the widget's own text rather than with the counts, so a label that was
    // assigned later or overwritten elsewhere is brought up to date even when the counts stand
    // still.
    if (pieceCountText && pieceCountText->text != display.pieceCountText)
        pieceCountText->text = display.pieceCountText;
}

void UIManager::UpdateTotalTime(float seconds) {
    display.totalGameTime = seconds;
    // Only the minutes and seconds components: an hour or more wraps.
    const long long whole = seconds > 0 ? static_cast<long long>(seconds) : 0;
    // 3725 seconds leave 125 after the wrap, shown as "02分05秒". Zero and negative times show
    // "00分00秒"; the stored value starts at -1, so that first zero is formatted too.
    const int shown = static_cast<int>(whole % 3600);
    if (shown != display.totalGameTimeTextSeconds) {
        display.totalGameTimeTextSeconds = shown;
        // "{0:D2}分{1:D2}秒": both parts are below 60.
        const auto twoDigits = [](int value) {
            return std::string{static_cast<char>('0' + value / 10),
                               static_cast<char>('0' + value % 10)};
        };
        display.totalGameTimeText = twoDigits(shown / 60) + "分" + twoDigits(shown % 60) + "秒";
    }
    if (totalGameTimeText && totalGameTimeText->text != display.totalGameTimeText)
        totalGameTimeText->text = display.totalGameTimeText;
}

// Out-of-range fills are limited to 0 to 1, so 1.2 is stored as 1. The value goes into display
// even without a ring widget, and a player other than Black is treated as White here and in
// CardOf.
void UIManager::SetPlayerCountdownFill(Player player, float fill) {
    const float clamped = std::clamp(fill, 0.f, 1.f);
    (player == Player::Black ? display.blackCountdownFill : display.whiteCountdownFill) = clamped;
    if (engine::ui::Image* ring = CardOf(player).avatarRing) ring->fillAmount = clamped;
}

void UIManager::ResetAllAvatarRings() {
    SetPlayerCountdownFill(Player::Black, 0);
    SetPlayerCountdownFill(Player::White, 0);
}

// Without a match controller the answer is false, the same as before a start or after an end.
bool UIManager::MatchRunning() {
    const GameManager* game = GameManager::Instance();
    if (!game) return false;
    const GameState state = game->GetCurrentState();
    return state != GameState::WaitingToStart && state != GameState::GameOver;
}

// Keeps the glow on one side at a time: showing a side first stops the opposite one. Anything
// other than Black is taken as White. The badges stay on in either case; only the glow tells whose
// turn it is.
void UIManager::ShowPlayerTurnIndicator(Player player, bool show) {
    const Player side = player == Player::Black ? Player::Black : Player::White;
    for (PlayerCard* card : {&blackPlayerCard, &whitePlayerCard}) {
        if (card->turnBadge) card->turnBadge->GetSceneObject()->SetActive(true);
    }
    // No turn ring runs before a match starts or after it ended.
    if (show && GameManager::Instance() && !MatchRunning()) {
        // Reached only when a controller exists and reports no running match. Without a controller
        // the request goes on and lights the glow.
        StopTurnGlow(Player::Black);
        StopTurnGlow(Player::White);
        display.glowingSide = Player::None;
        return;
    }
    if (show) {
        StopTurnGlow(GameManager::GetOppositePlayer(side));
        StartTurnGlow(side);
        display.glowingSide = side;
    } else {
        // Hiding the side that is not glowing leaves glowingSide alone, so the record of the other
        // side's glow survives.
        StopTurnGlow(side);
        if (display.glowingSide == side) display.glowingSide = Player::None;
    }
}

void UIManager::UpdatePlayerInfo(Player player, const std::string& name,
                                 const engine::Sprite* avatar, const std::string& title,
                                 float winRate) {
    PlayerCard& card = CardOf(player);
    // Names and titles come from the store: shown as they are, never read as markup.
    if (card.nameText) {
        card.nameText->supportRichText = false;
        card.nameText->text = name;
    }
    // Without a picture the card keeps the one it shows rather than a blank square.
    if (card.avatarImage && avatar) card.avatarImage->sprite = avatar;
    if (card.titleText) {
        card.titleText->supportRichText = false;
        card.titleText->text = title;
        if (const PlayerManager* players = PlayerManager::Existing())
            card.titleText->color = players->GetTitleColor(title);
    }
    if (card.winRateText) card.winRateText->text = engine::Format("胜率: {0:P0}", winRate);
    SetPanelActive(card.infoPanel, true);
}

// ---- Screens ----

void UIManager::SetPanelActive(engine::SceneObject* panel, bool active) {
    if (panel) panel->SetActive(active);
}

void UIManager::SetPanelActiveDirectly(engine::SceneObject* panel, bool active,
                                       const std::string& panelName) {
    if (!panel) {
        Log::Warning("[UIManager] 面板未绑定: " + panelName);
        return;
    }
    panel->SetActive(active);
}

// The four main screens are exclusive, and passing null hides them all. The extra null test on
// panel keeps an unset field from matching a null screen. Overlays such as the side choice, store,
// sign-in and profile panels are not in the list and have to be closed by their own code. The
// screen is recorded even if its panel is unset.
void UIManager::ShowOnly(engine::SceneObject* screen, Screen which) {
    for (engine::SceneObject* panel : {mainMenuPanel, gamePanel, settingsPanel, gameOverPanel}) {
        SetPanelActive(panel, panel && panel == screen);
    }
    activeScreen = which;
}

// Answers from the recorded screen, not from the panel's active flag, so it also works without a
// gamePanel.
bool UIManager::IsGamePanelShown() const { return activeScreen == Screen::Game; }

// Hides the main screens, shows the page and then prepares the component that will leave it. With
// only a root and no StartupPage component, the page is shown and nothing here moves it on.
void UIManager::ShowStartupPage() {
    ShowOnly(nullptr, Screen::Startup);
    SetPanelActive(startupPageRoot, true);
    if (!startupPage) return;
    // With this set, AutoEnter raises OnEnterRequested instead of loading nextSceneName, and that
    // event is what brings ShowMainMenu into play.
    startupPage->useSameSceneSwitch = true;
    // Roots already set on the page are kept; only unset ones are filled in. AutoEnter later
    // activates mainMenuRoot and deactivates startupRoot.
    if (!startupPage->startupRoot) startupPage->startupRoot = startupPageRoot;
    if (!startupPage->mainMenuRoot) startupPage->mainMenuRoot = mainMenuPanel;
    // A token of zero stands for no subscription yet. Removing the former one means that showing
    // the page again does not make one entry run ShowMainMenu twice.
    if (startupEnterToken) startupPage->OnEnterRequested.Unsubscribe(startupEnterToken);
    startupEnterToken = startupPage->OnEnterRequested.Subscribe([this] { ShowMainMenu(); });
}

// Apart from switching screens, this refreshes what may have changed since the menu was last seen:
// the casual marks and the avatar chip. A profile panel still open over the menu is reloaded after
// a short delay.
void UIManager::ShowMainMenu() {
    ShowOnly(mainMenuPanel, Screen::MainMenu);
    UpdateCasualModeUI();
    RefreshProfileChip();
    if (playerProfilePanel && playerProfilePanel->ActiveInHierarchy())
        StartSequence(RefreshProfileAfterDelay());
}

engine::Sequence UIManager::RefreshProfileAfterDelay() {
    co_await engine::WaitSeconds(PROFILE_REFRESH_DELAY);
    // The panel is tested again because it may have been closed during the wait.
    if (!playerProfilePanel || !playerProfilePanel->ActiveInHierarchy()) co_return;
    if (auto* profile = playerProfilePanel->GetComponent<PlayerProfilePanel>()) {
        profile->LoadPlayerData();
        profile->RefreshCurrentAvatar();
    }
}

// Leaves the present picture in place if there is no player manager, no main player or no sprite
// for the avatar id.
void UIManager::RefreshProfileChip() {
    if (!profileAvatarImage) return;
    PlayerManager* players = PlayerManager::Existing();
    const PlayerData* main = players ? players->GetMainPlayer() : nullptr;
    if (!main) return;
    if (const engine::Sprite* avatar = players->GetAvatarSprite(main->avatarId))
        profileAvatarImage->sprite = avatar;
}

void UIManager::ShowGamePanel() {
    ShowOnly(gamePanel, Screen::Game);
    // Puts the buttons in their waiting state: start and back shown, resign hidden. Code that
    // opens this screen for a match already under way has to correct them afterwards, as
    // ShowResumedMatch does for the start button.
    if (ingameStartButton) ingameStartButton->GetSceneObject()->SetActive(true);
    if (backButton) backButton->GetSceneObject()->SetActive(true);
    if (resignButton) resignButton->GetSceneObject()->SetActive(false);
    ShowModeText(GameSettings::Instance()->GetGameMode());
    UpdateCasualModeUI();
    RefreshTurnStatus();
}

// ShowGamePanel must come first, since it shows the start button and writes the mode stored in the
// settings. The lines after it replace both with what fits the continued match, whose mode may
// differ.
void UIManager::ShowResumedMatch(GameMode mode) {
    ShowGamePanel();
    if (ingameStartButton) ingameStartButton->GetSceneObject()->SetActive(false);
    ShowModeText(mode);
    if (PlayerManager* players = PlayerManager::Existing()) players->SetupGamePlayers(mode);
}

void UIManager::ShowModeText(GameMode mode) {
    if (gameModeText) {
        switch (mode) {
            case GameMode::LocalVsAI:
                gameModeText->text = "对战AI";
                break;
            case GameMode::LocalVsLocal:
                gameModeText->text = "本地对战";
                break;
            case GameMode::NetworkMatch:
                gameModeText->text = "网络匹配";
                break;
        }
    }
}

void UIManager::ShowPlayerProfile() {
    ShowOnly(nullptr, Screen::None);
    engine::SceneObject* panel = playerProfilePanel;
    // Searched by name only when the field is unset. The result is not stored, so the search is
    // repeated at the next opening.
    if (!panel) panel = Object().GetWorld().FindIncludingInactive("PlayerProfilePanel");
    if (!panel) {
        Log::Error("[UIManager] 找不到个人资料面板PlayerProfilePanel");
        return;
    }
    panel->SetActive(true);
    if (auto* profile = panel->GetComponent<PlayerProfilePanel>()) {
        profile->ShowPanel();
    } else {
        Log::Error("[UIManager] 个人资料面板缺少PlayerProfilePanel组件");
    }
}

void UIManager::ShowSignIn() {
    if (!signInPanel) {
        ShowComingSoon("每日签到");
        return;
    }
    signInPanel->SetActive(true);
}

void UIManager::ShowStore() {
    if (!storePanel) {
        ShowComingSoon("商城");
        return;
    }
    storePanel->SetActive(true);
}

// Two kinds of absence are told apart: no panel at all shows the coming-soon notice, naming the
// tab that was asked for, while a panel without its ChatPanel component only logs a warning.
void UIManager::OpenChat(bool phrases) {
    ChatPanel* chat = chatPanel ? chatPanel->GetComponent<ChatPanel>() : nullptr;
    if (!chat) {
        if (!chatPanel) {
            ShowComingSoon(phrases ? "快捷聊天" : "表情");
            return;
        }
        Log::Warning("[UIManager] 聊天面板缺少聊天控制器");
        return;
    }
    chat->ShowSocialPanel(true, phrases);
}

void UIManager::ShowComingSoon(const std::string& featureName) {
    if (comingSoonPanel) {
        comingSoonPanel->ShowPanel(featureName);
    } else {
        Log::Warning("[UIManager] 功能尚未开放: " + featureName);
    }
}

void UIManager::ExitToMenu() {
    if (GameManager* game = GameManager::Instance()) game->ExitToMenu();
    ShowOnly(mainMenuPanel, Screen::MainMenu);
    // Binding again resets these five buttons to their single handlers, whatever was attached to
    // them in the meantime.
    BindMainMenuButtons();
}

void UIManager::ExitGame() { engine::Application::Quit(); }

void UIManager::Confirm(const std::string& question, std::function<void()> action) {
    if (!confirmDialog) {
        if (action) action();
        return;
    }
    confirmDialog->Show(question, std::move(action));
}

void UIManager::AskToResign() {
    Confirm("确定认输吗？", [] {
        if (GameManager* game = GameManager::Instance()) game->ResignGame();
    });
}

void UIManager::AskToExit() {
    Confirm("确定退出游戏吗？", [this] { ExitGame(); });
}

// The panel is set up before the reset, so state changes that the reset raises act on the buttons
// last instead of being overwritten by the panel's waiting defaults.
void UIManager::RestartGame() {
    ShowGamePanel();
    if (GameManager* game = GameManager::Instance()) game->ResetGame();
}

// The order matters: ShowGamePanel shows the start button and the click handler hides it again.
// Reversed, the button would stay visible.
void UIManager::StartGame() {
    ShowGamePanel();
    OnGameStartButtonClick();
}

// ---- Mode and side selection ----

void UIManager::OnAIModeSelected() {
    // Stored before any screen opens, because UpdateCasualModeUI and ShowGamePanel read the mode
    // from the settings.
    GameSettings::Instance()->SetGameMode(GameMode::LocalVsAI);
    if (GameManager* game = GameManager::Instance()) {
        game->SetGameMode(GameMode::LocalVsAI);
        game->RefreshTimingSettings();
    }
    if (PlayerManager* players = PlayerManager::Existing())
        players->SetupGamePlayers(GameMode::LocalVsAI);
    UpdateCasualModeUI();
    ShowPlayerSideSelection();
}

void UIManager::ShowPlayerSideSelection() {
    if (!playerSideSelectionPanel) {
        Log::Warning("[UIManager] 先后手选择面板未绑定，直接进入游戏面板");
        // Black leads to playerFirst being false, so without the panel the human moves second.
        OnPlayerSideSelected(Player::Black);
        return;
    }
    // The match screen goes up behind the choice, and the panel is then laid over it. ShowOnly
    // does not manage this panel, so both ways out close it explicitly.
    ShowGamePanel();
    playerSideSelectionPanel->SetActive(true);
    BindButtonWithClick(selectBlackButton, [this] { OnPlayerSideSelected(Player::Black); });
    BindButtonWithClick(selectWhiteButton, [this] { OnPlayerSideSelected(Player::White); });
    BindButtonWithClick(cancelSideSelectionButton, [this] { CancelSideSelection(); });
    BindButtonWithClick(sideSelectionVeilButton, [this] { CancelSideSelection(); });
}

// The match screen is already up behind the panel, so closing the panel alone would leave the
// player there instead of on the menu.
void UIManager::CancelSideSelection() {
    SetPanelActive(playerSideSelectionPanel, false);
    ShowMainMenu();
}

void UIManager::OnPlayerSideSelected(Player side) {
    SetPanelActive(playerSideSelectionPanel, false);
    // The human always plays Black; choosing White only means moving first.
    const bool playerFirst = side == Player::White;
    if (GameManager* game = GameManager::Instance()) game->SetPlayerFirstTurn(playerFirst);
    Log::Debug(playerFirst ? "[UIManager] 玩家选择：我先手" : "[UIManager] 玩家选择：我后手");
    ShowGamePanel();
}

void UIManager::OnLocalModeSelected() {
    GameSettings::Instance()->SetGameMode(GameMode::LocalVsLocal);
    if (PlayerManager* players = PlayerManager::Existing())
        players->SetupGamePlayers(GameMode::LocalVsLocal);
    // Draws who opens by chance: 0.7 gives Black, while 0.5 or less gives White.
    const Player first = engine::Random::Value() > 0.5f ? Player::Black : Player::White;
    if (GameManager* game = GameManager::Instance()) {
        game->SetFirstPlayer(first);
        game->SetGameMode(GameMode::LocalVsLocal);
        game->RefreshTimingSettings();
    }
    UpdateCasualModeUI();
    ShowGamePanel();
}

void UIManager::OnWifiBattleSelected() { Log::Debug("[UIManager] 点击了WIFI对战按钮"); }

// ---- Match screen ----

void UIManager::OnGameStartButtonClick() {
    if (ingameStartButton) ingameStartButton->GetSceneObject()->SetActive(false);
    GameSettings* settings = GameSettings::Instance();
    // Hands the stored board size and mode to the subscribers. Nothing in this handler touches the
    // match itself.
    OnGameStarted.Raise(settings->GetBoardSize(), settings->GetGameMode());
}

// Sets the buttons by state: waiting shows back only, a finished match shows neither, and any
// other state shows resign only. The glows and countdown rings are cleared both before a start and
// after an end.
void UIManager::HandleGameStateChanged(GameState state) {
    const bool waiting = state == GameState::WaitingToStart;
    const bool over = state == GameState::GameOver;
    if (backButton) backButton->GetSceneObject()->SetActive(waiting);
    if (resignButton) resignButton->GetSceneObject()->SetActive(!waiting && !over);
    if (waiting || over) {
        // A match screen waiting for its start shows nothing of an earlier match.
        ShowPlayerTurnIndicator(Player::Black, false);
        ShowPlayerTurnIndicator(Player::White, false);
        ResetAllAvatarRings();
        // Only waiting clears the message, so one shown as the match ended stays readable on the
        // screen.
        if (waiting) ClearGameMessage();
    } else if (!IsTurnGlowRunning(Player::Black) && !IsTurnGlowRunning(Player::White)) {
        // Reached during a match when neither side glows, as after the glows were cleared for
        // waiting. It lights the side to act; once a glow runs, later state changes leave it
        // alone.
        const GameRules* rules =
            GameManager::Instance() ? GameManager::Instance()->GetGameRules() : nullptr;
        if (rules) UpdateTurnInfo(rules->GetCurrentPlayer());
    }
    RefreshTurnStatus();
}

// The turn line is polled each frame as well as on state events, so a change of player within the
// same state still shows. Unchanged facts return early, which keeps the polling cheap.
void UIManager::Update() {
    RefreshTurnStatus();
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) HandleEscape();
}

void UIManager::RefreshTurnStatus() {
    const GameManager* game = GameManager::Instance();
    const GameRules* rules = game ? game->GetGameRules() : nullptr;
    if (!rules) return;
    TurnStatusLine::Facts facts;
    facts.state = game->GetCurrentState();
    facts.mode = game->GetGameMode();
    facts.toAct = rules->GetCurrentPlayer();
    facts.computer = game->GetAIPlayer();
    // With no first player fixed in advance, the line names Black as the opener.
    facts.firstPlayer = game->GetPredefinedFirstPlayer().value_or(Player::Black);
    // True only while the board is empty in the placing phase; the first stone removes the "（先手）"
    // suffix.
    facts.firstTurn = facts.state == GameState::PlacingPieces &&
                      rules->GetBlackPiecesCount() + rules->GetWhitePiecesCount() == 0;
    // shownTurnFacts starts empty, so the first call that finds rules writes the line even if the
    // facts equal their defaults.
    if (shownTurnFacts && *shownTurnFacts == facts) return;
    shownTurnFacts = facts;
    TurnStatusLine::Describe(facts, display.turnStatus);
    if (turnStatusText) turnStatusText->text = display.turnStatus;
}

// The stored casual setting counts only in the two local modes. In a network match the answer is
// false even with the setting on.
bool UIManager::IsCasualModeActiveForCurrentMode() const {
    const GameSettings* settings = GameSettings::Instance();
    const GameMode mode = settings->GetGameMode();
    return (mode == GameMode::LocalVsAI || mode == GameMode::LocalVsLocal) &&
           settings->GetCasualMode();
}

void UIManager::UpdateCasualModeUI() {
    const bool active = IsCasualModeActiveForCurrentMode();
    if (casualModeToggle) {
        // The flag is saved and put back rather than simply cleared: if a caller is already
        // applying settings, it must remain set after this call. While it is set, listeners on the
        // toggle can tell this change from a tap.
        const bool wasApplying = isApplyingSettings;
        isApplyingSettings = true;
        casualModeToggle->SetIsOn(GameSettings::Instance()->GetCasualMode());
        isApplyingSettings = wasApplying;
    }
    // The tag and the menu icons follow the effective state, whereas the toggle above shows the
    // stored setting. With casual on in network mode, the toggle is on and these marks are hidden.
    SetPanelActive(casualModeTag, active);
    if (casualModeTagText) casualModeTagText->text = "休闲";
    for (engine::SceneObject* icon :
         {mainMenuCasualIcon1, mainMenuCasualIcon2, mainMenuCasualIcon3}) {
        SetPanelActive(icon, active);
    }
}

}  // namespace game
