/*
 * Drives the user interface by tapping named widgets in a test scene, and compares the screens,
 * texts and sounds with the state of the match and the settings. Tests on the UIManagerTest
 * fixture begin at the main menu, with the startup page already passed; the startup page has its
 * own test. Tests on a bare TestWorld check what UIManager and SimpleTutorialController do when
 * widgets or other managers are absent. Time moves only through Advance and Step, so delays and
 * animations are sampled at chosen moments.
 */
#include <gtest/gtest.h>

#include "engine/Application.h"

#include <string>

#include "SceneHarness.h"
#include "board/BoardManager.h"
#include "core/GameRules.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "match/GameManager.h"
#include "progress/GameSettings.h"
#include "ui/AudioManager.h"
#include "ui/SimpleTutorialController.h"
#include "ui/UIManager.h"

using namespace game;

namespace {

constexpr const char* kClick = "sfx_button_click";

// Each test gets a fresh harness, so settings, match state and open panels do not carry over from
// one test to the next.
class UIManagerTest : public ::testing::Test {
protected:
    // The harness member is declared further down but is already built when this body runs.
    UIManagerTest() { h.PassStartupPage(); }

    UIManager& Ui() { return h.Ui(); }
    GameManager& Game() { return h.Game(); }
    GameSettings& Settings() { return h.Settings(); }
    // Asks the rules object, not the screen, whose move it is.
    Player Current() { return Game().GetGameRules()->GetCurrentPlayer(); }
    engine::ui::Toggle* Toggle(const char* name) {
        return h.Find(name)->GetComponent<engine::ui::Toggle>();
    }

    SceneHarness h;
};

}  // namespace

// Uses its own harness, because the fixture would already have passed this page.
TEST(StartupPage, GivesWayToTheMainMenuAfterTwoSeconds) {
    SceneHarness h;
    EXPECT_EQ(h.Ui().ActiveScreen(), UIManager::Screen::Startup);
    EXPECT_EQ(h.TextOf("StartupPage/Content/Subtitle"), "欢迎来到游戏");
    h.Advance(1.9);
    EXPECT_TRUE(h.Shown("StartupPage"));
    EXPECT_FALSE(h.Shown("MainMenuPanel"));
    // 1.9 and 0.2 seconds make 2.1, so the change must fall between the two samples, just around
    // the two-second mark.
    h.Advance(0.2);
    EXPECT_FALSE(h.Shown("StartupPage"));
    EXPECT_TRUE(h.Shown("MainMenuPanel"));
    EXPECT_EQ(h.Ui().ActiveScreen(), UIManager::Screen::MainMenu);
    for (const char* hidden : {"GamePanel", "SettingsPanel", "GameOverPanel"}) {
        EXPECT_FALSE(h.Shown(hidden)) << hidden;
    }
}

// The computer holds the white card in both rows, and the button only settles who opens:
// selectBlackButton lets White, the computer, begin, and selectWhiteButton lets Black, the human,
// begin.
TEST_F(UIManagerTest, TheSideChoiceDecidesWhoMovesFirstAgainstTheComputer) {
    const struct {
        const char* button;
        Player first;
    } cases[] = {{"selectBlackButton", Player::White}, {"selectWhiteButton", Player::Black}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(h.Tap("aiModeButton"));
        EXPECT_EQ(Settings().GetGameMode(), GameMode::LocalVsAI);
        EXPECT_TRUE(h.Shown("GamePanel"));
        EXPECT_TRUE(h.Shown("PlayerSideSelectionPanel"));
        EXPECT_FALSE(h.Tap("ingameStartButton"));  // the choice lies over the start button
        ASSERT_TRUE(h.Tap(c.button));
        EXPECT_FALSE(h.Shown("PlayerSideSelectionPanel"));
        EXPECT_EQ(h.TextOf("gameModeText"), "对战AI");
        EXPECT_EQ(h.TextOf("WhitePlayerCard/NameText"), "AI");

        ASSERT_TRUE(h.Tap("ingameStartButton"));
        EXPECT_EQ(Game().GetCurrentState(), GameState::PlacingPieces);
        EXPECT_EQ(Current(), c.first);
        // The computer's sequence must already be running right after the start when White opens,
        // and must not run when the human does.
        EXPECT_EQ(Game().IsAITurnSequenceRunning(), c.first == Player::White);
        EXPECT_FALSE(h.Shown("ingameStartButton"));
        EXPECT_FALSE(h.Shown("backButton"));
        EXPECT_TRUE(h.Shown("resignButton"));
        // Called directly, so no question is asked. The next row needs the main menu in view and a
        // match that has not started.
        Ui().ExitToMenu();
        EXPECT_TRUE(h.Shown("MainMenuPanel"));
        EXPECT_EQ(Game().GetCurrentState(), GameState::WaitingToStart);
    }
}

