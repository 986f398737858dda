#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Sequence.h"
#include "ui/TurnStatusLine.h"

namespace engine {
class SceneObject;
struct Sprite;
namespace ui {
class Button;
class Dropdown;
class Image;
class Slider;
class Text;
class Toggle;
class ToggleGroup;
}  // namespace ui
}  // namespace engine

namespace game {

class CoinManager;
class ComingSoonPanel;
class ConfirmDialog;
class GameManager;
class StartupPage;

// The single controller of the app's screens: start-up page, main menu, mode and side choice,
// settings with the policy overlays, the match screen's display, the tutorial overlay, the
// game-over screen and the entry points to the panels around a match. Every widget is supplied
// by the scene; a missing one is skipped.
class UIManager : public engine::Component {
public:
    enum class Screen { None, MainMenu, Game, GameOver, Startup, Settings };

    // What the match screen and the game-over screen show, kept also without widgets.
    struct MatchDisplay {
        std::string gameMessage;
        int blackCount = 0;
        int whiteCount = 0;
        std::string pieceCountText;
        float totalGameTime = 0;
        std::string totalGameTimeText;
        int totalGameTimeTextSeconds = -1;  // the whole seconds the text shows
        float blackCountdownFill = 0;
        float whiteCountdownFill = 0;
        Player glowingSide = Player::None;
        Player gameOverWinner = Player::None;
        float gameOverTime = 0;
        int gameOverBlackRewards = 0;
        int gameOverWhiteRewards = 0;
        std::string turnStatus;
    };

    // One side's card on the match screen.
    struct PlayerCard {
        engine::SceneObject* infoPanel = nullptr;
        engine::ui::Image* avatarImage = nullptr;
        engine::ui::Text* nameText = nullptr;
        engine::ui::Text* titleText = nullptr;
        engine::ui::Text* winRateText = nullptr;
        engine::ui::Image* avatarRing = nullptr;
        engine::ui::Image* turnBadge = nullptr;
        engine::ui::Image* turnGlow = nullptr;
    };

    struct TitleIconMapping {
        std::string titleName;
        const engine::Sprite* icon = nullptr;
    };

    static UIManager* Instance() { return instance; }

    // The profile refreshes this long after the main menu shows under it.
    static constexpr float PROFILE_REFRESH_DELAY = 0.1f;

    // Screens.
    engine::SceneObject* startupPageRoot = nullptr;
    StartupPage* startupPage = nullptr;
    engine::SceneObject* mainMenuPanel = nullptr;
    engine::SceneObject* gamePanel = nullptr;
    engine::SceneObject* settingsPanel = nullptr;
    engine::SceneObject* gameOverPanel = nullptr;
    engine::SceneObject* playerSideSelectionPanel = nullptr;
    engine::SceneObject* signInPanel = nullptr;
    engine::SceneObject* storePanel = nullptr;
    engine::SceneObject* playerProfilePanel = nullptr;
    engine::SceneObject* chatPanel = nullptr;
    engine::SceneObject* privacyPolicyPanel = nullptr;
    engine::SceneObject* userAgreementPanel = nullptr;
    // Stands in for the sign-in, store, profile and chat panels until they exist.
    ComingSoonPanel* comingSoonPanel = nullptr;
    // Asks before resigning and before leaving the game.
    ConfirmDialog* confirmDialog = nullptr;

    // Main menu, side selection and policy overlays.
    engine::ui::Button* aiModeButton = nullptr;
    engine::ui::Button* localModeButton = nullptr;
    engine::ui::Button* wifiBattleButton = nullptr;
    engine::ui::Button* settingsButton = nullptr;
    engine::ui::Button* exitButton = nullptr;
    engine::ui::Button* tutorialButton = nullptr;
    engine::ui::Button* signInButton = nullptr;
    engine::ui::Button* storeButton = nullptr;
    engine::ui::Button* profileButton = nullptr;
    // The main player's avatar on the profile chip.
    engine::ui::Image* profileAvatarImage = nullptr;
    engine::ui::Button* selectBlackButton = nullptr;
    engine::ui::Button* selectWhiteButton = nullptr;
    // The way out of the side choice: 取消, and a tap beside the panel.
    engine::ui::Button* cancelSideSelectionButton = nullptr;
    engine::ui::Button* sideSelectionVeilButton = nullptr;
    engine::ui::Button* privacyPolicyButton = nullptr;
    engine::ui::Button* userAgreementButton = nullptr;
    engine::ui::Button* privacyPolicyCloseButton = nullptr;
    engine::ui::Button* userAgreementCloseButton = nullptr;

