/*
 * Exercises the moving phase: which steps are legal, what a move does to the board, the turn and
 * the counters, and when a formation made by moving earns a reward. Each test loads a board drawn
 * as rows of text, then attaches an event log, so the log holds just what the calls under test
 * raise, in order. A reward keeps the turn with the mover until CompleteRewardAction passes it on.
 * The second fixture leaves the board out and calls the reward history directly, stepping the turn
 * counters to test how many turns must lie between two rewards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RulesTestSupport.h"
#include "core/GameRules.h"
#include "engine/Calendar.h"
#include "engine/DateTime.h"
#include "engine/Log.h"

using namespace game;
using test::BoardFromRows;
using test::Entries;
using test::EventLog;
using test::Prepare;

namespace {

class MovementTest : public ::testing::Test {
protected:
    // The board is 6 by 6. GoogleTest builds the fixture anew for each test, so used-up lines,
    // counters and reward records do not carry over from one test to the next.
    GameRules rules{6, 1};
};

TEST_F(MovementTest, ValidMovesFollowTheNeighbourOrder) {
    Prepare(rules, BoardFromRows({"B.....", "......", "..W...", "......", "......", "....BW"}),
            Player::Black, GameState::MovingPieces);
    struct Case {
        CellPos from;
        std::vector<CellPos> moves;
    };
    // In a CellPos x is the row and y the column. For (5,5), down and right leave the board and
    // the black stone at (5,4) blocks left, so up to (4,5) is the one move left.
    const Case cases[] = {
        {{2, 2}, {{1, 2}, {3, 2}, {2, 1}, {2, 3}}},  // up, down, left, right; owner not checked
        {{0, 0}, {{1, 0}, {0, 1}}},
        {{5, 5}, {{4, 5}}},
        {{5, 4}, {{4, 4}, {5, 3}}},
        {{3, 3}, {}},   // empty cell
        {{6, 0}, {}},   // outside
        {{-1, 2}, {}},  // outside
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "(" << c.from.x << "," << c.from.y << ")");
        EXPECT_EQ(rules.GetValidMoves(c.from.x, c.from.y), c.moves);
    }
}

TEST_F(MovementTest, InvalidMovesAreRefusedSilently) {
    Prepare(rules, BoardFromRows({"BW....", "......", "..B...", "......", "......", "......"}),
            Player::Black, GameState::MovingPieces);
    const Board before = rules.GetBoardStateCopy();
    EventLog events(rules);
    struct Case {
        const char* name;
        int fr, fc, tr, tc;
    };
    // Black is to move, and each row breaks the rule it is named after. From (2,2) to (4,2) stays
    // in one column but spans two rows; standing still fails as well, since a move must go to a
    // neighbouring empty cell.
    const Case cases[] = {
        {"diagonal", 2, 2, 3, 3},       {"two cells", 2, 2, 4, 2},
        {"onto a stone", 0, 0, 0, 1},   {"opponent's stone", 0, 1, 1, 1},
        {"empty source", 3, 3, 3, 4},   {"target outside", 0, 0, -1, 0},
        {"source outside", 6, 2, 5, 2}, {"standing still", 2, 2, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(rules.IsValidMove(c.fr, c.fc, c.tr, c.tc));
        EXPECT_FALSE(rules.MovePiece(c.fr, c.fc, c.tr, c.tc, "stone"));
    }
    // A refusal raises no event and no message, so the return value is the caller's one sign that
    // nothing happened.
    EXPECT_TRUE(events.entries.empty());
    EXPECT_EQ(rules.GetBoardStateCopy(), before);
    EXPECT_EQ(rules.GetCurrentPlayer(), Player::Black);
}

TEST_F(MovementTest, APlainMovePassesTheTurnAndLogsTheCounters) {
    Prepare(rules, BoardFromRows({"B.....", "......", "......", "......", "......", ".....W"}),
            Player::Black, GameState::MovingPieces);
    EventLog events(rules);
    engine::LogCapture log;
    EXPECT_TRUE(rules.MovePiece(0, 0, 0, 1, "BlackStone_1"));
    // The order is part of the contract: listeners hear of the new board before they hear that the
    // turn has changed.
    EXPECT_EQ(events.entries, (Entries{"board", "turn:White"}));
    EXPECT_EQ(rules.GetBoardStateCopy()(0, 1), PieceType::Black);
    EXPECT_EQ(rules.GetBoardStateCopy()(0, 0), PieceType::Empty);
    // The counter that rises is that of the player whose turn ends, here Black from 1 to 2, while
    // White stays at 1 as it starts its turn.
    EXPECT_EQ(rules.GetTurnCount(Player::Black), 2);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Debug,
                     "[GameRules.SwitchPlayer] 玩家切换为 白方，黑方回合计数：2，白方回合计数：1"));
}

TEST_F(MovementTest, AMoveThatCompletesASquareRecordsThenRewards) {
    Prepare(rules, BoardFromRows({"BB....", "B.....", ".B....", "......", "......", ".....W"}),
            Player::Black, GameState::MovingPieces);
    EventLog events(rules);
    bool recordedBeforeReward = false;
    // The handler looks into the history while the event is being raised. The record for (1,1)
    // must already be there, so a listener that reads the history sees the reward it is being told
    // about.
    rules.OnRewardTriggered.Subscribe([&](RewardType, Player, int) {
        recordedBeforeReward = rules.GetPositionRewardHistory().count({1, 1}) == 1;
    });
    EXPECT_TRUE(rules.MovePiece(2, 1, 1, 1, "BlackStone_3"));
    EXPECT_EQ(events.entries, (Entries{"board", "reward:Block:Black:1"}));
    EXPECT_TRUE(recordedBeforeReward);
    EXPECT_EQ(rules.GetCurrentGameState(), GameState::RemovingAfterMove);
    // Black keeps the turn because a stone still has to be removed; only CompleteRewardAction
    // below hands over to White.
    EXPECT_EQ(rules.GetCurrentPlayer(), Player::Black);
    const PositionRewardHistory& record = rules.GetPositionRewardHistory().at({1, 1});
    EXPECT_EQ(record.pieceId, "BlackStone_3");
    EXPECT_EQ(record.previousPosition, (CellPos{2, 1}));
    EXPECT_EQ(record.lastRewardTurn, 1);

    EXPECT_TRUE(rules.CompleteRewardAction(RewardType::Block));
    EXPECT_EQ(rules.GetCurrentGameState(), GameState::MovingPieces);
    EXPECT_EQ(rules.GetCurrentPlayer(), Player::White);
}

TEST_F(MovementTest, AMoveIntoAUsedUpRowWithoutASquarePassesTheTurn) {
    // Black earns row 0 by placement, then a stone leaves the row and comes back.
    Prepare(rules, BoardFromRows({"BBBBB.", "......", "......", "......", "......", "W....."}),
            Player::Black);
    ASSERT_EQ(rules.PlacePiece(0, 5).rewardType, RewardType::Line);
    // Prepare replaces the board but not the used-up lines, so row 0 stays spent for Black. The
    // move from (1,2) to (0,2) fills the row again and leaves row 1 empty, so no square forms
    // either.
    Prepare(rules, BoardFromRows({"BB.BBB", "..B...", "......", "......", "......", "W....."}),
            Player::Black, GameState::MovingPieces);
    EventLog events(rules);
    EXPECT_TRUE(rules.MovePiece(1, 2, 0, 2, "BlackStone_1"));
    // On a move the used-up message comes after the board event, whereas a placement sends it
    // before. The row number in the text counts from one, so row 0 reads as 1.
    EXPECT_EQ(events.entries, (Entries{"board", "msg:第1行的六连奖励已用尽", "turn:White"}));
    EXPECT_EQ(rules.GetCurrentGameState(), GameState::MovingPieces);
}

// A stone that earned a reward by moving A -> B may not earn one by moving straight back on its
// owner's next turn; one turn in between lifts the rule.
TEST_F(MovementTest, ShuttlingBackIsRefusedUntilATurnHasPassed) {
    // Squares complete at A = (1,1) (with the top-left stones) and at B = (2,1) (bottom-left).
    const Board start = BoardFromRows({"BB....", "BB....", "B.....", "BB....", "......", "..B..W"});
    for (int waitingTurns : {0, 1}) {
        SCOPED_TRACE(waitingTurns);
        GameRules engine(6, 1);
        Prepare(engine, start, Player::Black, GameState::MovingPieces);
        ASSERT_TRUE(engine.MovePiece(1, 1, 2, 1, "BlackStone_1"));  // A -> B: square at B
        ASSERT_EQ(engine.GetCurrentGameState(), GameState::RemovingAfterMove);
        ASSERT_TRUE(engine.CompleteRewardAction(RewardType::Block));
        ASSERT_TRUE(engine.MovePiece(5, 5, 4, 5, "WhiteStone_1"));
        // The reward at B is recorded in Black's turn 1. With no waiting round the way back falls
        // in turn 2, a gap of 1, which is refused; one round makes it turn 3, a gap of 2, which is
        // allowed. The black stone in row 5 moves without forming anything.
        for (int i = 0; i < waitingTurns; ++i) {
            ASSERT_TRUE(engine.MovePiece(5, 2, 5, 3, "BlackStone_2"));
            ASSERT_TRUE(engine.MovePiece(4, 5, 5, 5, "WhiteStone_1"));
        }
        EventLog events(engine);
        EXPECT_TRUE(engine.MovePiece(2, 1, 1, 1, "BlackStone_1"));  // B -> A: square at A
        EXPECT_EQ(engine.GetBoardStateCopy()(1, 1), PieceType::Black);
        // Only the reward is refused, not the move: the stone lands on A, two messages are sent
        // and the turn passes as after a plain move.
        if (waitingTurns == 0) {
            EXPECT_EQ(events.entries,
                      (Entries{"board", "msg:黑方的棋子不能在两个位置之间来回移动触发奖励。",
                               "msg:黑方的棋子不能在同一位置连续触发奖励。", "turn:White"}));
            EXPECT_EQ(engine.GetCurrentGameState(), GameState::MovingPieces);
            // A refused reward writes no record at A.
            EXPECT_EQ(engine.GetPositionRewardHistory().count({1, 1}), 0u);
        } else {
            EXPECT_EQ(events.entries, (Entries{"board", "reward:Block:Black:1"}));
            EXPECT_EQ(engine.GetCurrentGameState(), GameState::RemovingAfterMove);
        }
    }
}

TEST_F(MovementTest, AnEmptyKeyFallsBackToAUniqueKeyPerMove) {
    const Board start = BoardFromRows({"BB....", "BB....", "B.....", "BB....", "......", ".....W"});
    // Freezing the clock shows that the generated keys differ by more than the time at which they
    // were made.
    engine::Calendar::SetFixedUtcNow(engine::DateTime::FromTicks(638000000000000000, true));
    Prepare(rules, start, Player::Black, GameState::MovingPieces);
    engine::LogCapture log;
    ASSERT_TRUE(rules.MovePiece(1, 1, 2, 1, ""));
    EXPECT_TRUE(log.Contains(
        engine::LogLevel::Warning,
        "[GameRules.MovePiece] 警告：pieceSpriteName为空，无法正确跟踪奖励历史！位置：(2,1)"));
    ASSERT_TRUE(rules.CompleteRewardAction(RewardType::Block));
    ASSERT_TRUE(rules.MovePiece(5, 5, 4, 5, "WhiteStone_1"));
    // The clock has not moved, yet the move back is a different stone for the rules.
    ASSERT_TRUE(rules.MovePiece(2, 1, 1, 1, ""));
    engine::Calendar::ClearOverride();

    // With one shared key this return would be a shuttle one turn after the first reward and would
    // earn nothing. The reward state shows that the two moves were taken for different stones.
    EXPECT_EQ(rules.GetCurrentGameState(), GameState::RemovingAfterMove);
    const std::string first = rules.GetPositionRewardHistory().at({2, 1}).pieceId;
    const std::string second = rules.GetPositionRewardHistory().at({1, 1}).pieceId;
    // rfind with start position 0 can match only at the beginning, so this tests the prefix.
    EXPECT_EQ(first.rfind("未知棋子_Black_", 0), 0u) << first;
    EXPECT_NE(first, second);
}

TEST_F(MovementTest, PiecesAndMovesPerPlayerAreRowMajor) {
    Prepare(rules, BoardFromRows({"WB....", "BB....", "......", "......", "......", "W....B"}),
            Player::Black, GameState::MovingPieces);
    EXPECT_EQ(rules.GetAllPiecesOfCurrentPlayer(),
              (std::vector<CellPos>{{0, 1}, {1, 0}, {1, 1}, {5, 5}}));
    // Several moves: the last in neighbour order; (0,1) can only go right.
    const std::map<CellPos, CellPos> expected = {
        {{0, 1}, {0, 2}}, {{1, 0}, {2, 0}}, {{1, 1}, {1, 2}}, {{5, 5}, {5, 4}}};
    // The map keeps one target per stone, so it is not a full list of moves. The stone at (1,1)
    // can go down to (2,1) or right to (1,2), and right is kept; the one at (5,5) can go up or
    // left, and left is kept.
    EXPECT_EQ(rules.GetAllValidMovesForPlayer(Player::Black), expected);
    // A stone with moves up and right maps to the right-hand cell.
    EXPECT_EQ(rules.GetAllValidMovesForPlayer(Player::White).at({5, 0}), (CellPos{5, 1}));
    // The white stone in the corner is blocked and has no entry.
    EXPECT_EQ(rules.GetAllValidMovesForPlayer(Player::White).count({0, 0}), 0u);
}

TEST_F(MovementTest, BlockedPlayersAreAnnounced) {
    Prepare(rules, BoardFromRows({"WB....", "B.....", "......", "......", "......", "......"}),
            Player::Black, GameState::MovingPieces);
    EventLog events(rules);
    // True means blocked. Black can still move, so the call returns false and sends nothing.
    // White's corner stone has black stones to its right and below, so White gets the message, and
    // no turn event follows.
    EXPECT_FALSE(rules.HandleNoValidMovesForPlayer(Player::Black));
    EXPECT_TRUE(rules.HandleNoValidMovesForPlayer(Player::White));
    EXPECT_EQ(events.entries, (Entries{"msg:白方无路可走"}));
}

TEST_F(MovementTest, OnlyTheMovingPhaseCanBeEntered) {
    rules.ForceSetCurrentPlayer(Player::Black);
    EventLog events(rules);
    EXPECT_FALSE(rules.TransitionToNextPhase(GameState::PlacingPieces));
    EXPECT_TRUE(rules.IsPlacingPhase());
    EXPECT_EQ(rules.GetCurrentGameState(), GameState::PlacingPieces);
    EXPECT_TRUE(events.entries.empty());

    EXPECT_TRUE(rules.TransitionToNextPhase(GameState::MovingPieces));
    EXPECT_FALSE(rules.IsPlacingPhase());
    EXPECT_EQ(rules.GetCurrentGameState(), GameState::MovingPieces);
    // Entering the moving phase announces the turn again although the player is still Black, so
    // listeners can get a turn event without a change of player.
    EXPECT_EQ(events.entries, (Entries{"turn:Black"}));
}

TEST_F(MovementTest, SwitchAndTimeoutAdvanceTheEndingPlayersCounter) {
    rules.ForceSetCurrentPlayer(Player::Black);
    rules.SwitchPlayer();
    EXPECT_EQ(rules.GetCurrentPlayer(), Player::White);
    // Reads the counter of the player now to act. White has not finished a turn yet, so it is 1
    // although Black's has already gone up to 2.
    EXPECT_EQ(rules.GetCurrentTurnCount(), 1);
    rules.Timeout();
    EXPECT_EQ(rules.GetCurrentPlayer(), Player::Black);
    EXPECT_EQ(rules.GetCurrentTurnCount(), 2);
    EXPECT_EQ(rules.GetTurnCount(Player::White), 2);
}

// --- The re-trigger rule on its own ---

class RewardHistoryTest : public ::testing::Test {
protected:
    // Black to act in its turn `turn`.
    void BlackAtTurn(int turn) {
        rules.ForceSetCurrentPlayer(Player::Black);
        // Two switches make one round: the first ends Black's turn and raises its counter, the
        // second brings Black back. From 1 to 7 takes six rounds, which leave White's counter at 7
        // too. The loop only goes forward; a turn already passed needs ResetGame first.
        while (rules.GetTurnCount(Player::Black) < turn) {
            rules.SwitchPlayer();
            rules.SwitchPlayer();
        }
    }
    GameRules rules{6, 1};
    // b is one step from both a and c, while a and c touch only at a corner, so trips between them
    // run through b.
    const CellPos a{2, 2};
    const CellPos b{2, 3};
    const CellPos c{3, 3};
};

TEST_F(RewardHistoryTest, ShuttleAndSamePositionRulesByTurnGap) {
    struct Case {
        const char* name;
        int nowTurn;  // the record is made in Black's turn 7, moving a -> b
        CellPos to;
        CellPos from;
        std::string key;
        bool allowed;
        bool shuttleMessage;
    };
    // The first row is the trip a to b of turn 7 reversed in turn 8: gap 1, refused. In turn 9 the
    // gap is 2 and it is allowed. Going on to c is no reversal, and c has no record. The "same
    // cell" rows come back to b from c, so they test the position rule alone.
    const Case cases[] = {
        {"back on the next turn", 8, {2, 2}, {2, 3}, "s", false, true},
        {"back after a turn in between", 9, {2, 2}, {2, 3}, "s", true, false},
        {"onward on the next turn", 8, {3, 3}, {2, 3}, "s", true, false},
        {"another stone back", 8, {2, 2}, {2, 3}, "t", true, false},
        {"same cell on the next turn", 8, {2, 3}, {3, 3}, "s", false, false},
        {"same cell two turns later", 9, {2, 3}, {3, 3}, "s", true, false},
        {"same cell by another stone", 8, {2, 3}, {3, 3}, "t", true, false},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        // Clears the last case's record and sets the counters back to 1. It leaves White to act,
        // so BlackAtTurn has to follow.
        rules.ResetGame();
        BlackAtTurn(7);
        rules.RecordRewardTrigger(b, "s", a);
        BlackAtTurn(tc.nowTurn);
        EventLog events(rules);
        EXPECT_EQ(rules.CanTriggerRewardAtPosition(tc.to, tc.key, tc.from), tc.allowed);
        // Only the shuttle refusal sends a message from this call. The same-cell refusal is silent
        // here, though a full move reports it as well.
        EXPECT_EQ(events.entries,
                  tc.shuttleMessage ? Entries{"msg:黑方的棋子不能在两个位置之间来回移动触发奖励。"}
                                    : Entries{});
    }
}

TEST_F(RewardHistoryTest, OnlyTheCurrentPlayersRecordsCount) {
    BlackAtTurn(7);
    rules.RecordRewardTrigger(b, "s", a);
    rules.SwitchPlayer();  // White's turn 7
    rules.SwitchPlayer();  // Black's turn 8
    rules.SwitchPlayer();  // White's turn 8
    // White is in turn 8 and the record carries turn 7, so by the numbers alone both questions
    // would be refused. They are allowed because the record is Black's.
    EXPECT_TRUE(rules.CanTriggerRewardAtPosition(a, "s", b));
    EXPECT_TRUE(rules.CanTriggerRewardAtPosition(b, "s", c));
}

TEST_F(RewardHistoryTest, TheLatestRecordOfTheStoneDecidesTheShuttle) {
    BlackAtTurn(5);
    rules.RecordRewardTrigger(a, "s", b);  // b -> a in turn 5
    BlackAtTurn(7);
    rules.RecordRewardTrigger(b, "s", c);  // c -> b in turn 7
    BlackAtTurn(8);
    // The last trip was c to b, so only b to c counts as going back. The record at a dates from
    // turn 5, three turns ago, which is too old for the same-cell rule.
    EXPECT_TRUE(rules.CanTriggerRewardAtPosition(a, "s", b));   // not the latest trip
    EXPECT_FALSE(rules.CanTriggerRewardAtPosition(c, "s", b));  // straight back
}

TEST_F(RewardHistoryTest, EmptyKeysAreToleratedAndNeverRecorded) {
    engine::LogCapture log;
    EXPECT_TRUE(rules.CanTriggerRewardAtPosition(a, "", b));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning,
                     "[GameRules.CanTriggerRewardAtPosition] 警告：pieceId为空，默认允许触发奖励"));
    // Asking with an empty key is allowed with a warning, but recording is refused with an error.
    // A stored empty key would make unrelated stones look like the same one.
    rules.RecordRewardTrigger(a, "", b);
    EXPECT_TRUE(log.Contains(
        engine::LogLevel::Error,
        "[GameRules.RecordRewardTrigger] 错误：尝试记录奖励触发但提供的pieceId为空！位置: (2,2)"));
    EXPECT_TRUE(rules.GetPositionRewardHistory().empty());
}

TEST_F(RewardHistoryTest, ANewTriggerReplacesTheRecordAtItsPosition) {
    BlackAtTurn(3);
    rules.RecordRewardTrigger(b, "s", a);
    BlackAtTurn(4);
    rules.RecordRewardTrigger(b, "t", c);
    // The history is keyed by position and not by stone, so the entry for "s" is gone once "t"
    // earns a reward on the same cell.
    ASSERT_EQ(rules.GetPositionRewardHistory().size(), 1u);
    const PositionRewardHistory& record = rules.GetPositionRewardHistory().at(b);
    EXPECT_EQ(record.pieceId, "t");
    EXPECT_EQ(record.lastRewardTurn, 4);
    EXPECT_EQ(record.previousPosition, c);
}

TEST_F(RewardHistoryTest, DebugPrintListsRecordsAndCounters) {
    BlackAtTurn(2);
    rules.RecordRewardTrigger(b, "s", a);
    // Starts after the turns have been advanced, because switching players logs debug lines of its
    // own and the last check counts every captured line.
    engine::LogCapture log;
    rules.DebugPrintRewardHistory();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Debug, "==== 位置奖励历史记录 (共 1 条) ===="));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Debug,
                             "位置: (2,3), 棋子ID: s, 上次奖励回合: 2, 玩家: Black"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Debug, "黑方回合计数: 2, 白方回合计数: 2"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Debug, "当前玩家: Black"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Debug, "==== 历史记录打印完成 ===="));
    EXPECT_EQ(log.Lines().size(), 5u);
}

}  // namespace
