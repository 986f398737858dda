// Marking after a placing reward, removal after a moving reward and the automatic removal of
// marked stones.
#include <gtest/gtest.h>

#include "core/GameRules.h"
#include "match/GameManager.h"
#include "support/MatchHarness.h"

using namespace game;

namespace {

// Follows rewards from the tap that earns them until they are used up or void. While placing, a
// square grants one mark and a line of six grants three; marked stones stay until the board is
// full, then go one by one before moving begins. While moving, a reward removes stones straight
// away. The tests start a match first, then load a board one step short of a pattern and finish it
// with ordinary taps. Pauses and turn limits pass in simulated time.
struct MarkingTest : ::testing::Test {
    MatchHarness h;
    GameRules& Rules() { return *h.Game().GetGameRules(); }
};

TEST_F(MarkingTest, TooFewMarkableStonesWithdrawTheLastMarkAndPassTheTurnLater) {
    h.PressStart();
    // Black's stone at (0,5) completes a line of six worth three marks, but White has only two
    // stones to mark.
    h.LoadBoard({"BBBBB.", "WW....", "......", "......", "......", "......"});
    h.ClearSounds();
    ASSERT_TRUE(h.Tap(0, 5));
    EXPECT_EQ(h.State(), GameState::Marking);
    EXPECT_EQ(h.Current(), Player::Black);
    EXPECT_EQ(h.Message(), "奖励：六子连珠！请黑方标记 3 枚棋子。");
    EXPECT_TRUE(h.SawMessage("请黑方标记，还需 3 枚。"));
    EXPECT_EQ(h.CountSound("formSixLineMatrixSFX"), 2);
    EXPECT_EQ(h.CountSound("placePieceSFX"), 1);
    // The saved target is the full reward of three, although only two stones can be marked.
    EXPECT_EQ(h.PrefInt("InitialPiecesToMarkTarget"), 3);
    EXPECT_EQ(h.TappableCells(), (std::vector<CellPos>{{1, 0}, {1, 1}}));
    EXPECT_EQ(h.Highlight(0, 5), HighlightType::LastPlaced);

    ASSERT_TRUE(h.Tap(1, 0));
    EXPECT_EQ(h.Message(), "请黑方标记，还需 2 枚。");
    EXPECT_EQ(h.Highlight(1, 0), HighlightType::MarkedForRemoval);
    EXPECT_EQ(h.CountSound("rewardTriggerSFX"), 1);

    // One mark is still owed after this tap and no stone is left for it. That voids the rest of
    // the reward and withdraws this mark, while the earlier one at (1,0) stays.
    ASSERT_TRUE(h.Tap(1, 1));
    EXPECT_EQ(h.Message(), "对方棋子都在保护中，标记奖励作废！");
    EXPECT_EQ(h.Highlight(1, 1), HighlightType::None);
    EXPECT_EQ(h.Game().GetAllMarkedPieces(), (std::vector<CellPos>{{1, 0}}));
    EXPECT_TRUE(h.TappableCells().empty());

    // The steps bracket the pause: Black is still marking at 1.4 seconds, and White has the turn
    // at 1.6.
    h.Advance(1.4);
    EXPECT_EQ(h.State(), GameState::Marking);
    EXPECT_FALSE(h.Game().IsTurnTiming());  // the pause is not part of anyone's clock
    h.Advance(0.2);
    EXPECT_EQ(h.State(), GameState::PlacingPieces);
    EXPECT_EQ(h.Current(), Player::White);
    EXPECT_EQ(h.Game().GetAllMarkedPieces(), (std::vector<CellPos>{{1, 0}}));
    EXPECT_TRUE(h.Game().IsPieceMarked({1, 0}));
    EXPECT_TRUE(h.Tappable(2, 2));
    EXPECT_FALSE(h.Tappable(1, 0));
}

// A placing reward with nothing to mark is void: its message stays, nothing can be tapped during
// the pause, then the other side places.
TEST(VoidPlacingReward, KeepsItsMessageAndPassesTheTurnAfterThePause) {
    // In the first case White's four stones form a 2x2 square, which protects them all; in the
    // second there is nothing on the board to mark. Both must end in the same way.
    const struct {
        const char* opponent;
        std::vector<std::string> rows;
    } cases[] = {
        {"every stone protected", {"BBBBB.", "......", "......", "WW....", "WW....", "......"}},
        {"no stone at all", {"BBBBB.", "......", "......", "......", "......", "......"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opponent);
        MatchHarness h;
        h.PressStart();
        h.LoadBoard(c.rows);
        ASSERT_TRUE(h.Tap(0, 5));
        EXPECT_EQ(h.Message(), "对方棋子都在保护中，标记奖励作废！");
        // The reward still counts towards Black's total even though it yields no mark.
        EXPECT_EQ(h.Game().GetBlackTotalRewards(), 1);
        EXPECT_EQ(h.Game().GetPiecesToMarkCount(), 0);
        EXPECT_TRUE(h.TappableCells().empty());
        h.Advance(1.4);
        // The turn stays with Black until the pause ends, so the message is not replaced by
        // White's prompt too early.
        EXPECT_EQ(h.Current(), Player::Black);
        EXPECT_EQ(h.Message(), "对方棋子都在保护中，标记奖励作废！");
        h.Advance(0.2);
        EXPECT_EQ(h.State(), GameState::PlacingPieces);
        EXPECT_EQ(h.Current(), Player::White);
        EXPECT_EQ(h.Message(), "白方放置棋子");
        EXPECT_TRUE(h.Game().GetAllMarkedPieces().empty());
        EXPECT_TRUE(h.Tappable(2, 2));
        EXPECT_FALSE(h.Tappable(0, 0));
        ASSERT_TRUE(h.Tap(2, 2));
        EXPECT_EQ(h.BoardRows()[2], "..W...");
    }
}

TEST_F(MarkingTest, ATimeoutEndsTheMarkingAndKeepsTheMarksMade) {
    h.PressStart();
    // Three separate white stones make all three marks possible, so it is the clock that ends the
    // marking and not a lack of targets.
    h.LoadBoard({"BBBBB.", "W.W.W.", "......", "......", "......", "......"});
    ASSERT_TRUE(h.Tap(0, 5));
    ASSERT_TRUE(h.Tap(1, 0));
    h.Advance(30.1, 0.1f);
    EXPECT_EQ(h.State(), GameState::PlacingPieces);
    EXPECT_EQ(h.Current(), Player::White);
    EXPECT_EQ(h.Game().GetAllMarkedPieces(), (std::vector<CellPos>{{1, 0}}));
    // The two marks not made are dropped and do not carry over to a later turn.
    EXPECT_EQ(h.Game().GetPiecesToMarkCount(), 0);
}

TEST_F(MarkingTest, ABoardFillingRewardIsMarkedThenTheMarkedStoneGoesAndMovingBegins) {
    h.PressStart();
    // A chequered board with one empty cell. Black's stone at (5,5) joins (4,4), (4,5) and (5,4)
    // in a square, so one tap both earns a mark and fills the board.
    h.LoadBoard({"BWBWBW", "WBWBWB", "BWBWBW", "WBWBWB", "BWBWBB", "WBWBB."});
    ASSERT_TRUE(h.Tap(5, 5));  // completes a square and fills the board
    EXPECT_EQ(h.State(), GameState::Marking);
    EXPECT_EQ(h.Message(), "奖励：2x2方块！请黑方标记 1 枚棋子。");
    // The board is full while a mark is still owed, so the change of phase waits. The preferences
    // hold that intention and the last placer until the mark is made, and then both keys are
    // deleted.
    EXPECT_EQ(h.PrefInt("ShouldEnterTransitionAfterMarking"), 1);
    EXPECT_EQ(h.PrefInt("LastMovePlayer"), 1);
    h.ClearSounds();

    // This one tap sets off a whole chain: the mark is made, the transition begins and the first
    // marked stone goes at once. The order of the sounds below shows the three steps.
    ASSERT_TRUE(h.Tap(0, 1));
    EXPECT_FALSE(h.HasPref("ShouldEnterTransitionAfterMarking"));
    EXPECT_FALSE(h.HasPref("LastMovePlayer"));
    EXPECT_EQ(h.State(), GameState::RemovingMarkedAutomatically);
    EXPECT_TRUE(h.SawMessage("进入中转阶段：请当前玩家移除对方未受保护的棋子"));
    EXPECT_EQ(h.Message(), "自动移除标记的棋子 (0,1)");
    EXPECT_EQ(h.BoardRows()[0], "B.BWBW");
    EXPECT_EQ(h.Sounds(), (std::vector<std::string>{"rewardTriggerSFX", "transitionPhaseSFX",
                                                    "removePieceSFX"}));
    EXPECT_TRUE(h.TappableCells().empty());
    EXPECT_FALSE(h.Tap(1, 1));

    // The moving phase begins about half a second after the last automatic removal.
    h.Advance(0.55);
    EXPECT_EQ(h.State(), GameState::MovingPieces);
    EXPECT_EQ(h.Current(), Player::Black);
    EXPECT_EQ(h.Message(), "走棋阶段开始，轮到黑方行动");
    EXPECT_TRUE(h.Game().GetAllMarkedPieces().empty());
    EXPECT_FALSE(Rules().IsPlacingPhase());
}

// White marks three stones, in this order, during the placing phase; the board then fills.
struct AutomaticRemovalTest : ::testing::Test {
    MatchHarness h;

    void SetUp() override {
        h.Game().SetFirstPlayer(Player::White);
        h.PressStart();
        // White completes row 0 at (0,5) and earns three marks. They are set at (4,5), (1,2) and
        // (3,0), out of row order, so that marking order and board order can be told apart.
        h.LoadBoard({"WWWWW.", "..B...", "......", "B.....", ".....B", "......"});
        ASSERT_TRUE(h.Tap(0, 5));
        ASSERT_TRUE(h.Tap(4, 5));
        ASSERT_TRUE(h.Tap(1, 2));
        ASSERT_TRUE(h.Tap(3, 0));
        ASSERT_EQ(h.Current(), Player::Black);
        // Marks belong to cells and survive the new board, so this one must have black stones at
        // (4,5), (1,2) and (3,0). Black and then White fill the last two cells without forming a
        // new square.
        h.LoadBoard({"WWWWWW", "BWBWBW", "WBWBWB", "BWBWBW", "WBWBWB", "BWBW.."});
        ASSERT_TRUE(h.Tap(5, 4));
        h.ClearMessages();
        ASSERT_TRUE(h.Tap(5, 5));  // White fills the board
    }
};

TEST_F(AutomaticRemovalTest, MarkedStonesGoOneEveryHalfSecondInMarkingOrder) {
    EXPECT_EQ(h.State(), GameState::RemovingMarkedAutomatically);
    EXPECT_FALSE(h.Game().IsTurnTiming());  // nobody's turn runs out meanwhile
    EXPECT_EQ(h.BoardRows()[4], "WBWBW.");
    EXPECT_EQ(h.Message(), "自动移除标记的棋子 (4,5)");
    // The first stone went with the tap that filled the board. The second is still there at 0.45
    // seconds and gone at 0.55, the third is gone at 1.05, and moving has begun at 1.55.
    h.Advance(0.45);
    EXPECT_EQ(h.BoardRows()[1], "BWBWBW");
    h.Advance(0.1);
    EXPECT_EQ(h.BoardRows()[1], "BW.WBW");
    EXPECT_EQ(h.Message(), "自动移除标记的棋子 (1,2)");
    h.Advance(0.5);
    EXPECT_EQ(h.BoardRows()[3], ".WBWBW");
    // The state holds for one more interval after the last stone has gone.
    EXPECT_EQ(h.State(), GameState::RemovingMarkedAutomatically);
    h.Advance(0.5);
    EXPECT_EQ(h.State(), GameState::MovingPieces);
    EXPECT_EQ(h.Current(), Player::White);  // the last placer moves first
    EXPECT_EQ(h.Message(), "走棋阶段开始，轮到白方行动");
    // Rows 1 to 5 held three black stones each, fifteen in all, and three were removed.
    EXPECT_EQ(h.Game().GetGameRules()->GetBlackPiecesCount(), 12);
    const std::vector<std::string> expected = {
        "进入中转阶段。",           "进入中转阶段：请当前玩家移除对方未受保护的棋子",
        "自动移除标记的棋子 (4,5)", "自动移除标记的棋子 (1,2)",
        "自动移除标记的棋子 (3,0)", "走棋阶段开始，轮到白方行动"};
    std::vector<std::string> seen;
    for (const std::string& m : h.Messages()) {
        // Other messages are skipped, so the comparison checks the order of the listed ones and
        // that none of them appears twice.
        if (std::find(expected.begin(), expected.end(), m) != expected.end()) seen.push_back(m);
    }
    EXPECT_EQ(seen, expected);
}

TEST_F(AutomaticRemovalTest, LeavingTheMatchStopsIt) {
    // Two marked stones are still waiting at this point, and the two seconds that follow would
    // cover both removals.
    h.Game().ExitToMenu();
    h.Advance(2.0);
    EXPECT_EQ(h.State(), GameState::WaitingToStart);
    EXPECT_EQ(h.Game().GetGameRules()->GetBlackPiecesCount(), 0);
}

struct MoveRewardTest : ::testing::Test {
    MatchHarness h;

    // A position of the moving phase with Black to move.
    void Position(std::vector<std::string> rows) {
        // Reaching the phase by play puts the rules and the match into the moving state; the board
        // and the side to move are then replaced.
        h.PlayIntoMovingPhase();
        ASSERT_EQ(h.State(), GameState::MovingPieces);
        h.LoadBoard(rows);
        h.SetCurrent(Player::Black);
    }
    // Selects the stone and then taps its destination. In a CellPos, x is the row and y the
    // column, which matches the order Tap expects.
    void Move(CellPos from, CellPos to) {
        ASSERT_TRUE(h.Tap(from.x, from.y));
        ASSERT_TRUE(h.Tap(to.x, to.y));
    }
};

TEST_F(MoveRewardTest, ALineRewardIsLimitedToTheRemovableStones) {
    // Moving (1,5) to (0,5) completes a line worth three removals. White's square at (3,0), (3,1),
    // (4,0), (4,1) is protected, which leaves (4,4) and (5,5), so the reward is cut to two.
    Position({"BBBBB.", ".....B", "......", "WW....", "WW..W.", ".....W"});
    h.ClearSounds();
    Move({1, 5}, {0, 5});
    EXPECT_EQ(h.State(), GameState::RemovingAfterMove);
    EXPECT_TRUE(h.SawMessage("奖励：六子连珠！对方仅有 2 枚可移除棋子，请黑方移除。"));
    EXPECT_EQ(h.Message(), "请黑方移除，还需 2 枚。");
    EXPECT_EQ(h.Game().GetPiecesToRemoveCount(), 2);
    EXPECT_EQ(h.TappableCells(), (std::vector<CellPos>{{4, 4}, {5, 5}}));
    // The saved target keeps the full three, while the count in play is the reduced two.
    EXPECT_EQ(h.PrefInt("InitialPiecesToRemoveTarget", -1), 3);

    ASSERT_TRUE(h.Tap(4, 4));
    EXPECT_EQ(h.Message(), "请黑方移除，还需 1 枚。");
    EXPECT_EQ(h.Sounds().back(), "sixLineBreakSFX");
    ASSERT_TRUE(h.Tap(3, 0));  // every opponent stone is tappable now; protected ones refuse
    EXPECT_EQ(h.Message(), "棋子受保护");
    ASSERT_TRUE(h.Tap(5, 5));
    EXPECT_EQ(h.State(), GameState::MovingPieces);
    EXPECT_EQ(h.Current(), Player::White);
    // The protected square remains. Four stones are enough to go on, since a match ends when a
    // removal leaves three.
    EXPECT_EQ(h.Game().GetGameRules()->GetWhitePiecesCount(), 4);
    EXPECT_EQ(h.Game().GetBlackTotalRewards(), 1);
}

TEST_F(MoveRewardTest, ATimeoutEndsTheRemovalAndPassesTheTurn) {
    Position({"BBBBB.", ".....B", "......", "WW....", "WW..W.", ".....W"});
    Move({1, 5}, {0, 5});
    ASSERT_TRUE(h.Tap(4, 4));
    // Runs the turn out with one of the two removals made; the stone at (5,5) survives because the
    // rest of the reward lapses.
    h.Advance(30.1, 0.1f);
    EXPECT_EQ(h.State(), GameState::MovingPieces);
    EXPECT_EQ(h.Current(), Player::White);
    EXPECT_EQ(h.BoardRows()[5], ".....W");
}

TEST_F(MoveRewardTest, AVoidRewardKeepsTheBoardUntappableUntilTheTurnPasses) {
    // Black's move to (2,2) completes a square, but White's only four stones form one too, so
    // nothing can be removed.
    Position({"......", ".BB...", ".B....", "..B...", "WW....", "WW...."});
    Move({3, 2}, {2, 2});
    EXPECT_EQ(h.Message(), "对方所有棋子都受保护，奖励作废。");
    // The state stays in the moving phase during the pause, so it does not tell on its own that
    // taps are refused.
    EXPECT_EQ(h.State(), GameState::MovingPieces);
    EXPECT_TRUE(h.TappableCells().empty());
    EXPECT_FALSE(h.Tap(2, 2));
    h.Advance(1.4);
    EXPECT_EQ(h.Current(), Player::Black);
    h.Advance(0.2);
    EXPECT_EQ(h.Current(), Player::White);
    EXPECT_EQ(h.Message(), "白方移动棋子");
    EXPECT_EQ(h.Game().GetGameRules()->GetCurrentGameState(), GameState::MovingPieces);
    EXPECT_TRUE(h.Tappable(4, 1));
}

TEST(MoveReward, AShuttlingStoneEarnsNoSecondReward) {
    MatchHarness::Options options;
    options.stoneVariants = 1;  // every Black stone has the same identity key
    MatchHarness one(options);
    one.PlayIntoMovingPhase();
    // Black already has the left square (1,1), (1,2), (2,1), (2,2). Moving (2,2) to (2,3) breaks
    // it and completes the right one with (1,3), (1,4) and (2,4); moving back reverses this.
    one.LoadBoard({"......", ".BBBB.", ".BB.B.", "W.....", "......", "W.W.WW"});
    one.SetCurrent(Player::Black);
    ASSERT_TRUE(one.Tap(2, 2));
    ASSERT_TRUE(one.Tap(2, 3));  // completes the square on the right
    ASSERT_EQ(one.State(), GameState::RemovingAfterMove);
    // White goes from five stones to four, which keeps the match running for the moves that
    // follow.
    ASSERT_TRUE(one.Tap(5, 5));
    ASSERT_EQ(one.Current(), Player::White);
    // White's reply forms no pattern and only gives the turn back to Black.
    ASSERT_TRUE(one.Tap(3, 0));
    ASSERT_TRUE(one.Tap(4, 0));
    ASSERT_EQ(one.Current(), Player::Black);
    one.ClearMessages();
    ASSERT_TRUE(one.Tap(2, 3));
    ASSERT_TRUE(one.Tap(2, 2));  // back again: completes the square on the left
    const std::vector<std::string> expected = {"黑方的棋子不能在两个位置之间来回移动触发奖励。",
                                               "黑方的棋子不能在同一位置连续触发奖励。"};
    // Both refusals are reported, in this order and with nothing else. The move itself stands: the
    // turn passes to White and Black's total stays at one.
    EXPECT_EQ(one.Messages(), expected);
    EXPECT_EQ(one.State(), GameState::MovingPieces);
    EXPECT_EQ(one.Current(), Player::White);
    EXPECT_EQ(one.Game().GetBlackTotalRewards(), 1);
}

}  // namespace
