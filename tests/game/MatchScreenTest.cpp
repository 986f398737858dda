// The match screen as a player meets it: a fresh screen after every way out of a match, the
// standing phase and turn line, the way out of the side choice, and Escape on every overlay.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "SceneHarness.h"
#include "board/BoardCellView.h"
#include "board/BoardManager.h"
#include "core/GameRules.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "match/GameManager.h"
#include "progress/GameSettings.h"
#include "ui/UIManager.h"

using namespace game;

namespace {

// Each test gets a harness of its own, already past the startup page, so a test body can tap a
// main menu button at once.
class MatchScreenTest : public ::testing::Test {
protected:
    MatchScreenTest() { h.PassStartupPage(); }

    GameManager& Game() { return h.Game(); }
    std::string Status() { return h.TextOf("turnStatusText"); }
    // Press and release each get a step of their own, so a test can send Escape twice in a row and
    // have it count as two separate presses.
    void Escape() {
        engine::Input::QueueKeyDown(engine::KeyCode::Escape);
        h.Step();
        engine::Input::QueueKeyUp(engine::KeyCode::Escape);
        h.Step();
    }
    // Counts pictures on the board and does not ask the rules engine, so a stone left on screen
    // after a reset is found even if the match has forgotten it. The dimension is read on each
    // call, as the board may have been rebuilt at another size. Each comparison adds 0 or 1.
    int StonesShown() {
        int shown = 0;
        const int n = h.Board().GetCurrentBoardDimension();
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c)
                shown += h.Board().GetCellView(r, c)->ShownPieceSprite() != nullptr;
        }
        return shown;
    }
    // A two-player match played a little and resigned, on its game-over screen.
    void PlayAndResign() {
        // Needs the main menu, where this button is. A failed ASSERT returns from this helper
        // alone, so the calling test goes on to its own checks.
        ASSERT_TRUE(h.Tap("localModeButton"));
        ASSERT_TRUE(h.Tap("ingameStartButton"));
        ASSERT_TRUE(h.TapCell(0, 0));
        ASSERT_TRUE(h.TapCell(2, 2));
        // Puts some seconds on the match clock, so that a clock at zero afterwards proves a reset.
        h.Advance(5);
        ASSERT_TRUE(h.Tap("resignButton"));
        ASSERT_TRUE(h.Tap("confirmButton"));
        // The result is announced a little after the resignation, so time has to pass before the
        // panel is looked for.
        h.Advance(1);
        ASSERT_TRUE(h.Shown("GameOverPanel"));
    }

    SceneHarness h;
};

TEST_F(MatchScreenTest, EveryWayOutOfAMatchLeadsToAFreshMatchScreen) {
    // Each row leaves the game-over screen in its own way and must arrive at the same unstarted
    // match screen; the expected message is the one thing that differs.
    const struct {
        const char* wayOut;
        std::function<void(SceneHarness&)> leave;
        const char* message;
    } cases[] = {
        {"返回主菜单, then a new mode",
         [](SceneHarness& s) {
             ASSERT_TRUE(s.Tap("mainMenuButton"));
             ASSERT_TRUE(s.Tap("aiModeButton"));
             ASSERT_TRUE(s.Tap("selectWhiteButton"));
         },
         ""},
        {"再来一局 or 重整旗鼓", [](SceneHarness& s) { ASSERT_TRUE(s.Tap("playAgainButton")); },
         "游戏已重置"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wayOut);
        PlayAndResign();
        c.leave(h);
        ASSERT_TRUE(h.Shown("GamePanel"));
        EXPECT_TRUE(h.Shown("ingameStartButton"));
        EXPECT_EQ(StonesShown(), 0);
        EXPECT_EQ(h.TextOf("totalGameTimeText"), "00分00秒");
        EXPECT_FALSE(h.Ui().IsTurnGlowRunning(Player::Black));
        EXPECT_FALSE(h.Ui().IsTurnGlowRunning(Player::White));
        // One check covers both rings: a fill of 0.5 left on either side would make the sum 0.5.
        EXPECT_EQ(h.Ui().Display().blackCountdownFill + h.Ui().Display().whiteCountdownFill, 0.f);
        EXPECT_EQ(h.Ui().Display().gameMessage, c.message);
        // Back to the main menu, where PlayAndResign begins for the next row.
        ASSERT_TRUE(h.Tap("backButton"));
    }
}