TEST_F(UIManagerTest, LocalModeSkipsTheSideChoiceAndDrawsTheFirstPlayer) {
    // Seeds whose first draw falls on either side of one half.
    std::uint64_t seeds[2] = {0, 0};
    // Tries seeds 1, 2, 3 and so on until both slots are filled. Zero marks an empty slot, so it
    // cannot serve as a seed here. A later seed may replace one already found, which does no harm,
    // as it falls on the same side.
    for (std::uint64_t seed = 1; !seeds[0] || !seeds[1]; ++seed) {
        engine::Random::Seed(seed);
        // A draw above 0.5 goes to slot 0, which must make Black begin; 0.5 itself and anything
        // below go to slot 1, for White.
        seeds[engine::Random::Value() > 0.5f ? 0 : 1] = seed;
    }
    for (int i = 0; i < 2; ++i) {
        // Seeded just before the taps, since the draw for the first player must be the first one
        // taken from this seed. Anything else drawing in between would shift the result.
        engine::Random::Seed(seeds[i]);
        ASSERT_TRUE(h.Tap("localModeButton"));
        EXPECT_EQ(Settings().GetGameMode(), GameMode::LocalVsLocal);
        EXPECT_TRUE(h.Shown("GamePanel"));
        EXPECT_FALSE(h.Shown("PlayerSideSelectionPanel"));
        EXPECT_EQ(h.TextOf("gameModeText"), "本地对战");
        EXPECT_EQ(h.TextOf("WhitePlayerCard/NameText"), "玩家2");
        ASSERT_TRUE(h.Tap("ingameStartButton"));
        EXPECT_EQ(Current(), i == 0 ? Player::Black : Player::White);
        EXPECT_FALSE(Game().IsAITurnSequenceRunning());
        // The back button is hidden during a match, so the round is ended by resigning. The result
        // screen with its menu button needs a moment to appear.
        ASSERT_TRUE(h.Tap("resignButton"));
        ASSERT_TRUE(h.Tap("confirmButton"));
        h.Advance(1);
        ASSERT_TRUE(h.Tap("mainMenuButton"));
    }
}

TEST_F(UIManagerTest, OpeningSettingsLoadsTheWidgetsSilently) {
    Settings().SetBoardSize(static_cast<BoardSize>(5));  // neither toggle stands for it
    Settings().SetCasualMode(true);
    Settings().SetAIDifficulty(AIDifficulty::Hard);
    Settings().SetBGMVolume(0.25f);
    // Leaves only the sounds made by opening the panel to be counted.
    h.ClearSounds();
    ASSERT_TRUE(h.Tap("settingsButton"));
    EXPECT_EQ(h.CountSound(kClick), 1);  // the button's own click, none from the widgets
    EXPECT_TRUE(h.Shown("SettingsPanel"));
    EXPECT_FALSE(h.Shown("MainMenuPanel"));
    // A size that no toggle stands for falls back to 6x6, and the correction reaches the settings
    // and the stored preference too.
    EXPECT_TRUE(Toggle("size6x6Toggle")->IsOn());
    EXPECT_FALSE(Toggle("size9x9Toggle")->IsOn());
    EXPECT_EQ(Settings().GetBoardSize(), BoardSize::Size6x6);
    // Size6x6 is stored as 0; the default of -1 would give away a key that was never written.
    EXPECT_EQ(engine::Prefs::GetInt("BoardSize", -1), 0);
    EXPECT_TRUE(Toggle("casualModeToggle")->IsOn());
    // Entry 1 of the dropdown stands for Hard.
    EXPECT_EQ(h.Find("aiDifficultyDropdown")->GetComponent<engine::ui::Dropdown>()->Value(), 1);
    EXPECT_FLOAT_EQ(h.Find("bgmSlider")->GetComponent<engine::ui::Slider>()->Value(), 0.25f);
    // The flag must be down again once the widgets have been filled.
    EXPECT_FALSE(Ui().IsApplyingSettings());
}

