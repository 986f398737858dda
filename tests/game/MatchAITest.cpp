// The computer's turns, with a strategy whose answers the test decides.
#include <gtest/gtest.h>

#include <functional>

#include "board/BoardManager.h"
#include "core/BoardCell.h"
#include "core/GameRules.h"
#include "engine/Sprite.h"
#include "match/GameManager.h"
#include "progress/GameSettings.h"
#include "support/MatchHarness.h"
#include "support/ScriptedStrategy.h"

using namespace game;

namespace {

// The human plays Black and the scripted computer White on a 6x6 board. Boards are written as rows
// of B, W and dots, and a cell is {row, column}: a stone at {3, 3} shows as "...W.." in row 3.
// Answers are queued in lists, one entry for each time the computer asks, so they must be in place
// before its thinking time ends.
struct ComputerTurnTest : ::testing::Test {
    MatchHarness h{MatchHarness::Options{BoardSize::Size6x6, GameMode::LocalVsAI}};

    void SetUp() override { h.UseScriptedStrategy(); }
    ScriptedStrategy& Ai() { return *h.Scripted(); }
    GameRules& Rules() { return *h.Game().GetGameRules(); }

    bool RunUntil(const std::function<bool()>& done, double limit = 5.0) {
        return h.RunUntil(done, limit);
    }
    int Marks() { return static_cast<int>(h.Game().GetAllMarkedPieces().size()); }