    // Settings.
    engine::ui::ToggleGroup* boardSizeToggleGroup = nullptr;
    engine::ui::Toggle* size6x6Toggle = nullptr;
    engine::ui::Toggle* size9x9Toggle = nullptr;  // selects Size8x8
    engine::ui::Slider* bgmSlider = nullptr;
    engine::ui::Slider* sfxSlider = nullptr;
    engine::ui::Dropdown* aiDifficultyDropdown = nullptr;  // index = AIDifficulty value
    engine::ui::Toggle* casualModeToggle = nullptr;
    engine::ui::Button* settingsCloseButton = nullptr;

    // Match screen.
    engine::ui::Text* gameModeText = nullptr;
    engine::ui::Text* totalGameTimeText = nullptr;
    engine::ui::Text* gameMessageText = nullptr;
    engine::ui::Text* pieceCountText = nullptr;
    // The standing phase and turn line beside the board (our own, apart from the messages).
    engine::ui::Text* turnStatusText = nullptr;
    engine::ui::Button* ingameStartButton = nullptr;
    engine::ui::Button* resignButton = nullptr;
    engine::ui::Button* backButton = nullptr;
    engine::ui::Button* messageButton = nullptr;
    engine::ui::Button* emojiButton = nullptr;
    engine::SceneObject* casualModeTag = nullptr;
    engine::ui::Text* casualModeTagText = nullptr;
    engine::SceneObject* mainMenuCasualIcon1 = nullptr;
    engine::SceneObject* mainMenuCasualIcon2 = nullptr;
    engine::SceneObject* mainMenuCasualIcon3 = nullptr;
    PlayerCard blackPlayerCard;
    PlayerCard whitePlayerCard;

    // Game-over screen.
    engine::ui::Image* resultImage = nullptr;
    const engine::Sprite* victorySprite = nullptr;
    const engine::Sprite* defeatSprite = nullptr;
    engine::ui::Text* winnerText = nullptr;
    engine::ui::Text* subtitleText = nullptr;
    engine::SceneObject* titleNormalContainer = nullptr;
    engine::ui::Text* playerTitleText = nullptr;
    engine::ui::Image* playerTitleIcon = nullptr;
    engine::ui::Slider* titleProgressSlider = nullptr;
    engine::ui::Text* titleProgressText = nullptr;
    std::vector<TitleIconMapping> titleIconMappings;
    const engine::Sprite* defaultTitleIcon = nullptr;
    engine::ui::Text* matchWinnerText = nullptr;
    engine::ui::Text* gameTimeText = nullptr;
    engine::ui::Text* totalWinsLabelText = nullptr;
    engine::ui::Text* totalWinsValueText = nullptr;
    engine::ui::Text* totalLossesLabelText = nullptr;
    engine::ui::Text* totalLossesValueText = nullptr;
    engine::ui::Text* winRateLabelText = nullptr;
    engine::ui::Text* winRateValueText = nullptr;
    engine::ui::Text* bestStreakLabelText = nullptr;
    engine::ui::Text* bestStreakValueText = nullptr;
    engine::ui::Button* mainMenuButton = nullptr;
    engine::ui::Button* playAgainButton = nullptr;
    engine::SceneObject* coinRewardContainer = nullptr;
    engine::ui::Image* coinRewardIcon = nullptr;
    engine::ui::Text* coinRewardText = nullptr;
    engine::ui::Text* titleScoreDeltaText = nullptr;

    const std::vector<std::string> victorySubtitles{"妙手连连，稳操胜券", "攻守有度，步步为营",
                                                    "兵行险着，所向披靡", "棋逢对手，更显锋芒",
                                                    "沉着应对，终获胜局"};
    const std::vector<std::string> defeatSubtitles{
        "胜败乃兵家常事，请再接再厉", "失之毫厘，差之千里，再战可期", "棋局未完，来日方长",
        "百炼成钢，不屈不挠", "山重水复疑无路，柳暗花明又一村"};

    engine::Event<BoardSize, GameMode> OnGameStarted;

    // Display operations called by the match.
    void ShowGameMessage(const std::string& text);
    void ClearGameMessage();
    void UpdatePieceCount(int blackCount, int whiteCount);
    void UpdateTotalTime(float seconds);
    void SetPlayerCountdownFill(Player player, float fill);
    void UpdateTurnInfo(Player player) { ShowPlayerTurnIndicator(player, true); }
    void ShowPlayerTurnIndicator(Player player, bool show);
    void UpdatePlayerInfo(Player player, const std::string& name, const engine::Sprite* avatar,
                          const std::string& title, float winRate);
    void ResetAllAvatarRings();
    void UpdateCoinsUI() {}