// Changes made on the panel reach the settings at once, while the match takes over the board size
// and the difficulty by the time the panel is closed.
TEST_F(UIManagerTest, SettingsWidgetsStoreWhatThePlayerChooses) {
    ASSERT_TRUE(h.Tap("settingsButton"));
    h.ClearSounds();
    ASSERT_TRUE(h.Tap("size6x6Toggle"));
    EXPECT_EQ(Settings().GetBoardSize(), BoardSize::Size6x6);
    EXPECT_FALSE(Toggle("size9x9Toggle")->IsOn());
    ASSERT_TRUE(h.Tap("casualModeToggle"));
    EXPECT_TRUE(Settings().GetCasualMode());
    EXPECT_EQ(engine::Prefs::GetInt("CasualMode", 0), 1);
    EXPECT_EQ(Game().GetTurnDuration(), 120);  // timing refreshed at once
    // One click for each of the two taps; the 9x9 toggle going off by itself adds none.
    EXPECT_EQ(h.CountSound(kClick), 2);

    // Half-way along the music slider.
    h.Find("bgmSlider")->GetComponent<engine::ui::Slider>()->SetValue(0.5f);
    // The slider has two receivers: the stored setting and the audio manager must both follow it.
    EXPECT_FLOAT_EQ(Settings().GetBGMVolume(), 0.5f);
    EXPECT_FLOAT_EQ(AudioManager::Instance()->GetOriginalBgmVolume(), 0.5f);
    h.Find("aiDifficultyDropdown")->GetComponent<engine::ui::Dropdown>()->SetValue(1);
    EXPECT_EQ(Settings().GetAIDifficulty(), AIDifficulty::Hard);

    ASSERT_TRUE(h.Tap("privacyPolicyButton"));
    EXPECT_TRUE(h.Shown("PrivacyPolicyPanel"));
    ASSERT_TRUE(h.Tap("privacyPolicyCloseButton"));
    EXPECT_FALSE(h.Shown("PrivacyPolicyPanel"));
    ASSERT_TRUE(h.Tap("userAgreementButton"));
    EXPECT_TRUE(h.Shown("UserAgreementPanel"));

    // Leaving saves and rebuilds the match objects for the new size.
    Ui().CloseSettings();
    // The agreement panel was still open when the settings were closed, and the menu must come
    // back all the same.
    EXPECT_TRUE(h.Shown("MainMenuPanel"));
    EXPECT_EQ(Game().GetBoardSize(), BoardSize::Size6x6);
    EXPECT_EQ(h.Board().GetCurrentBoardDimension(), 6);
    EXPECT_EQ(Game().GetAIDifficulty(), AIDifficulty::Hard);
    EXPECT_TRUE(h.Shown("mainMenuCasualIcon1"));
}