    // A failed ASSERT leaves just this helper, not the test that called it. On success (0,0) and
    // (0,1) are empty on an otherwise full chequered board, with Black to move.
    void PlayIntoMovingPhase() {
        h.PlayIntoMovingPhase();
        ASSERT_EQ(h.State(), GameState::MovingPieces);
        ASSERT_EQ(h.Current(), Player::Black);
    }
};

TEST_F(ComputerTurnTest, AfterAHumanPlacementTheComputerTurnStartsAtOnce) {
    h.PressStart();
    Ai().placements = {{3, 3}};
    ASSERT_TRUE(h.Tap(0, 0));
    EXPECT_TRUE(h.Game().IsProcessingAITurn());
    h.Tap(1, 1);  // ignored while the computer thinks
    EXPECT_EQ(h.BoardRows()[1], "......");
    // The two checks enclose the thinking time: no stone after 0.9 s, a stone after 1.1 s. Other
    // tests wait 1.05 s to get past one answer.
    h.Advance(0.9);
    EXPECT_EQ(Rules().GetWhitePiecesCount(), 0);
    h.Advance(0.2);
    EXPECT_EQ(h.BoardRows()[3], "...W..");
    EXPECT_EQ(h.Current(), Player::Black);
    EXPECT_FALSE(h.Game().IsProcessingAITurn());
}

TEST_F(ComputerTurnTest, AnUnusableCellIsRefusedAndTheComputerTriesAgain) {
    h.PressStart();
    ASSERT_TRUE(h.Tap(0, 0));
    const std::string blackPicture = h.ShownStone(0, 0);
    // One answer for each try: outside the board, on Black's stone, then a free cell. The first
    // two must cost the computer a new thinking time but not its turn.
    Ai().placements = {{9, 9}, {0, 0}, {2, 2}};
    h.Advance(1.05);
    EXPECT_EQ(h.Message(), "无效操作：此处不可落子。");
    EXPECT_EQ(h.Current(), Player::White);
    // Processing may go on for the retry, but then a sequence must be running to end it; the flag
    // alone would leave the turn stuck.
    EXPECT_FALSE(h.Game().IsProcessingAITurn() && !h.Game().IsAITurnSequenceRunning());
    h.Advance(1.1);  // the occupied cell: refused, and its stone's record is left as it was
    EXPECT_EQ(Ai().questions, 2);
    const BoardCell* cell = h.Board().GetLogicalCell(0, 0);
    ASSERT_TRUE(cell->pieceData.has_value());
    EXPECT_EQ(cell->pieceData->owner, Player::Black);
    EXPECT_EQ(cell->pieceType, PieceType::Black);
    // The stone's record must still hold the picture seen before the refusal; a placement that
    // wrote the record before checking the cell would change it.
    EXPECT_EQ(cell->pieceData->pieceSprite->name, blackPicture);
    h.Advance(1.1);
    EXPECT_EQ(Ai().questions, 3);
    EXPECT_EQ(h.BoardRows()[2], "..W...");
}

TEST_F(ComputerTurnTest, AShortMarkingProposalIsCompletedFromTheBoard) {
    h.Game().SetPlayerFirstTurn(false);
    h.PressStart();
    // White at (0,5) completes a row of six, which earns three marks. Black has four stones to
    // choose from: (2,0), (3,0), (4,0) and (5,5).
    h.LoadBoard({"WWWWW.", "......", "B.....", "B.....", "B.....", ".....B"});
    Ai().placements = {{0, 5}};
    Ai().marks = {{{3, 0}, {5, 5}}};
    ASSERT_TRUE(RunUntil([&] { return Marks() == 1; }));
    // The strategy is asked once, for all three marks. The one it leaves out comes from the board,
    // not from a second question.
    EXPECT_EQ(Ai().markCounts, std::vector<int>{3});
    // Marks appear 0.2 s apart: still one after 0.19 s, two after 0.21 s, and the same again for
    // the third.
    h.Advance(0.19);
    EXPECT_EQ(Marks(), 1);
    h.Advance(0.02);
    EXPECT_EQ(h.Game().GetAllMarkedPieces(), (std::vector<CellPos>{{3, 0}, {5, 5}}));
    h.Advance(0.18);
    EXPECT_EQ(Marks(), 2);
    h.Advance(0.02);
    // The first markable stone in row order.
    EXPECT_EQ(h.Game().GetAllMarkedPieces(), (std::vector<CellPos>{{3, 0}, {5, 5}, {2, 0}}));
    EXPECT_EQ(h.State(), GameState::PlacingPieces);
    EXPECT_EQ(h.Current(), Player::Black);
    EXPECT_TRUE(h.World().Log().Contains(engine::LogLevel::Warning,
                                         "[ProcessAITurn] AI实际标记数不足(2/3)，尝试自动补全"));
    // The strategy, too, has to know of the mark that the board scan added, or its later answers
    // would start from a wrong picture.
    EXPECT_TRUE(Ai().IsPositionMarked({2, 0}));
    h.Advance(0.2);
    EXPECT_FALSE(h.Game().IsProcessingAITurn());
}

TEST_F(ComputerTurnTest, TheComputerRemovesFirstInTheTransitionThenTheHumanIsPrompted) {
    h.PressStart();
    // (5,5) is the last empty cell, so Black's tap there fills the board and starts the
    // transition, in which White removes a stone first.
    h.LoadBoard({"BWBWBW", "WBWBWB", "BWBWBW", "WBWBWB", "BWBWBW", "WBWBW."});
    Ai().transitionRemovals = {{0, 0}};
    ASSERT_TRUE(h.Tap(5, 5));
    EXPECT_EQ(h.Current(), Player::White);
    EXPECT_TRUE(h.Game().IsProcessingAITurn());
    h.Advance(1.05);
    EXPECT_EQ(h.BoardRows()[0], ".WBWBW");
    EXPECT_EQ(h.Current(), Player::Black);
    EXPECT_EQ(h.Message(), "请黑方移除棋子");
    ASSERT_TRUE(h.Tap(0, 1));
    // The human's removal is the second of the pair and ends the transition, with Black to move
    // first.
    EXPECT_EQ(h.State(), GameState::MovingPieces);
    EXPECT_EQ(h.Current(), Player::Black);
}

TEST_F(ComputerTurnTest, InvalidMoveAnswersPassTheTurnToTheHuman) {
    PlayIntoMovingPhase();
    ASSERT_TRUE(h.Tap(1, 1));
    ASSERT_TRUE(h.Tap(0, 1));
    ASSERT_EQ(h.Current(), Player::White);
    // The first answer fails on its stone and the second on its target, as (2,0) holds a Black
    // stone. Each has its own message, and both give up the turn.
    Ai().moves = {{{3, 2}, {3, 3}}, {{1, 0}, {2, 0}}};  // a stone without moves, a wrong target
    h.Advance(1.05);
    EXPECT_EQ(h.Message(), "AI移动无效，轮到黑方");
    EXPECT_EQ(h.Current(), Player::Black);
    EXPECT_FALSE(h.Game().IsProcessingAITurn());
    // Black moves back and forth between free cells just to hand the turn over for the second
    // answer.
    ASSERT_TRUE(h.Tap(0, 1));
    ASSERT_TRUE(h.Tap(0, 0));
    ASSERT_EQ(h.Current(), Player::White);
    h.Advance(1.05);
    EXPECT_EQ(h.Message(), "AI目标无效，轮到黑方");
    EXPECT_EQ(h.Current(), Player::Black);
}

TEST_F(ComputerTurnTest, AMoveOfTheHumansStoneIsRefusedAndLeavesItsRecord) {
    PlayIntoMovingPhase();
    ASSERT_TRUE(h.Tap(1, 1));
    ASSERT_TRUE(h.Tap(0, 1));
    const std::string picture = h.ShownStone(0, 1);
    // Unlike the invalid answers in the test above, this one is refused as an illegal operation,
    // and White keeps the turn.
    Ai().moves = {{{0, 1}, {1, 1}}};  // Black's stone, to a free neighbour
    h.Advance(1.05);
    EXPECT_EQ(h.Message(), "无效操作：此棋子无法移动。");
    EXPECT_EQ(h.Current(), Player::White);  // the computer tries again later
    EXPECT_EQ(h.BoardRows()[0], ".BBWBW");
    const BoardCell* source = h.Board().GetLogicalCell(0, 1);
    ASSERT_TRUE(source->pieceData.has_value());
    EXPECT_EQ(source->pieceData->owner, Player::Black);
    EXPECT_EQ(source->pieceData->pieceSprite->name, picture);
    EXPECT_FALSE(h.Board().GetLogicalCell(1, 1)->pieceData.has_value());
}

TEST_F(ComputerTurnTest, DuringAVoidMoveRewardTheComputerWaitsForTheTurnToPass) {
    PlayIntoMovingPhase();
    // The move to (2,2) completes the White square (1,1), (1,2), (2,1), (2,2). Black's four stones
    // form a square of their own in the lower left corner, so there is nothing to remove.
    h.LoadBoard({"......", ".WW...", ".W....", "..W...", "BB....", "BB...."});
    Ai().moves = {{{3, 2}, {2, 2}}};  // completes a square; every Black stone is protected
    h.SetCurrent(Player::White);
    ASSERT_TRUE(RunUntil([&] { return h.Message() == "对方所有棋子都受保护，奖励作废。"; }));
    h.Advance(1.55);
    EXPECT_EQ(h.Current(), Player::Black);
    EXPECT_EQ(h.Message(), "黑方移动棋子");
    // The strategy must not be asked for a removal during the pause, and the message that would
    // end such a removal must not appear.
    EXPECT_TRUE(Ai().removeCounts.empty());
    EXPECT_FALSE(h.SawMessage("所有棋子受保护，奖励结束"));
    EXPECT_EQ(h.State(), GameState::MovingPieces);
}

TEST_F(ComputerTurnTest, WhenItsMoveLeavesTheHumanBlockedTheExchangePromptStays) {
    PlayIntoMovingPhase();
    // After White moves to (0,1), the stone in the corner has White at its right and below it. The
    // free diagonal cell (1,1) does not help, so Black is blocked.
    h.LoadBoard({"B.W...", "W.....", "......", "......", "......", "......"});
    Ai().moves = {{{0, 2}, {0, 1}}};
    h.SetCurrent(Player::White);
    ASSERT_TRUE(RunUntil([&] { return h.State() == GameState::TransitionPhase; }));
    // One more frame, so that whatever closes the computer's turn has its chance to overwrite the
    // prompt and the test would notice.
    h.Step();
    EXPECT_EQ(h.Current(), Player::Black);
    EXPECT_EQ(h.Message(), "黑方无路可走，请先移除对方一枚未受保护的棋子");
    ASSERT_TRUE(h.Tap(0, 1));
    EXPECT_EQ(h.Current(), Player::White);
}

TEST_F(ComputerTurnTest, APartialRemovalProposalIsCompletedAfterAnotherThinkingTime) {
    PlayIntoMovingPhase();
    // White's move from (1,5) to (0,5) completes the top row and earns three removals. Black
    // starts with 8 stones.
    h.LoadBoard({"WWWWW.", ".....W", "B.B.B.", ".B.B..", "B.B.B.", "......"});
    Ai().moves = {{{1, 5}, {0, 5}}};
    // Of the first answer just (2,0) counts, which leaves 7 stones and two removals open. The
    // second answer takes the other two, down to 5.
    Ai().removals = {{{2, 0}, {0, 0}}, {{2, 2}, {2, 4}}};  // (0,0) is the computer's own
    h.SetCurrent(Player::White);
    ASSERT_TRUE(RunUntil([&] { return h.State() == GameState::RemovingAfterMove; }));
    ASSERT_TRUE(RunUntil([&] { return Rules().GetBlackPiecesCount() == 7; }));
    EXPECT_EQ(Ai().removeCounts, std::vector<int>{3});
    // A short removal list is not completed from the board as marks are: nothing happens for now,
    // and the strategy is asked again for the remaining two.
    h.Advance(0.3);
    EXPECT_EQ(h.Game().GetPiecesToRemoveCount(), 2);
    EXPECT_EQ(h.State(), GameState::RemovingAfterMove);
    EXPECT_EQ(Rules().GetBlackPiecesCount(), 7);
    ASSERT_TRUE(RunUntil([&] { return Rules().GetBlackPiecesCount() == 5; }, 2.0));
    EXPECT_EQ(Ai().removeCounts, (std::vector<int>{3, 2}));
    h.Advance(0.25);
    EXPECT_EQ(h.State(), GameState::MovingPieces);
    EXPECT_EQ(h.Current(), Player::Black);
}

TEST_F(ComputerTurnTest, ARemovalThatEndsTheMatchStopsTheComputer) {
    PlayIntoMovingPhase();
    // Black has four stones, so the first of the three removals leaves three and ends the match.
    h.LoadBoard({"WWWWW.", ".....W", "B.B...", "......", "B.B...", "......"});
    Ai().moves = {{{1, 5}, {0, 5}}};
    Ai().removals = {{{2, 0}, {2, 2}, {4, 0}}};
    int ends = 0;
    h.Game().OnGameOver.Subscribe([&](Player winner, bool resigned) {
        ++ends;
        EXPECT_EQ(winner, Player::White);
        EXPECT_FALSE(resigned);
    });
    h.SetCurrent(Player::White);
    ASSERT_TRUE(RunUntil([&] { return h.State() == GameState::GameOver; }, 4.0));
    EXPECT_EQ(Rules().GetBlackPiecesCount(), 3);
    // Long enough for the two remaining removals of the answer to show up if the computer went on
    // after the end.
    h.Advance(2.0);
    EXPECT_EQ(Rules().GetBlackPiecesCount(), 3);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(h.Message(), "白方获胜！");
    EXPECT_FALSE(h.Game().IsProcessingAITurn());
}

TEST_F(ComputerTurnTest, CasualThinkingTimesLieBetweenTheBoundsWhateverTheirOrder) {
    h.Settings().SetCasualMode(true);
    // The bounds are set the wrong way round on purpose: the thinking time must still lie between
    // 5 and 10 seconds.
    h.Game().casualAIThinkingTimeMin = 10;
    h.Game().casualAIThinkingTimeMax = 5;
    for (int match = 0; match < 5; ++match) {
        h.Game().SetPlayerFirstTurn(false);
        h.PressStart();
        Ai().placements = {{1, 1}};
        // Nothing may happen before 5 s, and the stone must be there by 4.99 + 5.1 = 10.09 s.
        // Several matches are played because the time may differ within the bounds.
        h.Advance(4.99, 0.05f);
        EXPECT_EQ(Rules().GetWhitePiecesCount(), 0);
        ASSERT_TRUE(RunUntil([&] { return Rules().GetWhitePiecesCount() == 1; }, 5.1));
    }
}

// A failing strategy in any state must leave the computer's turn finished, never stuck.
TEST_F(ComputerTurnTest, AFailingStrategyNeverLeavesTheTurnStuck) {
    // Either the turn is over or a sequence is still running that will end it. Processing without
    // a sequence is the stuck state this test looks for.
    auto finished = [&] {
        return !h.Game().IsProcessingAITurn() || h.Game().IsAITurnSequenceRunning();
    };

    // Placing: handled as a refused cell.
    h.Game().SetPlayerFirstTurn(false);
    h.PressStart();
    Ai().failing = true;
    h.Advance(1.05);
    EXPECT_TRUE(finished());
    EXPECT_EQ(h.Message(), "无效操作：此处不可落子。");
    EXPECT_TRUE(h.World().Log().Contains(engine::LogLevel::Error, "scripted failure"));

    // Marking: an empty proposal, then the board scan.
    Ai().failing = false;
    // White needs a working answer to complete the row and reach the marking state, so the failure
    // is switched off here and on again once marking begins. Black's three stones are exactly the
    // three marks due.
    h.LoadBoard({"WWWWW.", "......", "B.B.B.", "......", "......", "......"});
    Ai().placements = {{0, 5}};
    ASSERT_TRUE(RunUntil([&] { return h.State() == GameState::Marking; }));
    Ai().failing = true;
    ASSERT_TRUE(RunUntil([&] { return h.State() == GameState::PlacingPieces; }, 3.0));
    EXPECT_EQ(h.Game().GetAllMarkedPieces().size(), 3u);
    h.Advance(0.5);
    EXPECT_TRUE(finished());

    // Transition: as no answer, so the transition ends.
    h.PressStart();
    Ai().failing = false;
    h.LoadBoard({"BWBWBW", "WBWBWB", "BWBWBW", "WBWBWB", "BWBWBW", "WBWBW."});
    ASSERT_TRUE(h.Tap(5, 5));
    Ai().failing = true;
    h.Advance(1.05);
    // Without an answer no stone is removed, so the board stays full and the moving phase starts
    // with neither side able to move.
    EXPECT_EQ(h.State(), GameState::MovingPieces);
    EXPECT_TRUE(h.SawMessage("走棋阶段开始，双方都无路可走，游戏无法继续"));
    EXPECT_TRUE(finished());
}

TEST_F(ComputerTurnTest, AFailingStrategyWhileMovingOrRemovingPassesOrRetries) {
    auto finished = [&] {
        return !h.Game().IsProcessingAITurn() || h.Game().IsAITurnSequenceRunning();
    };
    PlayIntoMovingPhase();
    ASSERT_TRUE(h.Tap(1, 1));
    ASSERT_TRUE(h.Tap(0, 1));
    Ai().failing = true;
    h.Advance(1.05);
    EXPECT_EQ(h.Message(), "AI出错，轮到黑方");
    EXPECT_EQ(h.Current(), Player::Black);
    EXPECT_TRUE(finished());

    // Removing: as an empty list; the computer asks again until it gets an answer.
    h.LoadBoard({"WWWWW.", ".....W", "B.B.B.", ".B.B..", "B.B.B.", "......"});
    // Working again for the move that earns the reward, failing from the first removal question
    // on.
    Ai().failing = false;
    Ai().moves = {{{1, 5}, {0, 5}}};
    h.SetCurrent(Player::White);
    ASSERT_TRUE(RunUntil([&] { return h.State() == GameState::RemovingAfterMove; }));
    Ai().failing = true;
    // Time for more than one question: the computer must keep asking without passing the turn or
    // dropping the reward.
    h.Advance(3.0);
    EXPECT_TRUE(finished());
    EXPECT_EQ(h.State(), GameState::RemovingAfterMove);
    Ai().failing = false;
    // Once an answer is there the three removals go through, from 8 Black stones to 5.
    Ai().removals = {{{2, 0}, {2, 2}, {2, 4}}};
    ASSERT_TRUE(RunUntil([&] { return h.State() == GameState::MovingPieces; }, 3.0));
    EXPECT_EQ(Rules().GetBlackPiecesCount(), 5);
}

}  // namespace
