// The transition phase after a full board and the blocked-player process.
#include <gtest/gtest.h>

#include "core/GameRules.h"
#include "match/GameManager.h"
#include "support/MatchHarness.h"
#include "support/ScriptedStrategy.h"

using namespace game;

namespace {

// A full board but for (5,5), without formations; Black places the last stone.
const std::vector<std::string> kCheckerboard = {"BWBWBW", "WBWBWB", "BWBWBW",
                                                "WBWBWB", "BWBWBW", "WBWBW."};

TEST(TransitionPhase, EachSideRemovesOneStoneThenTheLastPlacerMoves) {
    MatchHarness h;
    h.PressStart();
    h.LoadBoard(kCheckerboard);
    h.ClearSounds();
    ASSERT_TRUE(h.Tap(5, 5));
    EXPECT_EQ(h.State(), GameState::TransitionPhase);
    EXPECT_EQ(h.Current(), Player::White);  // the side that did not place last
    EXPECT_EQ(h.Message(), "请白方移除对方未受保护的棋子");
    EXPECT_EQ(h.CountSound("transitionPhaseSFX"), 1);
    EXPECT_TRUE(h.Tappable(0, 0));
    EXPECT_FALSE(h.Tappable(0, 1));  // White's own stone
    h.Step();
    EXPECT_EQ(h.Message(), "请白方移除对方未受保护的棋子");  // reaffirmed

    h.ClearMessages();
    ASSERT_TRUE(h.Tap(0, 0));
    EXPECT_EQ(h.Current(), Player::Black);
    EXPECT_EQ(h.Message(), "请黑方移除棋子");
    ASSERT_TRUE(h.Tap(0, 1));
    EXPECT_EQ(h.State(), GameState::MovingPieces);
    EXPECT_EQ(h.Current(), Player::Black);
    EXPECT_EQ(h.Message(), "走棋阶段开始，轮到黑方行动");
    EXPECT_FALSE(h.Game().GetGameRules()->IsPlacingPhase());
    EXPECT_TRUE(h.Tappable(1, 1));
    EXPECT_FALSE(h.Tappable(1, 0));
}

TEST(TransitionPhase, ATimeoutLetsTheOtherSideRemoveFirstAndTwoRemovalsStillEndIt) {
    MatchHarness h;
    h.PressStart();
    h.LoadBoard(kCheckerboard);
    ASSERT_TRUE(h.Tap(5, 5));
    h.Advance(30.1, 0.1f);
    EXPECT_EQ(h.State(), GameState::TransitionPhase);
    EXPECT_EQ(h.Current(), Player::Black);
    EXPECT_TRUE(h.SawMessage("超时，轮到黑方移除棋子"));
    ASSERT_TRUE(h.Tap(0, 1));
    EXPECT_EQ(h.Current(), Player::White);
    EXPECT_EQ(h.Message(), "请白方移除棋子");
    ASSERT_TRUE(h.Tap(0, 0));
    EXPECT_EQ(h.State(), GameState::MovingPieces);
    EXPECT_EQ(h.Current(), Player::White);
    EXPECT_EQ(h.Message(), "走棋阶段开始，轮到白方行动");
}

TEST(TransitionPhase, OnlyUnprotectedOpponentStonesCanBeTaken) {
    MatchHarness h;
    h.PressStart();
    // White's square in the corner protects four stones.
    h.LoadBoard({"WWBWBW", "WWWBWB", "BWBWBW", "WBWBWB", "BWBWBW", "WBWBW."});
    ASSERT_TRUE(h.Tap(5, 5));
    ASSERT_TRUE(h.Tap(0, 2));
    ASSERT_EQ(h.Current(), Player::Black);
    for (CellPos protectedStone : {CellPos{0, 0}, CellPos{0, 1}, CellPos{1, 0}, CellPos{1, 1}}) {
        EXPECT_FALSE(h.Tappable(protectedStone.x, protectedStone.y));
    }
    EXPECT_TRUE(h.Tappable(1, 2));
    EXPECT_FALSE(h.Tappable(2, 0));  // Black's own
    EXPECT_FALSE(h.Tappable(0, 2));  // empty
}

TEST(TransitionPhase, ABlockedLastPlacerStartsABlockedPlayerProcessAtOnce) {
    MatchHarness h;
    h.PressStart();
    h.LoadBoard({"BWWBWB", "WWBWBW", "BWWBWB", "BBWWBW", "WBBWWB", "WWBBW."});
    ASSERT_TRUE(h.Tap(5, 5));
    ASSERT_TRUE(h.Tap(0, 0));
    ASSERT_TRUE(h.Tap(0, 1));  // Black leaves itself without a move
    EXPECT_EQ(h.State(), GameState::TransitionPhase);
    EXPECT_TRUE(h.Game().IsNoValidMovesScenario());
    EXPECT_EQ(h.Message(), "黑方无路可走，请先移除对方一枚未受保护的棋子");
    // The rules engine is in the same state as the match, not in the moving phase.
    EXPECT_EQ(h.Game().GetGameRules()->GetCurrentGameState(), GameState::TransitionPhase);
    EXPECT_FALSE(h.Game().GetGameRules()->IsPlacingPhase());
}

// After the transition (White takes (0,0), Black takes (4,0)) Black is to move; once Black's turn
// has run out, White's move (5,0)->(4,0) leaves Black without a move.
struct BlockedPlayerTest : ::testing::Test {
    MatchHarness h;

