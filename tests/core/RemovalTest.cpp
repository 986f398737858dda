/*
 * Drives the engine's stone removal on hand-drawn 6x6 boards and checks return values, stone
 * counts, reward history and the events raised. A test usually loads a position through Prepare
 * and attaches an EventLog afterwards, so events from the setup stay out of the comparison. It
 * covers the normal removal with its end check, the removal for a named actor during the
 * transition and the random one, besides closing a reward and resigning. In a cell {x, y}, x is
 * the row and y the column, both from 0, so {1, 2} is the third character of the second string.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "RulesTestSupport.h"
#include "core/GameRules.h"
#include "engine/Log.h"
#include "engine/Random.h"

using namespace game;
using test::BoardFromRows;
using test::Entries;
using test::EventLog;
using test::FakeBoardView;
using test::Prepare;

namespace {

// Four black stones, nine white ones, scattered so that nothing is protected.
const Board& FourAgainstNine() {
    // Black stands on {0, 0}, {1, 2}, {3, 3} and {5, 0}, exactly the four stones a side needs, so
    // taking {1, 2} drops it below the minimum.
    static const Board board =
        BoardFromRows({"B.W.W.", "..B...", "W.W.W.", "...B..", "W.W.W.", "B....W"});
    return board;
}

class RemovalTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so no engine state passes from one test to the
    // next.
    GameRules rules{6, 1};
};

// The stone is removed in each of these states; what depends on the state is whether the removal
// also announces a winner.
TEST_F(RemovalTest, TheEndCheckRunsOutsideThePlacingAndTransitionStates) {
    struct Case {
        GameState state;
        bool ends;
    };
    const Case cases[] = {
        {GameState::RemovingAfterMove, true}, {GameState::MovingPieces, true},
        {GameState::Marking, true},           {GameState::PlacingPieces, false},
        {GameState::TransitionPhase, false},  {GameState::RemovingMarkedAutomatically, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.state));
        GameRules engine(6, 1);
        // Prepare enters the moving phase for MovingPieces and RemovingAfterMove alone. Marking is
        // checked without that step and still ends the game, so the end check follows the state,
        // not the phase.
        Prepare(engine, FourAgainstNine(), Player::White, c.state);
        EventLog events(engine);
        EXPECT_TRUE(engine.RemovePiece(1, 2, false, false));
        EXPECT_EQ(engine.GetBlackPiecesCount(), 3);
        EXPECT_EQ(engine.GetWhitePiecesCount(), 9);
        EXPECT_EQ(events.entries,
                  (c.ends ? Entries{"board", "over:White:removal"} : Entries{"board"}));
        EXPECT_EQ(engine.GetCurrentGameState(), c.state);  // the engine never ends itself
    }
}

// Both sides are counted after the removal, and one with fewer than four stones loses. If both are
// short, the side to act loses, even though it has just taken a stone, and a warning is logged.
TEST_F(RemovalTest, TheSideLeftWithFewerThanFourLoses) {
    struct Case {
        const char* name;
        Board board;
        Player current;
        CellPos removed;
        Entries events;
        bool warning;
    };
    // In the second case Black has three stones and takes White's fourth at {0, 2}; at 3 against 3
    // the side to act, Black, loses. In the last case Black goes from five to four against White's
    // four, so nobody is short and no end is reported.
    const Case cases[] = {
        {"white short",
         BoardFromRows({"W.B.B.", "..W...", "B.B.B.", "...W..", "W.B.B.", "......"}),
         Player::Black,
         {1, 2},
         {"board", "over:Black:removal"},
         false},
        {"both short, black to act",
         BoardFromRows({"B.W...", "..B...", "W...W.", "...B..", "......", "W....."}),
         Player::Black,
         {0, 2},
         {"board", "over:White:removal"},
         true},
        {"both short, white to act",
         BoardFromRows({"B.W...", "..B...", "W.....", "...B..", "......", "W....B"}),
         Player::White,
         {1, 2},
         {"board", "over:Black:removal"},
         true},
        {"both keep four",
         BoardFromRows({"B.W.W.", "..B...", "W.W...", "...B..", "B.....", "B....."}),
         Player::White,
         {1, 2},
         {"board"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameRules engine(6, 1);
        Prepare(engine, c.board, c.current, GameState::RemovingAfterMove);
        EventLog events(engine);
        // A new capture for each case keeps a warning logged by an earlier case from satisfying
        // this one.
        engine::LogCapture log;
        EXPECT_TRUE(engine.RemovePiece(c.removed.x, c.removed.y, false, false));
        EXPECT_EQ(events.entries, c.events);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning,
                               "[GameRules.RemovePiece] Both players have less than 4 pieces. "
                               "Declaring the non-current player as winner by default."),
                  c.warning);
    }
}

// Of the four refusals two send a message; the empty cell and the one off the board are refused
// silently. The bounds check holds even with both ignore flags set.
TEST_F(RemovalTest, RefusalsLeaveTheBoardAndHistoryAlone) {
    Prepare(rules, BoardFromRows({"BB....", "BB..W.", "......", "..W...", "......", "W....W"}),
            Player::White, GameState::RemovingAfterMove);
    // The record lies under White's own stone at {1, 4}, one of the cells refused below, so a
    // removal that cleaned the history before checking would show.
    rules.RecordRewardTrigger({1, 4}, "w", {2, 4});
    const Board before = rules.GetBoardStateCopy();
    EventLog events(rules);
    EXPECT_FALSE(rules.RemovePiece(2, 2, false, false));  // empty: no message
    EXPECT_FALSE(rules.RemovePiece(6, 0, true, true));    // outside
    EXPECT_FALSE(rules.RemovePiece(1, 4, false, false));  // own stone
    EXPECT_FALSE(rules.RemovePiece(0, 0, false, false));  // in a square
    EXPECT_EQ(events.entries, (Entries{"msg:只能移除对方的棋子", "msg:不能移除受保护的棋子"}));
    EXPECT_EQ(rules.GetBoardStateCopy(), before);
    EXPECT_EQ(rules.GetPositionRewardHistory().size(), 1u);
}

// The third argument lifts the protection check and the fourth the ownership check. Each is tried
// alone: {1, 4} is White's own stone outside a square, {0, 0} an opposing stone inside one.
TEST_F(RemovalTest, IgnoringTheChecksRemovesOwnAndProtectedStones) {
    Prepare(rules, BoardFromRows({"BB....", "BB..W.", "......", "..W...", "W.....", "W....W"}),
            Player::White, GameState::MovingPieces);
    EXPECT_TRUE(rules.RemovePiece(1, 4, false, true));
    EXPECT_EQ(rules.GetBoardStateCopy()(1, 4), PieceType::Empty);
    EXPECT_TRUE(rules.RemovePiece(0, 0, true, false));
    EXPECT_EQ(rules.GetBoardStateCopy()(0, 0), PieceType::Empty);
}

// Stones come from the engine's board, marks from the view's cells. The black square is whole on
// the board, yet the mark on {1, 1} frees {0, 0} with both checks switched on.
TEST_F(RemovalTest, AMarkedNeighbourLiftsTheSquaresProtection) {
    Prepare(rules, BoardFromRows({"BB....", "BB....", "....W.", "..W...", "W.....", "W....W"}),
            Player::White, GameState::TransitionPhase);
    // The view must live until RemovePiece has run, because its destructor takes the lookup away
    // again.
    FakeBoardView view(6);
    view.SetMarked(1, 1, true);
    EXPECT_TRUE(rules.RemovePiece(0, 0, false, false));
}

// Deletion goes by cell and not by the stone's key, so a record left there by an earlier stone
// goes too, while the one under {1, 2} stays.
TEST_F(RemovalTest, RemovingDeletesTheRecordKeptUnderTheCell) {
    Prepare(rules, BoardFromRows({"B.....", "..W...", "......", "......", "......", "......"}),
            Player::White, GameState::TransitionPhase);
    rules.ForceSetCurrentPlayer(Player::Black);
    rules.RecordRewardTrigger({0, 0}, "an earlier stone", {0, 1});
    rules.RecordRewardTrigger({1, 2}, "kept", {1, 3});
    rules.ForceSetCurrentPlayer(Player::White);
    EXPECT_TRUE(rules.RemovePiece(0, 0, false, false));
    EXPECT_EQ(rules.GetPositionRewardHistory().count({0, 0}), 0u);
    EXPECT_EQ(rules.GetPositionRewardHistory().count({1, 2}), 1u);
}

// The state returned to follows from the phase: Marking leads back to PlacingPieces or to
// MovingPieces depending on it. In a state with no open reward the call returns false, keeps the
// player and raises no event.
TEST_F(RemovalTest, CompletingARewardReturnsToThePhaseAndPassesTheTurn) {
    struct Case {
        GameState state;
        bool placingPhase;
        bool completes;
        GameState after;
    };
    const Case cases[] = {
        {GameState::Marking, true, true, GameState::PlacingPieces},
        {GameState::RemovingAfterMove, false, true, GameState::MovingPieces},
        {GameState::Marking, false, true, GameState::MovingPieces},
        {GameState::MovingPieces, false, false, GameState::MovingPieces},
        {GameState::TransitionPhase, true, false, GameState::TransitionPhase},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.state));
        GameRules engine(6, 1);
        engine.ForceSetCurrentPlayer(Player::Black);
        // A new engine starts in the placing phase, so just the moving cases need this step. The
        // state is forced after it, as the transition has a target state of its own.
        if (!c.placingPhase) engine.TransitionToNextPhase(GameState::MovingPieces);
        engine.ForceSetGameState(c.state);
        // Attached after ForceSetCurrentPlayer, which raises a turn event itself.
        EventLog events(engine);
        EXPECT_EQ(engine.CompleteRewardAction(RewardType::Line), c.completes);
        EXPECT_EQ(engine.GetCurrentGameState(), c.after);
        EXPECT_EQ(engine.GetCurrentPlayer(), c.completes ? Player::White : Player::Black);
        EXPECT_EQ(events.entries, (c.completes ? Entries{"turn:White"} : Entries{}));
    }
}

// The winner is the opponent of the player to act. Resigning leaves the state as it was, so the
// second Resign on the same engine reports a result again, now for White.
TEST_F(RemovalTest, TheResigningSideIsTheOneToAct) {
    EventLog events(rules);
    rules.Resign();  // White is current after a reset
    rules.ForceSetCurrentPlayer(Player::Black);
    rules.Resign();
    EXPECT_EQ(events.entries,
              (Entries{"over:Black:resigned", "turn:Black", "over:White:resigned"}));
    EXPECT_EQ(rules.GetCurrentGameState(), GameState::PlacingPieces);
}

// The actor argument decides whose stones may go, not the player to act: White is to act
// throughout, yet the first five cases are judged for Black. A refusal is told in the result
// alone, with no message event and no changed position.
TEST_F(RemovalTest, TransitionRemovalChecksEverythingItself) {
    Prepare(rules, BoardFromRows({"WW.B..", "WW....", "...B..", "B.....", "......", "......"}),
            Player::White, GameState::MovingPieces);
    rules.RecordRewardTrigger({2, 3}, "kept", {2, 4});
    struct Case {
        CellPos cell;
        Player actor;
        bool success;
        std::string message;
    };
    // The cases share one engine, so the removal that succeeds comes last and the refusals are
    // judged on the full position.
    const Case cases[] = {
        {{-1, 0}, Player::Black, false, "无效位置"},
        {{0, 6}, Player::Black, false, "无效位置"},
        {{0, 3}, Player::Black, false, "只能移除对手棋子"},  // own stone
        {{0, 2}, Player::Black, false, "只能移除对手棋子"},  // empty
        {{0, 0}, Player::Black, false, "棋子受保护"},
        {{2, 3}, Player::White, true, "移除成功"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EventLog events(rules);
        const GameRuleResult result =
            rules.RemovePieceDuringTransition(c.cell.x, c.cell.y, c.actor);
        EXPECT_EQ(result.success, c.success);
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(events.entries, (c.success ? Entries{"board"} : Entries{}));
        EXPECT_EQ(result.changedPositions,
                  (c.success ? std::vector<CellPos>{c.cell} : std::vector<CellPos>{}));
    }
    // Two black stones left, yet no end; the history is not touched.
    EXPECT_EQ(rules.GetBlackPiecesCount(), 2);
    // RemovePiece would have deleted this record along with the stone.
    EXPECT_EQ(rules.GetPositionRewardHistory().count({2, 3}), 1u);
}

// Four of White's five stones form the square, which leaves {3, 5} as the one candidate for Black,
// whatever the seed.
TEST_F(RemovalTest, RandomRemovalPicksOnlyUnprotectedOpponentStones) {
    const Board board = BoardFromRows({"WW.B..", "WW....", "...B..", "B....W", "......", "......"});
    std::set<CellPos> chosen;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        // The engine draws from the shared generator, so it is seeded before each draw; fixed
        // seeds make the picks repeatable.
        engine::Random::Seed(seed);
        GameRules engine(6, 1);
        Prepare(engine, board, Player::Black, GameState::MovingPieces);
        EventLog events(engine);
        const GameRuleResult result = engine.RemoveRandomPiece(Player::Black);
        ASSERT_TRUE(result.success);
        EXPECT_EQ(result.message, "随机移除成功");
        // An ASSERT, because the element read below must exist.
        ASSERT_EQ(result.changedPositions.size(), 1u);
        const CellPos cell = result.changedPositions[0];
        EXPECT_EQ(engine.GetBoardStateCopy()(cell.x, cell.y), PieceType::Empty);
        EXPECT_EQ(engine.GetWhitePiecesCount(), 4);
        EXPECT_EQ(events.entries, (Entries{"board"}));
        chosen.insert(cell);
    }
    EXPECT_EQ(chosen, (std::set<CellPos>{{3, 5}}));

    // Black's three stones are all unprotected, so the forty seeds together must reach each of
    // them. A draw stuck on the first candidate would pass the check above but fail this one.
    std::set<CellPos> blackChosen;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        engine::Random::Seed(seed);
        GameRules engine(6, 1);
        Prepare(engine, board, Player::White, GameState::MovingPieces);
        // at(0) throws if the removal failed and changed nothing, which fails the test instead of
        // reading past the end.
        blackChosen.insert(engine.RemoveRandomPiece(Player::White).changedPositions.at(0));
    }
    EXPECT_EQ(blackChosen, (std::set<CellPos>{{0, 3}, {2, 3}, {3, 0}}));
}

// Black may take white stones alone, and the four on the board protect each other as one square.
// The loose black stone at {0, 3} is no candidate.
TEST_F(RemovalTest, RandomRemovalWithoutCandidatesFails) {
    Prepare(rules, BoardFromRows({"WW.B..", "WW....", "......", "......", "......", "......"}),
            Player::Black);
    EventLog events(rules);
    const GameRuleResult result = rules.RemoveRandomPiece(Player::Black);
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.message, "无可移除棋子");
    EXPECT_TRUE(events.entries.empty());
}

}  // namespace