// The marks need both the casual setting and a mode that can be played: the network row has the
// setting on and still shows none.
TEST_F(UIManagerTest, CasualMarksShowOnlyInThePlayableModes) {
    const struct {
        GameMode mode;
        bool casual;
        bool shown;
    } cases[] = {{GameMode::LocalVsAI, true, true},
                 {GameMode::LocalVsLocal, true, true},
                 {GameMode::NetworkMatch, true, false},
                 {GameMode::LocalVsAI, false, false}};
    for (const auto& c : cases) {
        // The settings are changed behind the interface's back, so the redraw has to be asked for
        // below.
        Settings().SetGameMode(c.mode);
        Settings().SetCasualMode(c.casual);
        Ui().UpdateCasualModeUI();
        EXPECT_EQ(Ui().IsCasualModeActiveForCurrentMode(), c.shown);
        for (const char* mark : {"casualModeTag", "mainMenuCasualIcon1", "mainMenuCasualIcon2",
                                 "mainMenuCasualIcon3"}) {
            // ActiveSelf reads the mark's own switch, so the check holds whichever screen is in
            // view.
            EXPECT_EQ(h.Find(mark)->ActiveSelf(), c.shown) << mark << " " << ToString(c.mode);
        }
        // The toggle follows the setting alone: in the network row it is on although the marks are
        // hidden.
        EXPECT_EQ(Toggle("casualModeToggle")->IsOn(), c.casual);
    }
    EXPECT_EQ(h.TextOf("casualModeTagText"), "休闲");
}

TEST_F(UIManagerTest, MatchLinesShowCountsClockAndRings) {
    Ui().UpdatePieceCount(3, 0);
    EXPECT_EQ(h.TextOf("pieceCountText"), "黑棋: 3枚 | 白棋: 0枚");
    // 125 seconds are 2 minutes and 5 seconds.
    Ui().UpdateTotalTime(125);
    EXPECT_EQ(h.TextOf("totalGameTimeText"), "02分05秒");
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds. The line has no place for hours, so the
    // minutes start again at 0 after 59 and the text equals the one for 125.
    Ui().UpdateTotalTime(3725);
    EXPECT_EQ(h.TextOf("totalGameTimeText"), "02分05秒");
    Ui().ShowGameMessage("黑方放置棋子");
    EXPECT_EQ(h.TextOf("gameMessageText"), "黑方放置棋子");
    Ui().ClearGameMessage();
    EXPECT_EQ(h.TextOf("gameMessageText"), "");

    // The fill is held between 0 and 1: 1.5 becomes 1 and -1 becomes 0.
    Ui().SetPlayerCountdownFill(Player::Black, 1.5f);
    Ui().SetPlayerCountdownFill(Player::White, -1);
    EXPECT_FLOAT_EQ(Ui().blackPlayerCard.avatarRing->fillAmount, 1);
    EXPECT_FLOAT_EQ(Ui().whitePlayerCard.avatarRing->fillAmount, 0);
    // The ring must not take taps meant for what lies under it.
    EXPECT_FALSE(Ui().blackPlayerCard.avatarRing->raycastTarget);
    Ui().ResetAllAvatarRings();
    EXPECT_FLOAT_EQ(Ui().blackPlayerCard.avatarRing->fillAmount, 0);

    Ui().UpdatePlayerInfo(Player::White, "棋友", nullptr, "棋师", 0.456f);
    EXPECT_EQ(h.TextOf("WhitePlayerCard/NameText"), "棋友");
    // The rate is a fraction: 0.456 is 45.6 percent, rounded to 46.
    EXPECT_EQ(h.TextOf("WhitePlayerCard/WinRateText"), "胜率: 46%");
    EXPECT_NE(Ui().whitePlayerCard.avatarImage->sprite, nullptr);  // no picture: the old one stays
    EXPECT_EQ(Ui().whitePlayerCard.titleText->color, (engine::Color{0, 0.478f, 1, 1}));
}

