/*
 * Exercises the placing phase: a legal placement changes the board and then either earns a reward,
 * fills the board or passes the turn. The tests compare the returned result with the engine's
 * state and with the ordered event log, which is attached after setup. Full rows and columns pay
 * once per player, and that usage outlives a newly loaded board, so some tests play a first
 * placement just to spend a line. Resetting, forced changes of player or state, and the read-only
 * queries are covered at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RulesTestSupport.h"
#include "core/GameRules.h"
#include "engine/Log.h"

using namespace game;
using test::BoardFromRows;
using test::Entries;
using test::EventLog;
using test::Prepare;

namespace {

class PlacementTest : public ::testing::Test {
protected:
    GameRules rules{6, 1};
};

TEST_F(PlacementTest, APlainPlacementPassesTheTurn) {
    rules.ForceSetCurrentPlayer(Player::Black);
    EventLog events(rules);
    const GameRuleResult result = rules.PlacePiece(2, 3);
    EXPECT_TRUE(result.success);
    EXPECT_EQ(result.message, "黑方放置了棋子");
    EXPECT_EQ(result.rewardType, RewardType::None);
    // The result does not name the next player after a plain placement. Who is to act must be read
    // from the turn event or GetCurrentPlayer.
    EXPECT_EQ(result.nextPlayer, Player::None);
    EXPECT_FALSE(result.triggerTransitionPhase);
    EXPECT_EQ(events.entries, (Entries{"board", "turn:White"}));
    EXPECT_EQ(rules.GetBoardStateCopy()(2, 3), PieceType::Black);
    EXPECT_EQ(rules.GetCurrentPlayer(), Player::White);
    EXPECT_EQ(rules.GetTurnCount(Player::Black), 2);
    EXPECT_EQ(rules.GetTurnCount(Player::White), 1);
    EXPECT_EQ(rules.GetCurrentGameState(), GameState::PlacingPieces);

    EXPECT_EQ(rules.PlacePiece(0, 0).message, "白方放置了棋子");
    EXPECT_EQ(rules.GetBoardStateCopy()(0, 0), PieceType::White);
}

TEST_F(PlacementTest, InvalidPlacementsChangeNothing) {
    rules.ForceSetCurrentPlayer(Player::Black);
    // Leaves White to act and (1,1) occupied, so the loop tests one taken cell and one step beyond
    // each of the four edges.
    rules.PlacePiece(1, 1);
    const Board before = rules.GetBoardStateCopy();
    EventLog events(rules);
    for (CellPos p :
         {CellPos{1, 1}, CellPos{-1, 0}, CellPos{0, -1}, CellPos{6, 0}, CellPos{0, 6}}) {
        SCOPED_TRACE(::testing::Message() << "(" << p.x << "," << p.y << ")");
        EXPECT_FALSE(rules.IsValidPlacement(p.x, p.y));
        const GameRuleResult result = rules.PlacePiece(p.x, p.y);
        EXPECT_FALSE(result.success);
        EXPECT_EQ(result.message, "无效的位置");
    }
    EXPECT_TRUE(events.entries.empty());
    EXPECT_EQ(rules.GetBoardStateCopy(), before);
    EXPECT_EQ(rules.GetCurrentPlayer(), Player::White);
}

TEST_F(PlacementTest, CompletingARowEarnsALineAndKeepsTheTurn) {
    Prepare(rules, BoardFromRows({"BBBBB.", "WWW...", "......", "......", "......", "......"}),
            Player::Black);
    EventLog events(rules);
    const GameRuleResult result = rules.PlacePiece(0, 5);
    EXPECT_TRUE(result.success);
    EXPECT_EQ(result.rewardType, RewardType::Line);
    // Completing a line pays 3 stones to mark, while a square pays 1.
    EXPECT_EQ(result.rewardCount, 3);
    EXPECT_EQ(result.message, "黑方触发了六连直线奖励！可以标记对方3个棋子");
    EXPECT_FALSE(result.triggerTransitionPhase);
    EXPECT_EQ(events.entries, (Entries{"board", "reward:Line:Black:3"}));
    EXPECT_EQ(rules.GetCurrentGameState(), GameState::Marking);
    EXPECT_EQ(rules.GetCurrentPlayer(), Player::Black);
    // The turn has not ended while stones remain to be marked, so the counter stays at 1.
    EXPECT_EQ(rules.GetTurnCount(Player::Black), 1);

    EXPECT_FALSE(rules.IsRowLineAvailable(0, Player::Black));
    EXPECT_TRUE(rules.IsRowLineAvailable(0, Player::White));
    EXPECT_FALSE(rules.IsRowLineAvailable(0));  // the current player, Black
    EXPECT_TRUE(rules.IsColLineAvailable(5, Player::Black));
    // The pair is rows, then columns. Black has spent one of six rows and no column, and White's
    // own allowance is untouched.
    EXPECT_EQ(rules.GetRemainingLineRewardsByLine(Player::Black), std::make_pair(5, 6));
    EXPECT_EQ(rules.GetRemainingLineRewardsByLine(Player::White), std::make_pair(6, 6));

    const auto& history = rules.GetPositionRewardHistory();
    ASSERT_EQ(history.size(), 1u);
    const PositionRewardHistory& record = history.at({0, 5});
    // A placement is given no sprite name, so the key is built from the colour and the cell.
    EXPECT_EQ(record.pieceId, "Black_Place_0_5");
    EXPECT_EQ(record.lastRewardTurn, 1);
    EXPECT_EQ(record.player, Player::Black);
    EXPECT_EQ(record.position, (CellPos{0, 5}));
    // A placed stone comes from nowhere, so its previous position is the cell itself.
    EXPECT_EQ(record.previousPosition, (CellPos{0, 5}));
}

TEST_F(PlacementTest, ARowAndAColumnAtOnceEarnOneLineAndUseUpBoth) {
    Prepare(rules, BoardFromRows({"BBBBB.", ".....B", ".....B", ".....B", ".....B", ".....B"}),
            Player::Black);
    EventLog events(rules);
    const GameRuleResult result = rules.PlacePiece(0, 5);
    EXPECT_EQ(result.rewardType, RewardType::Line);
    // The two lines share one reward of 3, not 6, yet both are marked as used, which leaves 5 rows
    // and 5 columns.
    EXPECT_EQ(result.rewardCount, 3);
    EXPECT_EQ(events.entries, (Entries{"board", "reward:Line:Black:3"}));
    EXPECT_FALSE(rules.IsRowLineAvailable(0, Player::Black));
    EXPECT_FALSE(rules.IsColLineAvailable(5, Player::Black));
    EXPECT_EQ(rules.GetRemainingLineRewardsByLine(Player::Black), std::make_pair(5, 5));
}

TEST_F(PlacementTest, ALineTakesPrecedenceOverASquare) {
    Prepare(rules, BoardFromRows({"BBBBB.", "....BB", "......", "......", "......", "......"}),
            Player::Black);
    // The stone at (0,5) fills row 0 and also closes the square with (0,4), (1,4) and (1,5). Only
    // the line is paid, and the block's count of 1 is not added.
    const GameRuleResult result = rules.PlacePiece(0, 5);
    EXPECT_EQ(result.rewardType, RewardType::Line);
    EXPECT_EQ(result.rewardCount, 3);
}

// A line in a row or column the player has used up earns nothing; a square still earns a block.
TEST_F(PlacementTest, UsedUpLinesAreReportedWithOneBasedNumbers) {
    struct Case {
        const char* name;
        Board board;   // Black is about to place at (0, 5)
        bool rowUsed;  // Black used row 0 before
        bool colUsed;  // Black used column 5 before
        Player placer;
        std::string message;  // empty: no used-up message
        RewardType reward;
    };
    const Board rowOnly =
        BoardFromRows({"BBBBB.", "WW....", "......", "......", "......", "......"});
    const Board rowAndSquare =
        BoardFromRows({"BBBBB.", "....BB", "......", "......", "......", "......"});
    const Board colOnly =
        BoardFromRows({"......", ".....B", ".....B", ".....B", ".....B", ".....B"});
    const Board both = BoardFromRows({"BBBBB.", ".....B", ".....B", ".....B", ".....B", ".....B"});
    // A used-up message appears only when no open line was completed. With the row spent but the
    // column open, the line is paid and nothing is said about the row. In the second case the row
    // is reported and the square still pays.
    const Case cases[] = {
        {"row used", rowOnly, true, false, Player::Black, "第1行的六连奖励已用尽",
         RewardType::None},
        {"row used, square formed", rowAndSquare, true, false, Player::Black,
         "第1行的六连奖励已用尽", RewardType::Block},
        {"column used", colOnly, false, true, Player::Black, "第6列的六连奖励已用尽",
         RewardType::None},
        {"both used", both, true, true, Player::Black, "第1行与第6列的六连奖励已用尽",
         RewardType::None},
        {"row used, column still open", both, true, false, Player::Black, "", RewardType::Line},
        {"black's row is still open to white", rowOnly, true, false, Player::White, "",
         RewardType::Line},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameRules engine(6, 1);
        // Use up Black's lines through the reward rule itself, then set up the case.
        if (c.rowUsed) {
            // Column 5 is otherwise empty, so the stone at (0,5) spends row 0 and nothing else.
            // The column setup below mirrors this with an empty row 0.
            Prepare(engine,
                    BoardFromRows({"BBBBB.", "......", "......", "......", "......", "......"}),
                    Player::Black);
            ASSERT_EQ(engine.PlacePiece(0, 5).rewardType, RewardType::Line);
        }
        if (c.colUsed) {
            // When both flags are set, this second Prepare loads a new board but keeps row 0
            // spent, so the two steps add up.
            Prepare(engine,
                    BoardFromRows({"......", ".....B", ".....B", ".....B", ".....B", ".....B"}),
                    Player::Black);
            ASSERT_EQ(engine.PlacePiece(0, 5).rewardType, RewardType::Line);
        }
        // The table entry is const and its boards are drawn for Black, so a copy is recoloured
        // when White places. "BBBBB." becomes "WWWWW.", and White completes the row that only
        // Black has spent.
        Board board = c.board;
        if (c.placer == Player::White) {
            for (int r = 0; r < 6; ++r) {
                for (int col = 0; col < 6; ++col) {
                    if (board(r, col) != PieceType::Empty)
                        board(r, col) =
                            board(r, col) == PieceType::Black ? PieceType::White : PieceType::Black;
                }
            }
        }
        Prepare(engine, board, c.placer);
        EventLog events(engine);
        const GameRuleResult result = engine.PlacePiece(0, 5);
        EXPECT_TRUE(result.success);
        EXPECT_EQ(result.rewardType, c.reward);
        Entries expected;
        // On a placement the used-up message is sent before the board event, so the order of these
        // pushes matters.
        if (!c.message.empty()) expected.push_back("msg:" + c.message);
        expected.push_back("board");
        if (c.reward == RewardType::None) {
            EXPECT_EQ(result.message, GameRules::GetPlayerNameCN(c.placer) + "放置了棋子");
            // Without a reward the turn passes to the opponent; with one, the reward event takes
            // the place of the turn event.
            expected.push_back(std::string("turn:") + ToString(Opponent(c.placer)));
        } else {
            expected.push_back(std::string("reward:") + ToString(c.reward) + ":" +
                               ToString(c.placer) + ":" +
                               (c.reward == RewardType::Line ? "3" : "1"));
        }
        EXPECT_EQ(events.entries, expected);
    }
}

TEST_F(PlacementTest, ASquareThatFillsTheBoardGoesToMarkingFirst) {
    Prepare(rules, BoardFromRows({"BWBWBW", "WBWBWB", "BWBWBW", "WBWBWB", "BWBWBB", "WBWBB."}),
            Player::Black);
    EventLog events(rules);
    const GameRuleResult result = rules.PlacePiece(5, 5);
    EXPECT_TRUE(result.success);
    EXPECT_EQ(result.rewardType, RewardType::Block);
    EXPECT_EQ(result.rewardCount, 1);
    EXPECT_EQ(result.message, "黑方形成了2x2方块，可以标记对方1个棋子");
    // The flag reports that the board is full while the state is still Marking, so the transition
    // waits until the reward has been dealt with. A caller must look at both.
    EXPECT_TRUE(result.triggerTransitionPhase);
    EXPECT_EQ(rules.GetCurrentGameState(), GameState::Marking);
    EXPECT_EQ(events.entries, (Entries{"board", "reward:Block:Black:1"}));
}

TEST_F(PlacementTest, FillingTheBoardWithoutAFormationEntersTheTransition) {
    Prepare(rules, BoardFromRows({"BWBWBW", "WBWBWB", "BWBWBW", "WBWBWB", "BWBWBW", "WBWBW."}),
            Player::Black);
    EventLog events(rules);
    // The last cell has White above it and to its left, so no square forms, and neither row 5 nor
    // column 5 is all black.
    const GameRuleResult result = rules.PlacePiece(5, 5);
    EXPECT_TRUE(result.success);
    EXPECT_EQ(result.message, "棋盘已满，进入中转阶段");
    EXPECT_TRUE(result.triggerTransitionPhase);
    EXPECT_EQ(result.rewardType, RewardType::None);
    EXPECT_EQ(events.entries, (Entries{"board", "msg:棋盘已满，进入中转阶段"}));
    EXPECT_EQ(rules.GetCurrentGameState(), GameState::TransitionPhase);
    // Filling the board does not end the turn: Black stays the current player and its counter does
    // not move.
    EXPECT_EQ(rules.GetCurrentPlayer(), Player::Black);
    EXPECT_EQ(rules.GetTurnCount(Player::Black), 1);
}

TEST_F(PlacementTest, ResetClearsEverythingAndLeavesWhiteToAct) {
    Prepare(rules, BoardFromRows({"BBBBB.", "......", "......", "......", "......", "......"}),
            Player::Black);
    // These three calls give the reset something to clear: a spent row, a reward record, an
    // advanced counter and a later phase.
    rules.PlacePiece(0, 5);
    rules.CompleteRewardAction(RewardType::Line);
    rules.TransitionToNextPhase(GameState::MovingPieces);

    EventLog events(rules);
    rules.ResetGame();
    // A reset raises a single board event and no turn event.
    EXPECT_EQ(events.entries, (Entries{"board"}));
    EXPECT_EQ(rules.GetBoardStateCopy(), Board(6));
    EXPECT_EQ(rules.GetCurrentPlayer(), Player::White);
    EXPECT_EQ(rules.GetCurrentGameState(), GameState::PlacingPieces);
    EXPECT_TRUE(rules.IsPlacingPhase());
    EXPECT_EQ(rules.GetTurnCount(Player::Black), 1);
    EXPECT_EQ(rules.GetTurnCount(Player::White), 1);
    EXPECT_TRUE(rules.GetPositionRewardHistory().empty());
    EXPECT_TRUE(rules.IsRowLineAvailable(0, Player::Black));
}

TEST_F(PlacementTest, ForcedPlayerAndStateChangeOnlyWhenDifferent) {
    EventLog events(rules);
    // A new engine already has White to act, so this changes nothing and raises no event.
    rules.ForceSetCurrentPlayer(Player::White);
    EXPECT_TRUE(events.entries.empty());
    rules.ForceSetCurrentPlayer(Player::Black);
    EXPECT_EQ(events.entries, (Entries{"turn:Black"}));
    // Forcing a player leaves both counters alone, unlike SwitchPlayer, which counts the ended
    // turn.
    EXPECT_EQ(rules.GetTurnCount(Player::Black), 1);
    EXPECT_EQ(rules.GetTurnCount(Player::White), 1);

    rules.ForceSetGameState(GameState::TransitionPhase);
    EXPECT_EQ(rules.GetCurrentGameState(), GameState::TransitionPhase);
    // Still the one turn event from above, since forcing the state raises nothing.
    EXPECT_EQ(events.entries.size(), 1u);
}

TEST_F(PlacementTest, PlacementsAndBoardCopiesAreRowMajorAndDetached) {
    Prepare(rules, BoardFromRows({"BWBWBW", "WBWBWB", "BW.WBW", "WBWBWB", "B.BWBW", "WBWBW."}),
            Player::Black);
    EXPECT_EQ(rules.GetAllValidPlacements(), (std::vector<CellPos>{{2, 2}, {4, 1}, {5, 5}}));

    Board copy = rules.GetBoardState();
    // The board was taken by value, so this write stays in the copy and (2,2) is still empty in
    // the engine.
    copy(2, 2) = PieceType::White;
    EXPECT_EQ(rules.GetBoardStateCopy()(2, 2), PieceType::Empty);
    // A board of size 8 does not fit an engine of size 6 and is refused with false.
    EXPECT_FALSE(rules.LoadBoardState(Board(8)));
}

TEST_F(PlacementTest, LineAvailabilityOutsideTheBoardIsFalse) {
    // Valid indices run from 0 to 5. An index outside gives false, the same answer as a spent
    // line, so the caller cannot tell the two apart.
    EXPECT_FALSE(rules.IsRowLineAvailable(-1));
    EXPECT_FALSE(rules.IsRowLineAvailable(6, Player::Black));
    EXPECT_FALSE(rules.IsColLineAvailable(6));
    EXPECT_TRUE(rules.IsColLineAvailable(5));
    EXPECT_EQ(rules.GetRemainingLineRewardsByLine(), std::make_pair(6, 6));
}

}  // namespace
