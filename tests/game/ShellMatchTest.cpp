/*
 * Plays one whole match per board size through the shell, from the startup page over the settings
 * and side selection to the game-over panel. A MatchBot subclass decides Black's moves and sends
 * them as taps through the SceneHarness, while stepping the same harness drives the clock and the
 * opponent. The texts on the result page are then compared with the winner worked out from the
 * stones left in GameRules.
 */
#include <gtest/gtest.h>

#include <string>

#include "SceneHarness.h"
#include "board/BoardCellView.h"
#include "board/BoardManager.h"
#include "core/GameRules.h"
#include "engine/SceneObject.h"
#include "match/GameManager.h"
#include "match/selfplay/MatchBot.h"
#include "progress/GameSettings.h"
#include "ui/UIManager.h"

using namespace game;

namespace {

// The easy bot's decisions, tapped where a finger would tap: on the middle of the cell, through
// the event system (so a stone on the cell, or anything laid over the board, would be in the way).
class ScreenTapBot : public MatchBot {
public:
    // Keeps a reference to the harness, so the harness must outlive the bot.
    explicit ScreenTapBot(SceneHarness& harness)
        : MatchBot(Player::Black, Kind::Easy, 0.3f), harness(harness) {}

protected:
    // Returns false without tapping when the cell has no view or is not interactable; otherwise
    // the result is the harness's own verdict on the tap.
    bool Tap(BoardManager& board, CellPos cell) override {
        BoardCellView* view = board.GetCellView(cell.x, cell.y);
        if (!view || !view->IsInteractable()) return false;
        return harness.TapObject(view->GetSceneObject());
    }

private:
    SceneHarness& harness;
};

// Returns the leading bytes of the text, not a yes or no; a shorter text comes back whole.
std::string StartsWith(const std::string& text, std::size_t count) { return text.substr(0, count); }

}  // namespace

TEST(ShellMatch, AWholeMatchAgainstTheEasyComputerIsPlayedByTapping) {
    const struct {
        const char* sizeToggle;
        // The expected dimension is listed apart because size9x9Toggle selects a board of 8.
        int dimension;
    } cases[] = {{"size6x6Toggle", 6}, {"size9x9Toggle", 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sizeToggle);
        SceneHarness h;
        // The two advances bracket the page change: still the startup page at 1.9 s, the menu by
        // 2.1 s.
        h.Advance(1.9);
        EXPECT_TRUE(h.Shown("StartupPage"));
        h.Advance(0.2);
        ASSERT_TRUE(h.Shown("MainMenuPanel"));

        // The board size is chosen in the settings; the opponent stays the easy one.
        ASSERT_TRUE(h.Tap("settingsButton"));
        ASSERT_TRUE(h.Tap(c.sizeToggle));
        ASSERT_TRUE(h.Tap("settingsCloseButton"));
        ASSERT_EQ(h.Settings().GetAIDifficulty(), AIDifficulty::Easy);

        ASSERT_TRUE(h.Tap("aiModeButton"));
        ASSERT_TRUE(h.Tap("selectWhiteButton"));
        ASSERT_TRUE(h.Tap("ingameStartButton"));
        ASSERT_EQ(h.Game().GetCurrentState(), GameState::PlacingPieces);
        ASSERT_EQ(h.Board().GetCurrentBoardDimension(), c.dimension);

        ScreenTapBot bot(h);
        const float frame = 0.1f;
        // At most 36000 steps of 0.1 s, an hour of game time, so a stuck match fails at the
        // assertion below instead of looping forever.
        for (int i = 0; i < 60 * 60 * 10 && !h.Shown("GameOverPanel"); ++i) {
            bot.Act(h.Game(), h.Board(), frame);
            h.Step(frame);
        }
        ASSERT_TRUE(h.Shown("GameOverPanel"))
            << "unfinished in state " << ToString(h.Game().GetCurrentState());
        EXPECT_GT(bot.Taps(), c.dimension * c.dimension / 2);
        EXPECT_FALSE(h.Shown("GamePanel"));

        const GameRules& rules = *h.Game().GetGameRules();
        // A side with fewer than 4 stones has lost. The next check demands that exactly one side
        // is below 4, so an ending with both or neither there fails.
        const bool blackWon = rules.GetWhitePiecesCount() < 4;
        EXPECT_NE(blackWon, rules.GetBlackPiecesCount() < 4);
        EXPECT_EQ(h.Ui().Display().gameMessage, blackWon ? "黑方获胜！" : "白方获胜！");
        EXPECT_EQ(h.TextOf("winnerText"), blackWon ? "胜利" : "惜败");
        EXPECT_EQ(h.TextOf("matchWinnerText"),
                  blackWon ? "获胜方: 黑子 (我方)" : "获胜方: 白子 (对方)");
        EXPECT_EQ(h.TextOf("coinRewardText"), blackWon ? "+5" : "+1");
        EXPECT_EQ(h.TextOf("titleScoreDeltaText"), blackWon ? "+1" : "-1");
        EXPECT_EQ(h.TextOf("playAgainButton"), blackWon ? "再来一局" : "重整旗鼓");
        // The duration itself varies, so only the label is compared, its length counted in bytes.
        EXPECT_EQ(StartsWith(h.TextOf("gameTimeText"), std::string("游戏时长：").size()),
                  "游戏时长：");
        EXPECT_FALSE(h.TextOf("subtitleText").empty());
        EXPECT_FALSE(h.TextOf("playerTitleText").empty());
        EXPECT_FALSE(h.TextOf("titleProgressText").empty());
    }
}