    // Game over.
    void UpdateGameOverStats(Player winner, float gameTime, int blackRewards, int whiteRewards,
                             int blackRemoved, int whiteRemoved, float winRate);
    void ShowGameOver(Player winner, float gameTime);
    void UpdateCoinRewardDisplay(bool isPlayerVictory, Player winner, int blackRewards,
                                 int whiteRewards);

    // Screens.
    void ShowStartupPage();
    void ShowMainMenu();
    void ShowGamePanel();
    // The match screen for a continued match, which keeps its own mode.
    void ShowResumedMatch(GameMode mode);
    void ShowSettings();
    void CloseSettings();
    void ShowPlayerProfile();
    void ShowSignIn();
    void ShowStore();
    void ShowTutorial();
    void CloseTutorial();
    void SetupTutorialButtons(engine::SceneObject* container);
    void ExitToMenu();
    void ExitGame();
    void RestartGame();
    void StartGame();
    void SaveSettings();
    void SetPanelActive(engine::SceneObject* panel, bool active);
    void SetPanelActiveDirectly(engine::SceneObject* panel, bool active,
                                const std::string& panelName);
    void UpdateCasualModeUI();
    bool IsCasualModeActiveForCurrentMode() const;

    // Main menu and match-screen handlers (also reachable from scene controls).
    void OnAIModeSelected();
    void OnLocalModeSelected();
    void OnWifiBattleSelected();
    void OnPlayerSideSelected(Player side);
    void CancelSideSelection();
    // Escape, as desktop users expect: closes the open overlay or dialog; on the match screen
    // it does what 返回 does while 返回 is shown, else asks to resign; on the main menu it asks
    // to leave the game.
    void HandleEscape();
    bool IsTutorialOpen() const;
    void OnGameStartButtonClick();
    void HandleGameStateChanged(GameState state);

    // Whether the match screen is up (panels laid over it return to it).
    bool IsGamePanelShown() const;
    bool IsApplyingSettings() const { return isApplyingSettings; }
    bool IsTurnGlowRunning(Player player) const;

    const MatchDisplay& Display() const { return display; }
    Screen ActiveScreen() const { return activeScreen; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The match is between its start and its end.
    static bool MatchRunning();
    void RefreshTurnStatus();
    void InitializeUI();
    void BindMainMenuButtons();
    void BindButtonWithClick(engine::ui::Button* button, std::function<void()> callback);
    void InstallSettingsListeners();
    void RemoveSettingsListeners();
    void LoadCurrentSettings();
    void ApplyAudioSettings();
    void ShowOnly(engine::SceneObject* screen, Screen which);
    void ShowPlayerSideSelection();
    void ShowComingSoon(const std::string& featureName);
    // The chat panel's social panel on its phrases page or its emoji page.
    void OpenChat(bool phrases);
    void RefreshProfileChip();
    engine::Sequence RefreshProfileAfterDelay();
    // Runs `action` once the player confirmed the question (at once without a dialog).
    void Confirm(const std::string& question, std::function<void()> action);
    void AskToResign();
    void AskToExit();
    void SubscribeToMatch();
    void SubscribeToWallet();
    void ShowModeText(GameMode mode);
    void PlayClickUnlessApplying() const;
    static void PlayClick();

    PlayerCard& CardOf(Player player) {
        return player == Player::Black ? blackPlayerCard : whitePlayerCard;
    }
    void StartTurnGlow(Player side);
    void StopTurnGlow(Player side);
    engine::Sequence TurnGlowPulse(Player side);

    // Game over.
    bool IsVictoryForStats(Player winner) const;
    bool IsVictoryForScreen(Player winner) const;
    void ShowResultImage(bool victory);
    void ShowGameTime(float gameTime);
    void FillTitleRows();
    void FillStatisticsRows();

    MatchDisplay display;
    Screen activeScreen = Screen::None;
    bool isApplyingSettings = false;
    bool isDuplicate = false;
    engine::SequenceHandle blackGlowSequence;
    engine::SequenceHandle whiteGlowSequence;
    GameManager* subscribedGame = nullptr;
    engine::EventToken gameStateToken = 0;
    CoinManager* subscribedWallet = nullptr;
    engine::EventToken balanceToken = 0;
    engine::EventToken startupEnterToken = 0;
    std::vector<std::function<void()>> settingsListenerRemovers;
    // What the turn line shows now; it is rewritten only when these change.
    std::optional<TurnStatusLine::Facts> shownTurnFacts;

    static UIManager* instance;
};

}  // namespace game