// Samples one pulse at the middle of its growing and of its shrinking phase, each 0.8 seconds
// long, then hands the turn over and checks that only the other side glows.
TEST_F(UIManagerTest, TheGlowPulsesOnTheSideToActAndStopsOnTheOther) {
    const UIManager::PlayerCard& black = Ui().blackPlayerCard;
    const UIManager::PlayerCard& white = Ui().whitePlayerCard;
    auto scale = [](engine::ui::Image* image) {
        return image->GetSceneObject()->Transform()->localScale.x;
    };
    // Turn rings run only during a match.
    ASSERT_TRUE(h.Tap("localModeButton"));
    ASSERT_TRUE(h.Tap("ingameStartButton"));
    // The first player is drawn at random, so the black side is asked for by name.
    Ui().ShowPlayerTurnIndicator(Player::Black, true);
    EXPECT_TRUE(black.turnGlow->GetSceneObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(black.turnGlow->color.a, 0.2f);
    h.Advance(0.4, 0.05f);  // half of the growing phase
    // The values fit an even run from scale 1 to 1.1 and from alpha 0.2 to 1: halfway gives 1.05
    // and 0.6. A step of 0.05 seconds then moves alpha by 0.05, more than the tolerance of 0.03,
    // so a pulse one step early or late fails.
    EXPECT_NEAR(scale(black.turnGlow), 1.05f, 0.01f);
    EXPECT_NEAR(scale(black.turnBadge), 1.05f, 0.01f);
    EXPECT_NEAR(black.turnGlow->color.a, 0.6f, 0.03f);
    h.Advance(0.8, 0.05f);  // half of the shrinking phase
    EXPECT_NEAR(scale(black.turnGlow), 1.05f, 0.01f);
    // 0.65 lies halfway between 1 and 0.3, so the shrinking phase ends a little brighter than the
    // 0.2 at which the pulse began.
    EXPECT_NEAR(black.turnGlow->color.a, 0.65f, 0.03f);

    Ui().UpdateTurnInfo(Player::White);
    EXPECT_FALSE(Ui().IsTurnGlowRunning(Player::Black));
    EXPECT_FALSE(black.turnGlow->GetSceneObject()->ActiveSelf());
    // Stopping must also put the badge back to its normal size, not leave it at the scale the
    // pulse had reached.
    EXPECT_FLOAT_EQ(scale(black.turnBadge), 1);
    EXPECT_TRUE(Ui().IsTurnGlowRunning(Player::White));
    EXPECT_TRUE(black.turnBadge->GetSceneObject()->ActiveSelf());  // badges always stay

    // Asking again does not restart a running pulse; hiding the other side's leaves it alone.
    h.Advance(0.4, 0.05f);
    Ui().ShowPlayerTurnIndicator(Player::White, true);
    // The pulse is 0.4 seconds old, hence 0.6 again; a restarted one would be back at 0.2.
    EXPECT_NEAR(white.turnGlow->color.a, 0.6f, 0.03f);
    Ui().ShowPlayerTurnIndicator(Player::Black, false);
    EXPECT_TRUE(Ui().IsTurnGlowRunning(Player::White));
    Ui().ShowPlayerTurnIndicator(Player::White, false);
    EXPECT_FALSE(Ui().IsTurnGlowRunning(Player::White));
    EXPECT_FALSE(white.turnGlow->GetSceneObject()->ActiveSelf());
}

// The simple and the detailed page take turns: showing one hides the other, and closing the
// container leads back to the main menu.
TEST_F(UIManagerTest, TheTutorialOpensOnTheSimplePageAndSwitchesPages) {
    ASSERT_TRUE(h.Tap("tutorialButton"));
    EXPECT_TRUE(h.Shown("Panel_TutorialContainer"));
    EXPECT_FALSE(h.Shown("MainMenuPanel"));
    EXPECT_TRUE(h.Shown("Panel_SimpleTutorial"));
    EXPECT_FALSE(h.Shown("Panel_DetailedTutorial"));
    ASSERT_TRUE(h.Tap("Btn_ShowDetailed"));
    EXPECT_FALSE(h.Shown("Panel_SimpleTutorial"));
    EXPECT_TRUE(h.Shown("Panel_DetailedTutorial"));
    ASSERT_TRUE(h.Tap("Btn_ShowSimple"));
    EXPECT_TRUE(h.Shown("Panel_SimpleTutorial"));
    ASSERT_TRUE(h.Tap("Btn_CloseTutorial"));
    EXPECT_FALSE(h.Shown("Panel_TutorialContainer"));
    EXPECT_TRUE(h.Shown("MainMenuPanel"));

    // Without the container: an error and the root objects in the log.
    h.World().World().DestroyImmediate(h.Find("Panel_TutorialContainer"));
    // Cleared so that only lines written by the call below can satisfy the checks.
    h.World().Log().Clear();
    Ui().ShowTutorial();
    EXPECT_TRUE(h.World().Log().Contains(engine::LogLevel::Error, "【教程】无法找到教程面板！"));
    // GameManager is one of the scene's root objects, so its name in the log shows that the list
    // was written.
    EXPECT_TRUE(h.World().Log().Contains("GameManager"));
}

// Each row begins at the main menu, so the panel's back button must lead there before the next row
// can tap its own button.
TEST_F(UIManagerTest, PanelsStillToComeOpenTheComingSoonPanel) {
    const struct {
        const char* button;
        const char* feature;
    } cases[] = {{"storeButton", "商城"}};
    // The message names the feature, so a new row needs the name shown to the player as well as
    // the button.
    for (const auto& c : cases) {
        ASSERT_TRUE(h.Tap(c.button));
        EXPECT_TRUE(h.Shown("ComingSoonPanel"));
        EXPECT_EQ(h.TextOf("ComingSoonPanel/Content/Panel/TitleText"), "敬请期待");
        EXPECT_EQ(h.TextOf("ComingSoonPanel/Content/Panel/MessageText"),
                  std::string("「") + c.feature + "」功能正在开发中\n即将上线，敬请期待！");
        ASSERT_TRUE(h.Tap("comingSoonBackButton"));
        EXPECT_FALSE(h.Shown("ComingSoonPanel"));
        EXPECT_TRUE(h.Shown("MainMenuPanel"));
    }
}

// What cannot be undone is asked first; the match stands still while the question is open.
TEST_F(UIManagerTest, ResigningAndLeavingTheGameAskFirst) {
    ASSERT_TRUE(h.Tap("aiModeButton"));
    ASSERT_TRUE(h.Tap("selectBlackButton"));  // the computer moves first
    ASSERT_TRUE(h.Tap("ingameStartButton"));
    ASSERT_TRUE(h.Tap("resignButton"));
    EXPECT_TRUE(h.Shown("ConfirmDialog"));
    EXPECT_EQ(h.TextOf("confirmMessageText"), "确定认输吗？");
    // Read while the question is already open, so any later difference is time that passed behind
    // the dialog.
    const float clock = Game().GetTotalGameTime();
    // Three seconds are ample for the computer to move: after the question is cancelled, 1.1
    // seconds are enough for its first piece.
    h.Advance(3);
    EXPECT_FLOAT_EQ(Game().GetTotalGameTime(), clock);
    EXPECT_EQ(Game().GetGameRules()->GetWhitePiecesCount(), 0);  // the computer waits too
    EXPECT_FALSE(h.TapCell(0, 0));                               // the board is covered
    ASSERT_TRUE(h.Tap("cancelButton"));
    EXPECT_FALSE(h.Shown("ConfirmDialog"));
    EXPECT_EQ(Game().GetCurrentState(), GameState::PlacingPieces);
    // Cancelling resumes the match where it stood: the clock runs on and the computer makes the
    // move it was held back from.
    h.Advance(1.1);
    EXPECT_GT(Game().GetTotalGameTime(), clock);
    EXPECT_EQ(Game().GetGameRules()->GetWhitePiecesCount(), 1);
    ASSERT_TRUE(h.Tap("resignButton"));
    ASSERT_TRUE(h.Tap("confirmButton"));
    // The match ends at once on confirming; the result text is read a second later.
    EXPECT_EQ(Game().GetCurrentState(), GameState::GameOver);
    h.Advance(1);
    // Whoever resigns loses, so the human player gets the text for a defeat.
    EXPECT_EQ(h.TextOf("winnerText"), "惜败");

    ASSERT_TRUE(h.Tap("mainMenuButton"));
    ASSERT_TRUE(h.Tap("exitButton"));
    EXPECT_EQ(h.TextOf("confirmMessageText"), "确定退出游戏吗？");
    ASSERT_TRUE(h.Tap("cancelButton"));
    // Cancelling must leave the request unset; only the confirmed exit below sets it.
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    ASSERT_TRUE(h.Tap("exitButton"));
    ASSERT_TRUE(h.Tap("confirmButton"));
    EXPECT_TRUE(engine::Application::IsQuitRequested());
}

// Back is offered before the start, resign while the match runs, and neither once it is over.
TEST_F(UIManagerTest, BackAndResignFollowTheMatchState) {
    ASSERT_TRUE(h.Tap("localModeButton"));
    EXPECT_TRUE(h.Shown("backButton"));
    EXPECT_FALSE(h.Shown("resignButton"));
    ASSERT_TRUE(h.Tap("ingameStartButton"));
    EXPECT_FALSE(h.Shown("backButton"));
    EXPECT_TRUE(h.Shown("resignButton"));
    ASSERT_TRUE(h.Tap("resignButton"));
    ASSERT_TRUE(h.Tap("confirmButton"));
    EXPECT_EQ(Game().GetCurrentState(), GameState::GameOver);
    EXPECT_FALSE(h.Shown("backButton"));
    EXPECT_FALSE(h.Shown("resignButton"));
    // The match is already over here, but the result screen replaces the match screen only after a
    // delay.
    h.Advance(1);
    EXPECT_TRUE(h.Shown("GameOverPanel"));
    EXPECT_FALSE(h.Shown("GamePanel"));

    // Play again: the match screen with a fresh match waiting for its start.
    ASSERT_TRUE(h.Tap("playAgainButton"));
    // Playing again does not start the match by itself: the start button is back and must be
    // tapped.
    EXPECT_TRUE(h.Shown("GamePanel"));
    EXPECT_EQ(Game().GetCurrentState(), GameState::WaitingToStart);
    EXPECT_TRUE(h.Shown("ingameStartButton"));
    EXPECT_TRUE(h.Shown("backButton"));
    // No match is running, so leaving asks no question and goes straight to the menu.
    ASSERT_TRUE(h.Tap("backButton"));
    EXPECT_TRUE(h.Shown("MainMenuPanel"));
}

// The second controller must give way without disturbing the instance, the screen or the button
// wiring of the first.
TEST_F(UIManagerTest, ASecondControllerRemovesItselfAndLeavesTheFirst) {
    engine::SceneObject* extra = h.World().World().CreateObject("SecondUIManager");
    extra->AddComponent<UIManager>();
    // Gives the second controller the step in which it removes its own object.
    h.Step();
    // Looks among inactive objects too, so a second controller that was merely switched off would
    // still be found.
    EXPECT_EQ(h.World().World().FindIncludingInactive("SecondUIManager"), nullptr);
    EXPECT_EQ(UIManager::Instance(), &Ui());
    EXPECT_TRUE(h.Shown("MainMenuPanel"));
    ASSERT_TRUE(h.Tap("aiModeButton"));
    EXPECT_TRUE(h.Shown("PlayerSideSelectionPanel"));
}

// The world holds nothing but the controller, so every widget it would use is unbound. Most calls
// here only have to get through, with a log entry where something essential is absent.
TEST(UIManagerAlone, MissingWidgetsAndManagersAreSkipped) {
    TestWorld world;
    UIManager* ui = world.World().CreateObject("UIManager")->AddComponent<UIManager>();
    // A step of zero length lets the components start without any time passing.
    world.Step(0);
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Warning, "AudioManager"));
    // With no startup page to show, the controller begins at the main menu.
    EXPECT_EQ(ui->ActiveScreen(), UIManager::Screen::MainMenu);

    ui->OnAIModeSelected();
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Warning,
                                     "[UIManager] 先后手选择面板未绑定，直接进入游戏面板"));
    // Without the panel for choosing a side, the computer mode goes straight to the match screen.
    EXPECT_EQ(ui->ActiveScreen(), UIManager::Screen::Game);
    ui->CloseSettings();
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "GameManager"));
    ui->ShowSettings();
    // Where toggles exist, a size that matches neither falls back to 6x6; with none at all there
    // is nothing to read, and the stored size must survive.
    EXPECT_EQ(GameSettings::Instance()->GetBoardSize(), BoardSize::Size8x8);  // no toggles: kept
    ui->UpdateGameOverStats(Player::Black, 10, 1, 0, 0, 0, 0);
    ui->ShowGameOver(Player::Black, 10);
    EXPECT_EQ(ui->ActiveScreen(), UIManager::Screen::GameOver);
    ui->ShowTutorial();
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "【教程】无法找到教程面板！"));
}