TEST_F(MatchScreenTest, TheTurnLineNamesThePhaseAndWhoActs) {
    ASSERT_TRUE(h.Tap("aiModeButton"));
    ASSERT_TRUE(h.Tap("selectWhiteButton"));  // the player moves first
    // Before the start the line tells who will move first, without a phase.
    EXPECT_EQ(Status(), "你先手");
    ASSERT_TRUE(h.Tap("ingameStartButton"));
    h.Step();
    // The addition in brackets belongs to the opening turn. When the turn comes back to the player
    // below, the same line is expected without it.
    EXPECT_EQ(Status(), "落子阶段 · 轮到你（先手）");
    EXPECT_TRUE(h.Ui().IsTurnGlowRunning(Player::Black));
    ASSERT_TRUE(h.TapCell(3, 3));
    h.Step();
    EXPECT_EQ(Status(), "落子阶段 · 电脑思考中…");
    // Long enough for the computer to finish its move and hand the turn back.
    h.Advance(1.2);
    EXPECT_EQ(Status(), "落子阶段 · 轮到你");

    ASSERT_TRUE(h.Tap("resignButton"));
    ASSERT_TRUE(h.Tap("confirmButton"));
    h.Advance(1);
    ASSERT_TRUE(h.Tap("mainMenuButton"));
    ASSERT_TRUE(h.Tap("localModeButton"));
    // The side that starts a two-player match is asked from the match and not assumed, with Black
    // standing in if none is set. If it is White, the lines expected are "白方先手" and, once started,
    // "落子阶段 · 轮到白方（先手）".
    const Player first = Game().GetPredefinedFirstPlayer().value_or(Player::Black);
    const std::string name = first == Player::Black ? "黑方" : "白方";
    EXPECT_EQ(Status(), name + "先手");
    ASSERT_TRUE(h.Tap("ingameStartButton"));
    h.Step();
    EXPECT_EQ(Status(), "落子阶段 · 轮到" + name + "（先手）");
}

TEST_F(MatchScreenTest, TheSideChoiceHasAWayOut) {
    // The second pass relies on the first having ended on the main menu, since both open the side
    // choice from there.
    for (const bool beside : {false, true}) {
        SCOPED_TRACE(beside ? "a tap beside the panel" : "取消");
        ASSERT_TRUE(h.Tap("aiModeButton"));
        ASSERT_TRUE(h.Shown("PlayerSideSelectionPanel"));
        if (beside) {
            // A step of zero length runs a frame without adding time to the clocks.
            h.Step(0);
            // This tap goes to a point on the screen and not to a named button, so after a change
            // of layout the point must still lie beside the panel.
            engine::ui::EventSystem::Current()->TapAt({40, 60});
        } else {
            ASSERT_TRUE(h.Tap("cancelSideSelectionButton"));
        }
        EXPECT_FALSE(h.Shown("PlayerSideSelectionPanel"));
        EXPECT_TRUE(h.Shown("MainMenuPanel"));
        // Neither way out may have started a match.
        EXPECT_EQ(Game().GetCurrentState(), GameState::WaitingToStart);
    }
}

