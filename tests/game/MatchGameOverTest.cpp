// The end of a match: by a removal after a move reward and by resignation, each handled once.
#include <gtest/gtest.h>

#include "core/GameRules.h"
#include "match/GameManager.h"
#include "support/MatchHarness.h"
#include "support/ScriptedStrategy.h"
#include "ui/UIManager.h"

using namespace game;

namespace {

// Plays matches to their end through harness taps and the resign button, then checks that the
// result is announced a single time. Watch subscribes the fixture to OnGameOver, counts the events
// and keeps the last winner and resigned flag. The state turns to GameOver at once while the event
// follows after a short pause, so the tests advance simulated time before they read the fields.
// The subscription captures the fixture, which outlives the harness local to each test.
struct GameOverTest : ::testing::Test {
    int announcements = 0;
    Player announcedWinner = Player::None;
    bool announcedResigned = false;

    void Watch(MatchHarness& h) {
        h.Game().OnGameOver.Subscribe([this](Player winner, bool resigned) {
            ++announcements;
            announcedWinner = winner;
            announcedResigned = resigned;
        });
    }
};

TEST_F(GameOverTest, ARemovalLeavingThreeStonesEndsTheMatchOnce) {
    MatchHarness h;
    h.PlayIntoMovingPhase();
    // Black's move from (3,2) to (2,2) completes the square (1,1), (1,2), (2,1), (2,2) and earns a
    // removal. White has four stones, so taking (4,0) leaves three, which ends the match.
    h.LoadBoard({"......", ".BB...", ".B....", "..B...", "W.W...", ".W.W.."});
    h.SetCurrent(Player::Black);
    Watch(h);
    ASSERT_TRUE(h.Tap(3, 2));
    ASSERT_TRUE(h.Tap(2, 2));
    ASSERT_EQ(h.State(), GameState::RemovingAfterMove);
    h.ClearMessages();
    ASSERT_TRUE(h.Tap(4, 0));
    EXPECT_EQ(h.State(), GameState::GameOver);
    EXPECT_FALSE(h.Game().IsTurnTiming());
    EXPECT_TRUE(h.TappableCells().empty());
    EXPECT_TRUE(h.Messages().empty());  // no prompt, no hand-over
    // The two steps bracket the pause: nothing is announced at 0.7 seconds, and the event, the
    // message and the screen are all there at 0.8.
    h.Advance(0.7);
    EXPECT_EQ(announcements, 0);
    h.Advance(0.1);
    EXPECT_EQ(announcements, 1);
    EXPECT_EQ(announcedWinner, Player::Black);
    EXPECT_FALSE(announcedResigned);
    EXPECT_EQ(h.Message(), "黑方获胜！");
    EXPECT_EQ(h.Ui().ActiveScreen(), UIManager::Screen::GameOver);
    EXPECT_EQ(h.Ui().Display().gameOverWinner, Player::Black);
    EXPECT_EQ(h.Ui().Display().gameOverBlackRewards, 1);
    h.PressResign();  // ignored once the match is over
    h.Advance(2.0);
    EXPECT_EQ(announcements, 1);
}

TEST_F(GameOverTest, ResigningOnTheHumansTurnLetsTheComputerWin) {
    MatchHarness h(MatchHarness::Options{BoardSize::Size6x6, GameMode::LocalVsAI});
    h.PressStart();
    Watch(h);
    h.ClearSounds();
    h.PressResign();
    EXPECT_EQ(h.State(), GameState::GameOver);
    // The losing sound plays at the resignation itself, before the pause. The list matches exactly
    // because the sounds of the start were cleared.
    EXPECT_EQ(h.Sounds(), std::vector<std::string>{"gameLoseSFX"});
    h.Advance(1.0);
    EXPECT_EQ(announcements, 1);
    EXPECT_EQ(announcedWinner, Player::White);
    EXPECT_TRUE(announcedResigned);
    EXPECT_EQ(h.Message(), "黑方认输，白方胜！");
}

// Against the computer the button is the player's own surrender, whoever is to act.
TEST_F(GameOverTest, ResigningDuringTheComputersTurnIsThePlayersSurrender) {
    MatchHarness h(MatchHarness::Options{BoardSize::Size6x6, GameMode::LocalVsAI});
    h.UseScriptedStrategy();
    h.PressStart();
    // Gives the computer a move it could play, so a white count of zero at the end shows that its
    // turn was dropped and not that it had nothing to place.
    h.Scripted()->placements = {{0, 0}};
    ASSERT_TRUE(h.Tap(3, 3));
    ASSERT_TRUE(h.Game().IsProcessingAITurn());
    Watch(h);
    h.PressResign();
    EXPECT_FALSE(h.Game().IsProcessingAITurn());
    h.Advance(2.0);
    EXPECT_EQ(announcements, 1);
    EXPECT_EQ(announcedWinner, Player::White);
    EXPECT_TRUE(announcedResigned);
    EXPECT_EQ(h.Message(), "黑方认输，白方胜！");
    EXPECT_EQ(h.Game().GetGameRules()->GetWhitePiecesCount(), 0);  // the pending turn never acts
    EXPECT_EQ(h.Scripted()->questions, 0);
}

TEST_F(GameOverTest, InATwoPlayerMatchTheSideToActResigns) {
    MatchHarness h;
    h.PressStart();
    // Black's stone hands the turn to White, so the resignation has to name White, unlike in a
    // match against the computer.
    ASSERT_TRUE(h.Tap(0, 0));
    ASSERT_EQ(h.Current(), Player::White);
    Watch(h);
    h.PressResign();
    h.Advance(1.0);
    EXPECT_EQ(announcedWinner, Player::Black);
    EXPECT_EQ(h.Message(), "白方认输，黑方胜！");
}

TEST_F(GameOverTest, ResigningWhileTheComputerMarksStopsItsMarks) {
    MatchHarness h(MatchHarness::Options{BoardSize::Size6x6, GameMode::LocalVsAI});
    h.UseScriptedStrategy();
    h.Game().SetPlayerFirstTurn(false);
    h.PressStart();
    // The computer's stone at (0,5) completes a line of six, which earns three marks. Black's
    // three stones stand apart so that each can be marked.
    h.LoadBoard({"WWWWW.", "......", "B.B.B.", "......", "......", "......"});
    h.Scripted()->placements = {{0, 5}};
    h.Scripted()->marks = {{{2, 0}, {2, 2}, {2, 4}}};
    // Steps until the first mark shows, which puts the resignation between the first and second
    // mark. The limit of 600 steps keeps a computer that never marks from hanging the test.
    for (int i = 0; i < 600 && h.Game().GetAllMarkedPieces().empty(); ++i)
        h.Step();
    ASSERT_EQ(h.Game().GetAllMarkedPieces().size(), 1u);
    h.PressResign();
    h.Advance(2.0);
    EXPECT_EQ(h.Game().GetAllMarkedPieces().size(), 1u);
    EXPECT_EQ(h.State(), GameState::GameOver);
    EXPECT_EQ(h.Message(), "黑方认输，白方胜！");
}

}  // namespace