    void SetUp() override {
        h.PressStart();
        h.LoadBoard({"BWWBWB", "WWBWBW", "BWWBWB", "BBWWBW", "WBBWWB", "WWBBW."});
        ASSERT_TRUE(h.Tap(5, 5));
        ASSERT_TRUE(h.Tap(0, 0));
        ASSERT_TRUE(h.Tap(4, 0));
        ASSERT_EQ(h.State(), GameState::MovingPieces);
        ASSERT_EQ(h.Current(), Player::Black);
        ASSERT_TRUE(h.Tap(3, 0));  // selected; the clock runs out with the selection
        h.Advance(30.1, 0.1f);
        ASSERT_EQ(h.Current(), Player::White);
        ASSERT_TRUE(h.SawMessage("超时，轮到白方移动棋子"));
        ASSERT_EQ(h.Highlight(3, 0), HighlightType::None);
        ASSERT_EQ(h.Game().GetSelectedPiecePosition(), CellPos::None());
        h.ClearMessages();
        ASSERT_TRUE(h.Tap(5, 0));
        ASSERT_TRUE(h.Tap(4, 0));
    }
};

TEST_F(BlockedPlayerTest, TheBlockedSideRemovesFirstThenTheOtherThenItMoves) {
    EXPECT_EQ(h.State(), GameState::TransitionPhase);
    EXPECT_EQ(h.Current(), Player::Black);
    EXPECT_TRUE(h.Game().IsNoValidMovesScenario());
    EXPECT_TRUE(h.SawMessage("黑方无路可走。双方将轮流移除对方一枚棋子。"));
    EXPECT_EQ(h.Message(), "黑方无路可走，请先移除对方一枚未受保护的棋子");
    ASSERT_TRUE(h.Tap(2, 2));  // a White stone next to a Black one
    EXPECT_EQ(h.Current(), Player::White);
    EXPECT_EQ(h.Message(), "请白方移除棋子");
    ASSERT_TRUE(h.Tap(0, 3));
    EXPECT_EQ(h.State(), GameState::MovingPieces);
    EXPECT_EQ(h.Current(), Player::Black);
    EXPECT_EQ(h.Message(), "走棋阶段开始，轮到黑方行动");
    EXPECT_FALSE(h.Game().IsNoValidMovesScenario());
    EXPECT_TRUE(h.Tappable(2, 3));
}

TEST_F(BlockedPlayerTest, ASideStillBlockedAfterTheProcessStartsAnotherAtOnce) {
    ASSERT_TRUE(h.Tap(0, 1));  // Black takes a White stone with only White neighbours
    ASSERT_TRUE(h.Tap(1, 2));  // White takes an isolated Black stone
    EXPECT_EQ(h.State(), GameState::TransitionPhase);
    EXPECT_EQ(h.Current(), Player::Black);
    EXPECT_TRUE(h.Game().IsNoValidMovesScenario());
    EXPECT_EQ(h.Message(), "黑方无路可走，请先移除对方一枚未受保护的棋子");
    ASSERT_TRUE(h.Tap(2, 2));
    ASSERT_TRUE(h.Tap(0, 3));
    EXPECT_EQ(h.State(), GameState::MovingPieces);
    EXPECT_EQ(h.Current(), Player::Black);
    // No removal here ever ends the match, however few stones are left.
    EXPECT_EQ(h.Game().GetGameRules()->GetCurrentGameState(), GameState::MovingPieces);
}

// Every hand-over of the moving turn, in every mode, lets a side that cannot move begin the
// exchange of removals instead of sitting out its clock.
TEST(BlockedHandOver, ATimeoutOrTheEndOfAVoidMoveRewardBeginsTheExchange) {
    const struct {
        const char* handOver;
        GameMode mode;
        std::vector<std::string> rows;
        Player mover;
        CellPos from, to;  // none: the mover's clock runs out
        Player blocked;
    } cases[] = {
        {"two players, a timeout",
         GameMode::LocalVsLocal,
         {"WB....", "B.....", "......", "......", "......", "......"},
         Player::Black,
         CellPos::None(),
         CellPos::None(),
         Player::White},
        {"two players, a void move reward",
         GameMode::LocalVsLocal,
         {"WWB...", "WWB...", "BB....", "......", "....BB", "...B.B"},
         Player::Black,
         {5, 3},
         {5, 4},
         Player::White},
        {"the computer's void move reward",
         GameMode::LocalVsAI,
         {"BBW...", "BBW...", "WW....", "......", "....WW", "...W.W"},
         Player::White,
         {5, 3},
         {5, 4},
         Player::Black},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handOver);
        MatchHarness h(MatchHarness::Options{BoardSize::Size6x6, c.mode});
        h.UseScriptedStrategy();
        h.PlayIntoMovingPhase();
        h.LoadBoard(c.rows);
        const bool computerMoves = c.mode == GameMode::LocalVsAI;
        if (computerMoves) h.Scripted()->moves = {{c.from, c.to}};
        h.SetCurrent(c.mover);
        if (!c.from.IsSet()) {
            h.Advance(30.1, 0.1f);
        } else {
            if (!computerMoves) {
                ASSERT_TRUE(h.Tap(c.from.x, c.from.y));
                ASSERT_TRUE(h.Tap(c.to.x, c.to.y));
            }
            ASSERT_TRUE(h.RunUntil([&] { return h.Current() == c.blocked; }, 3.0));
        }
        const std::string name = GameManager::GetPlayerNameCN(c.blocked);
        EXPECT_EQ(h.State(), GameState::TransitionPhase);
        EXPECT_EQ(h.Current(), c.blocked);
        EXPECT_TRUE(h.Game().IsNoValidMovesScenario());
        h.Step();
        EXPECT_EQ(h.Message(), name + "无路可走，请先移除对方一枚未受保护的棋子");
    }
}

}  // namespace