TEST_F(MatchScreenTest, EscapeClosesWhatIsOpenOrAsksFirst) {
    // Each row opens something from the main menu and names what one Escape must leave and what it
    // must close. Where two things lie on each other, only the upper one may go.
    const struct {
        const char* open;
        std::function<void(SceneHarness&)> reach;
        const char* shownAfter;  // what Escape leaves shown
        const char* hiddenAfter;
    } cases[] = {
        {"the side choice", [](SceneHarness& s) { ASSERT_TRUE(s.Tap("aiModeButton")); },
         "MainMenuPanel", "PlayerSideSelectionPanel"},
        {"the settings", [](SceneHarness& s) { ASSERT_TRUE(s.Tap("settingsButton")); },
         "MainMenuPanel", "SettingsPanel"},
        {"the open difficulty list",
         [](SceneHarness& s) {
             // Two levels deep: Escape folds the list and the settings stay open.
             ASSERT_TRUE(s.Tap("settingsButton"));
             ASSERT_TRUE(s.Tap("aiDifficultyDropdown"));
         },
         "SettingsPanel", "aiDifficultyDropdown/Dropdown List"},
        {"a policy over the settings",
         [](SceneHarness& s) {
             ASSERT_TRUE(s.Tap("settingsButton"));
             ASSERT_TRUE(s.Tap("privacyPolicyButton"));
         },
         "SettingsPanel", "PrivacyPolicyPanel"},
        {"the tutorial", [](SceneHarness& s) { ASSERT_TRUE(s.Tap("tutorialButton")); },
         "MainMenuPanel", "Panel_TutorialContainer"},
        {"a coming-soon panel", [](SceneHarness& s) { ASSERT_TRUE(s.Tap("storeButton")); },
         "MainMenuPanel", "ComingSoonPanel"},
        {"the match screen before the start",
         [](SceneHarness& s) { ASSERT_TRUE(s.Tap("localModeButton")); }, "MainMenuPanel",
         "GamePanel"},
        {"a question",
         [](SceneHarness& s) {
             // The match is already running here. Escape drops the question without resigning, so
             // the match screen stays.
             ASSERT_TRUE(s.Tap("localModeButton"));
             ASSERT_TRUE(s.Tap("ingameStartButton"));
             ASSERT_TRUE(s.Tap("resignButton"));
         },
         "GamePanel", "ConfirmDialog"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.open);
        c.reach(h);
        Escape();
        EXPECT_TRUE(h.Shown(c.shownAfter));
        EXPECT_FALSE(h.Shown(c.hiddenAfter));
        // Back to the main menu for the next case.
        if (h.Shown("GamePanel")) {
            // Only the row with the question gets here, because its match is still running and has
            // to be resigned before the menu can be reached.
            ASSERT_TRUE(h.Tap("resignButton"));
            ASSERT_TRUE(h.Tap("confirmButton"));
            h.Advance(1);
            ASSERT_TRUE(h.Tap("mainMenuButton"));
        } else if (h.Shown("SettingsPanel")) {
            // The rows for the difficulty list and the policy end with the settings still open, so
            // they need a second Escape.
            Escape();
        }
        ASSERT_TRUE(h.Shown("MainMenuPanel"));
    }
    EXPECT_EQ(Game().GetCurrentState(), GameState::WaitingToStart);  // no question was answered
}

TEST_F(MatchScreenTest, EscapeDuringAMatchOrOnTheMenuAsksBeforeWhatCannotBeUndone) {
    ASSERT_TRUE(h.Tap("localModeButton"));
    ASSERT_TRUE(h.Tap("ingameStartButton"));
    // During a match Escape asks the same question as the resign button. The state must stay in
    // the placing phase until the answer is confirmed.
    Escape();
    EXPECT_TRUE(h.Shown("ConfirmDialog"));
    EXPECT_EQ(h.TextOf("confirmMessageText"), "确定认输吗？");
    EXPECT_EQ(Game().GetCurrentState(), GameState::PlacingPieces);
    ASSERT_TRUE(h.Tap("confirmButton"));
    EXPECT_EQ(Game().GetCurrentState(), GameState::GameOver);
    h.Advance(1);
    ASSERT_TRUE(h.Tap("mainMenuButton"));
    Escape();
    EXPECT_EQ(h.TextOf("confirmMessageText"), "确定退出游戏吗？");
    // Escape on the question counts as a no: the dialog goes and no quit is requested.
    Escape();
    EXPECT_FALSE(h.Shown("ConfirmDialog"));
    EXPECT_FALSE(engine::Application::IsQuitRequested());
}

TEST_F(MatchScreenTest, EscapeOnTheSettingsSavesThemAsClosingDoes) {
    ASSERT_TRUE(h.Tap("settingsButton"));
    ASSERT_TRUE(h.Tap("size6x6Toggle"));
    Escape();
    EXPECT_EQ(h.Settings().GetBoardSize(), BoardSize::Size6x6);
    // The board itself must have taken the new size, not just the stored setting.
    EXPECT_EQ(h.Board().GetCurrentBoardDimension(), 6);
}

}  // namespace