// Covers three scenes: a button alone, a button with a UIManager, and no button. Each has its own
// block, so one world is gone before the next is built.
TEST(SimpleTutorialController, OpensTheTutorialOnlyWithoutAController) {
    {
        TestWorld world;
        engine::World& w = world.World();
        auto* button = w.CreateObject("tutorialButton")->AddComponent<engine::ui::Button>();
        engine::SceneObject* container = w.CreateObject("Panel_TutorialContainer");
        // Hidden from the start, so the opener must be able to find an inactive container.
        container->SetActive(false);
        w.CreateObject("Opener")->AddComponent<SimpleTutorialController>();
        world.Step(0);
        button->onClick.Raise();
        EXPECT_TRUE(container->ActiveSelf());
    }
    {
        // With a controller present it leaves the button to the controller.
        TestWorld world;
        auto* button =
            world.World().CreateObject("tutorialButton")->AddComponent<engine::ui::Button>();
        world.World().CreateObject("UIManager")->AddComponent<UIManager>();
        world.World().CreateObject("Opener")->AddComponent<SimpleTutorialController>();
        world.Step(0);
        // This bare scene binds no widgets to the UIManager, so an empty handler list shows that
        // the opener added nothing of its own.
        EXPECT_TRUE(button->onClick.Empty());
    }
    {
        TestWorld world;
        world.World().CreateObject("Opener")->AddComponent<SimpleTutorialController>();
        world.Step(0);
        EXPECT_TRUE(world.Log().Contains(
            engine::LogLevel::Error, "未找到教程按钮！请确保场景中有名为'tutorialButton'的按钮"));
    }
}

