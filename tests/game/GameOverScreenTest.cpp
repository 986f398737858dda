/*
 * Checks what the player sees and hears when a match ends. The first two tests call the UI manager
 * directly: UpdateGameOverStats fills in the figures, then ShowGameOver brings up the panel and
 * rewrites some of the same fields, so an expected text depends on which call came last. The third
 * test gets there by taps, from the menu through a resignation, and so covers the delay between
 * the end of the match and the panel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "SceneHarness.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "match/GameManager.h"
#include "progress/GameSettings.h"
#include "ui/UIManager.h"

using namespace game;

namespace {

class GameOverScreenTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so every test here starts with the startup
    // page already passed.
    GameOverScreenTest() { h.PassStartupPage(); }
    SceneHarness h;
};

}  // namespace

TEST_F(GameOverScreenTest, TheResultIsToldFromTheDevicePlayersSide) {
    // The two result lines differ by a space, "胜 利" against "胜利", which shows which of the two
    // calls wrote winnerText last.
    const struct {
        GameMode mode;
        Player winner;
        const char* statsLine;   // after UpdateGameOverStats
        const char* screenLine;  // after ShowGameOver
        const char* playAgain;
        const char* matchWinner;
        const char* delta;
        const char* coins;
        const char* sound;
    } cases[] = {
        {GameMode::LocalVsAI, Player::Black, "胜 利", "胜利", "再来一局", "获胜方: 黑子 (我方)",
         "+1", "+5", "sfx_game_win"},
        {GameMode::LocalVsAI, Player::White, "惜 败", "惜败", "重整旗鼓", "获胜方: 白子 (对方)",
         "-1", "+1", "sfx_game_lose"},
        {GameMode::LocalVsLocal, Player::White, "惜 败", "惜败", "重整旗鼓", "获胜方: 白子", "-1",
         "+1", "sfx_game_lose"},
        // A network result counts as no victory in the figures, the screen still tells Black's.
        {GameMode::NetworkMatch, Player::Black, "惜 败", "胜利", "重整旗鼓", "获胜方: 黑子", "+1",
         "+5", "sfx_game_win"},
    };
    UIManager& ui = h.Ui();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.mode)) + " " + ToString(c.winner));
        h.Settings().SetGameMode(c.mode);
        ui.UpdateGameOverStats(c.winner, 3907, 2, 1, 0, 0, 0);
        EXPECT_EQ(h.TextOf("winnerText"), c.statsLine);
        EXPECT_EQ(h.TextOf("playAgainButton"), c.playAgain);
        EXPECT_EQ(h.TextOf("matchWinnerText"), c.matchWinner);
        // The test accepts whichever subtitle is shown as long as it comes from the right list.
        // The figures' result line picks the list, so the network row expects a defeat subtitle
        // although its screen tells a victory.
        const auto& subtitles =
            std::string(c.statsLine) == "胜 利" ? ui.victorySubtitles : ui.defeatSubtitles;
        EXPECT_NE(std::find(subtitles.begin(), subtitles.end(), h.TextOf("subtitleText")),
                  subtitles.end());
        // Hours are not shown: 65 minutes 7 seconds read 05 and 07.
        EXPECT_EQ(h.TextOf("gameTimeText"), "游戏时长：05分07秒");

        // Dropped here so that the exact comparison at the end of the pass sees just the sound of
        // ShowGameOver, not those of earlier passes.
        h.ClearSounds();
        ui.ShowGameOver(c.winner, 3907);
        EXPECT_TRUE(h.Shown("GameOverPanel"));
        EXPECT_FALSE(h.Shown("GamePanel"));
        EXPECT_EQ(h.TextOf("winnerText"), c.screenLine);
        EXPECT_EQ(h.TextOf("titleScoreDeltaText"), c.delta);
        EXPECT_EQ(ui.titleScoreDeltaText->color, std::string(c.delta) == "+1"
                                                     ? (engine::Color{0.2f, 0.8f, 0.35f, 1})
                                                     : (engine::Color{1, 0.23f, 0.19f, 1}));
        EXPECT_TRUE(h.Shown("coinRewardContainer"));
        EXPECT_EQ(h.TextOf("coinRewardText"), c.coins);
        const bool victory = std::string(c.screenLine) == "胜利";
        EXPECT_EQ(ui.resultImage->sprite, victory ? ui.victorySprite : ui.defeatSprite);
        EXPECT_EQ(h.Sounds(), std::vector<std::string>{c.sound});
    }
}

TEST_F(GameOverScreenTest, TitleAndCoinRowsWithoutRecordedProgress) {
    UIManager& ui = h.Ui();
    ui.UpdateGameOverStats(Player::White, 30, 0, 3, 0, 0, 0);
    EXPECT_FALSE(h.Find("coinRewardContainer")->ActiveSelf());  // a loss: none until the screen
    EXPECT_TRUE(h.Find("titleNormalContainer")->ActiveSelf());
    EXPECT_EQ(h.TextOf("playerTitleText"), "当前称谓：<color=#A2A2A7>学徒</color>");
    EXPECT_EQ(h.TextOf("titleProgressText"), "距离 <color=#FF9500>弟子</color> 还需 5 积分");
    EXPECT_FLOAT_EQ(ui.titleProgressSlider->Value(), 0);
    EXPECT_TRUE(ui.playerTitleIcon->Enabled());
    EXPECT_TRUE(ui.playerTitleIcon->preserveAspect);
    EXPECT_EQ(ui.playerTitleIcon->sprite, ui.titleIconMappings.front().icon);
    EXPECT_EQ(h.TextOf("totalWinsLabelText"), "总胜场:");
    EXPECT_EQ(h.TextOf("bestStreakLabelText"), "最佳连胜:");

    // A win shows the reward count of the human's side until the screen sets the coins.
    ui.UpdateGameOverStats(Player::Black, 30, 4, 3, 0, 0, 0);
    // The third argument, 4, is the count shown, not the 3 that follows it. ShowGameOver then
    // replaces "+4" with the coins for a win, "+5".
    EXPECT_TRUE(h.Find("coinRewardContainer")->ActiveSelf());
    EXPECT_EQ(h.TextOf("coinRewardText"), "+4");
    ui.ShowGameOver(Player::Black, 30);
    EXPECT_EQ(h.TextOf("coinRewardText"), "+5");
}

TEST_F(GameOverScreenTest, AResignationEndsOnTheFilledScreen) {
    ASSERT_TRUE(h.Tap("aiModeButton"));
    // This tap does not make the human White: the resignation below is reported as Black's, and
    // White is named as the opponent.
    ASSERT_TRUE(h.Tap("selectWhiteButton"));
    ASSERT_TRUE(h.Tap("ingameStartButton"));
    h.Advance(5);
    ASSERT_TRUE(h.Tap("resignButton"));  // on the human's own turn
    ASSERT_TRUE(h.Tap("confirmButton"));
    EXPECT_EQ(h.Game().GetCurrentState(), GameState::GameOver);
    // The state changes at once but the panel follows later, within the next 0.8 s.
    EXPECT_FALSE(h.Shown("GameOverPanel"));
    h.Advance(0.8);
    EXPECT_TRUE(h.Shown("GameOverPanel"));
    EXPECT_EQ(h.Ui().Display().gameMessage, "黑方认输，白方胜！");
    EXPECT_EQ(h.TextOf("winnerText"), "惜败");
    EXPECT_EQ(h.TextOf("matchWinnerText"), "获胜方: 白子 (对方)");
    // The five seconds played before the resignation. The 0.8 s waited since could not bring the
    // count to six.
    EXPECT_EQ(h.TextOf("gameTimeText"), "游戏时长：00分05秒");
    EXPECT_EQ(h.TextOf("coinRewardText"), "+1");
    ASSERT_TRUE(h.Tap("mainMenuButton"));
    EXPECT_TRUE(h.Shown("MainMenuPanel"));
}