// The mode saved depends on the screen in view: LocalVsAI while the local-mode button is out of
// sight, LocalVsLocal when it can be seen.
TEST_F(UIManagerTest, SaveSettingsStoresTheWidgetsAndTheModeOfTheMenuInView) {
    ASSERT_TRUE(h.Tap("settingsButton"));
    ASSERT_TRUE(h.Tap("size6x6Toggle"));
    // Changes the widget without telling the settings, so the value can be stored only if
    // SaveSettings reads the toggle itself.
    Toggle("casualModeToggle")->SetIsOnWithoutNotify(true);
    h.World().Log().Clear();
    Ui().SaveSettings();  // the local-mode button is not in view on the settings screen
    EXPECT_EQ(Settings().GetGameMode(), GameMode::LocalVsAI);
    EXPECT_TRUE(Settings().GetCasualMode());
    EXPECT_TRUE(
        h.World().Log().Contains("[设置UI] 保存设置：棋盘大小=Size6x6, 游戏模式=LocalVsAI"));
    EXPECT_TRUE(h.Shown("MainMenuPanel"));
    // The first save led back to the main menu, where the local-mode button is in view, so the
    // same call now stores the other mode.
    Ui().SaveSettings();
    EXPECT_EQ(Settings().GetGameMode(), GameMode::LocalVsLocal);
}
