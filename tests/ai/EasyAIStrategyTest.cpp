/*
 * Checks the Easy strategy on small boards written as rows of text. Ratings are compared as exact
 * sums of their terms, while the random choices are checked by what holds for any draw: an empty
 * cell, a legal step, a minimum number of good picks. The fixture seeds the global generator and
 * initialises the strategy as White on a 6x6 board. Marks stay in the strategy until they are
 * removed or Initialize runs again, and line rewards count as available until a GameRules object
 * that says otherwise is attached.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <set>
#include <string>

#include "ai/EasyAIStrategy.h"
#include "core/GameRules.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Rng.h"
#include "support/BoardRows.h"

using namespace game;
using ::testing::UnorderedElementsAre;

namespace {

// Rows of '.', 'B' and 'W'; the board is as large as there are rows.
constexpr auto* Rows = &test::BoardFromRows;

// Lets `player` earn the line reward of `row`, which uses that row up for the player.
void UseUpRow(GameRules& rules, Player player, int row) {
    // Fills the row up to its last cell, so the stone placed below completes it and earns the
    // reward through the normal rules.
    Board board(rules.GetBoardSize());
    for (int c = 0; c + 1 < board.Size(); ++c)
        board(row, c) = PieceOf(player);
    // The board is loaded before the player is set, and both come before PlacePiece, which places
    // for the current player. A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(rules.LoadBoardState(board));
    rules.ForceSetCurrentPlayer(player);
    ASSERT_EQ(rules.PlacePiece(row, board.Size() - 1).rewardType, RewardType::Line);
    ASSERT_FALSE(rules.IsRowLineAvailable(row, player));
}

class EasyAIStrategyTest : public ::testing::Test {
protected:
    // The global generator is seeded besides the strategy's own seed of 42, so that each test
    // starts from the same random state whatever ran before it.
    void SetUp() override {
        engine::Random::Seed(7);
        ai.Initialize(Player::White, AIDifficulty::Easy, 6);
    }
    EasyAIStrategy ai{42};
};

// Each step from the nearer edge is worth 50, rows and columns added: (2, 3) on a 6x6 board is 2 +
// 2 steps, so 200, and (0, 3) is 0 + 2, so 100. The size given to Initialize decides the far edge:
// on 8x8, (3, 4) is 3 + 3 steps, so 300.
TEST_F(EasyAIStrategyTest, CentreTermCountsStepsFromTheNearestEdges) {
    EXPECT_EQ(ai.CenterPositionScore(2, 3), 200);
    EXPECT_EQ(ai.CenterPositionScore(0, 0), 0);
    EXPECT_EQ(ai.CenterPositionScore(5, 5), 0);
    EXPECT_EQ(ai.CenterPositionScore(0, 3), 100);
    ai.Initialize(Player::White, AIDifficulty::Easy, 8);
    EXPECT_EQ(ai.CenterPositionScore(3, 4), 300);
    EXPECT_EQ(ai.CenterPositionScore(7, 1), 50);
}

// A five in row 0 completed at the corner (0, 5), with one lone Black stone to mark.
TEST_F(EasyAIStrategyTest, UsedUpLineScoresOnlyItsShorterRuns) {
    const Board board = Rows({"WWWWW.", "......", "......", "......", "......", "B....."});
    // Runs 1500 + 600 + 300, one neighbour 30, centre 0.
    const int runs = 1500 + 600 + 300 + 30;

    EXPECT_EQ(ai.EvaluatePlacement(board, 0, 5, PieceType::White), runs + 3000);

    GameRules rules(6, 1);
    // The strategy keeps the pointer, so a row used up in rules later shows in the next rating
    // without attaching it again. Attaching rules with the row still available must change nothing
    // compared with having no rules.
    ai.SetGameRules(&rules);
    EXPECT_EQ(ai.EvaluatePlacement(board, 0, 5, PieceType::White), runs + 3000);
    UseUpRow(rules, Player::Black, 0);  // Black's row 0 leaves White's untouched
    EXPECT_EQ(ai.EvaluatePlacement(board, 0, 5, PieceType::White), runs + 3000);
    // Only now is the reward of White's own row gone: the 3000 for the full line drops out, while
    // the shorter runs inside it still count.
    UseUpRow(rules, Player::White, 0);
    EXPECT_EQ(ai.EvaluatePlacement(board, 0, 5, PieceType::White), runs);
}

// A formation pays off through a stone taken from the other side, so it matters whether that side
// has one outside a square or line. For an own square that means the Black stones: 2500 falls to
// 625. For a block it means the White stones Black could go for: 2800 falls to 2100.
TEST_F(EasyAIStrategyTest, FormationsAreWorthLessWhenTheOtherSideIsFullyProtected) {
    struct Case {
        const char* what;
        Board board;
        CellPos cell;
        int expected;
    };
    const Case cases[] = {
        // Own square at (3, 3): 2500 / 4, three neighbours 90, centre 200.
        {"square, every Black stone protected",
         Rows({"......", "......", "..WW..", "..W...", "....BB", "....BB"}),
         {3, 3},
         625 + 90 + 200},
        {"square, a free Black stone",
         Rows({".....B", "......", "..WW..", "..W...", "....BB", "....BB"}),
         {3, 3},
         2500 + 90 + 200},
        // Black's five in row 1 blocked at (1, 5): line 2800 (or 3/4 of it), five 1200, four
        // 500, centre 50.
        {"block, a free White stone",
         Rows({"......", "BBBBB.", "......", "......", "....W.", "......"}),
         {1, 5},
         2800 + 1200 + 500 + 50},
        {"block, every White stone protected",
         Rows({"......", "BBBBB.", "......", "......", "....WW", "....WW"}),
         {1, 5},
         2100 + 1200 + 500 + 50},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ai.EvaluatePlacement(c.board, c.cell.x, c.cell.y, PieceType::White), c.expected)
            << c.what;
    }
}

TEST_F(EasyAIStrategyTest, MoveIsRatedWithoutBlockingTermsAndWithoutItsOrigin) {
    // White moved (1, 5) -> (0, 5) beside Black's five: no blocking value, the vacated origin
    // is no neighbour, and the corner has no centre value.
    const Board after = Rows({"BBBBBW", "......", "......", "......", "......", "......"});
    // EvaluateMove gets the board after the step, with the origin already empty. The next check
    // rates the same cell as a placement, where stopping the five does count.
    EXPECT_EQ(ai.EvaluateMove(after, 1, 5, 0, 5, PieceType::White), 0);
    EXPECT_GT(
        ai.EvaluatePlacement(Rows({"BBBBB.", ".....W", "......", "......", "......", "......"}), 0,
                             5, PieceType::White),
        0);
    // A run of three and one neighbour at (2, 3): 300 + 30 + centre 200.
    const Board three = Rows({"......", "......", ".WWW..", "......", "......", "......"});
    EXPECT_EQ(ai.EvaluateMove(three, 3, 3, 2, 3, PieceType::White), 530);
}

// The mark on (0, 2) cuts the row, so from (0, 5) the run is (0, 3), (0, 4) and the examined cell
// itself: 3, not 4. The mark on (4, 4) takes the whole square out of play, so the unmarked corner
// (5, 5) loses its protection too.
TEST_F(EasyAIStrategyTest, MarkedStonesBreakRunsAndAreNeverProtected) {
    const Board board = Rows({"WWWWW.", "......", "......", "......", "....WW", "....WW"});
    ai.AddMarkedPosition({0, 2});
    ai.AddMarkedPosition({4, 4});
    EXPECT_TRUE(ai.IsPositionMarked({0, 2}));
    EXPECT_TRUE(ai.CheckForLine(board, 0, 5, PieceType::White, 3));
    EXPECT_FALSE(ai.CheckForLine(board, 0, 5, PieceType::White, 4));
    // Even length 1 fails, because a marked stone never counts as the examined one.
    EXPECT_FALSE(ai.CheckForLine(board, 0, 2, PieceType::White, 1));
    EXPECT_FALSE(ai.IsProtectedPiece(board, 4, 4, PieceType::White));
    EXPECT_FALSE(ai.IsProtectedPiece(board, 5, 5, PieceType::White));
    EXPECT_FALSE(ai.CheckForSquare(board, 5, 5, PieceType::White));

    ai.RemoveMarkedPosition({4, 4});
    EXPECT_TRUE(ai.IsProtectedPiece(board, 5, 5, PieceType::White));
    // Initialize starts a new game and must forget the remaining mark at (0, 2).
    ai.Initialize(Player::White, AIDifficulty::Easy, 6);
    EXPECT_FALSE(ai.IsPositionMarked({0, 2}));
}

// The evaluations test every cell of a board on bit sets; they must agree with the per-cell
// tests everywhere, the board's edges (where a bit index would run into the next row) included.
TEST_F(EasyAIStrategyTest, BitSetTestsAgreeWithTheCellTests) {
    // The using declarations make these members of the base class callable from the test without
    // changing the strategy.
    struct Probe : EasyAIStrategy {
        using EasyAIStrategy::EasyAIStrategy;
        using HeuristicStrategyBase::CompletesSquare;
        using HeuristicStrategyBase::CountNeighbours;
        using HeuristicStrategyBase::LineOfSpans;
        using HeuristicStrategyBase::SpansThrough;
        using HeuristicStrategyBase::UnmarkedBits;
    };
    // A fixed seed of its own keeps the boards the same in each run, so a trial number in a
    // failure message can be reproduced. Size 8 matters because its 64 cells need all the bits of
    // the std::uint64_t.
    engine::Rng random(11);
    for (const int n : {6, 8}) {
        GameRules rules(n, 1);
        for (int trial = 0; trial < 150; ++trial) {
            Probe probe(1);
            probe.Initialize(Player::White, AIDifficulty::Easy, n);
            // Even trials run without rules, odd ones with them, so both ways of deciding whether
            // a line is available are compared.
            probe.SetGameRules(trial % 2 ? &rules : nullptr);
            Board board(n);
            const int fill = random.Next(3, 10);  // dense boards make long runs and squares
            for (int r = 0; r < n; ++r) {
                for (int c = 0; c < n; ++c) {
                    const int pick = random.Next(fill);
                    board(r, c) = pick == 0 ? PieceType::Empty
                                            : (pick % 2 ? PieceType::White : PieceType::Black);
                    // Marks fall on empty cells as well as on stones, so the bit sets must leave
                    // out marked stones without relying on what a marked cell holds.
                    if (random.Next(12) == 0) probe.AddMarkedPosition({r, c});
                }
            }
            // Trial 75 is odd, so the rules are attached: from here on the odd trials see White's
            // row 1 used up, while the earlier ones saw no used line.
            if (trial == 75) UseUpRow(rules, Player::White, 1);
            for (const PieceType type : {PieceType::Black, PieceType::White}) {
                const std::uint64_t stones = probe.UnmarkedBits(board, type);
                for (int r = 0; r < n; ++r) {
                    for (int c = 0; c < n; ++c) {
                        SCOPED_TRACE(testing::Message()
                                     << n << " trial " << trial << " (" << r << "," << c << ")");
                        EXPECT_EQ(probe.CountNeighbours(stones, r, c),
                                  probe.CountAdjacentPieces(board, r, c, type));
                        // The bit tests take the examined cell as a usable stone and look at the
                        // others, while the cell tests refuse a marked one. The two agree only on
                        // unmarked cells.
                        if (probe.IsPositionMarked({r, c})) continue;
                        // The square test by cells needs the stone on the board, so it gets a copy
                        // with the cell filled. The line test counts the examined cell itself and
                        // can use the board as it is.
                        Board withStone = board;
                        withStone(r, c) = type;
                        EXPECT_EQ(probe.CompletesSquare(stones, r, c),
                                  probe.CheckForSquare(withStone, r, c, type));
                        // The spans are found once for the cell and then answer all five lengths.
                        const auto spans = probe.SpansThrough(stones, r, c);
                        for (int length = 2; length <= 6; ++length) {
                            EXPECT_EQ(probe.LineOfSpans(spans, r, c, type, length),
                                      probe.CheckForLine(board, r, c, type, length))
                                << "length " << length;
                        }
                    }
                }
            }
        }
    }
}

TEST_F(EasyAIStrategyTest, FullBoardGivesNoCellWithAWarning) {
    Board full(6);
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c)
            full(r, c) = (r + c) % 2 ? PieceType::Black : PieceType::White;
    }
    engine::LogCapture log;
    EXPECT_EQ(ai.GetRandomEmptyCell(full), CellPos::None());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "GetRandomEmptyCell called but no empty cells found."));
    // Both the random and the rated branch answer no cell rather than an occupied one.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(ai.GetPlacementMove(full), CellPos::None());
    // One warning comes from the direct call and one from each of the 20 placements, whichever
    // branch they took.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 21);
}

TEST_F(EasyAIStrategyTest, PlacementsAndMovesAreEmptyCellsAndLegalSteps) {
    // White completes row 0 at (0, 5). About 24 of 40 calls use the rating and must pick it, and
    // random picks may add a few; the bound of 15 leaves room for an unlucky series.
    const Board board = Rows({"WWWWW.", "BB....", "......", "..B...", "......", "....B."});
    int winning = 0;
    for (int i = 0; i < 40; ++i) {
        const CellPos cell = ai.GetPlacementMove(board);
        ASSERT_TRUE(board.InBounds(cell.x, cell.y));
        EXPECT_EQ(board(cell.x, cell.y), PieceType::Empty);
        winning += cell == CellPos{0, 5} ? 1 : 0;
    }
    // The rated choice (60 % of the calls) always takes the line.
    EXPECT_GE(winning, 15);

    const Board moving = Rows({"WWWWW.", ".....W", "BB....", "......", "..B...", "....B."});
    int completing = 0;
    for (int i = 0; i < 40; ++i) {
        const auto [from, to] = ai.GetMovementMove(moving);
        ASSERT_EQ(moving(from.x, from.y), PieceType::White);
        ASSERT_EQ(moving(to.x, to.y), PieceType::Empty);
        // A distance of 1 over rows and columns together allows one step up, down, left or right
        // and rules out diagonals.
        EXPECT_EQ(std::abs(from.x - to.x) + std::abs(from.y - to.y), 1);
        completing += (from == CellPos{1, 5} && to == CellPos{0, 5}) ? 1 : 0;
    }
    EXPECT_GE(completing, 15);
}

// White's only stone sits in the corner with Black to the right and below, so it has no free step.
TEST_F(EasyAIStrategyTest, NoMovableStoneGivesMinusOnesWithAWarning) {
    const Board board = Rows({"WB....", "B.....", "......", "......", "......", "......"});
    engine::LogCapture log;
    EXPECT_EQ(ai.GetMovementMove(board), Move(CellPos::None(), CellPos::None()));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "AI (White) could not find any valid move."));
}

// Three marks are asked for but the marked (5, 5) is no candidate, so two come back. The set
// compares whole vectors, which makes the two orders separate entries; 20 calls must show both.
TEST_F(EasyAIStrategyTest, MarkingReturnsEveryUnmarkedCandidateInRandomOrder) {
    const Board board = Rows({"B.....", "......", "......", "......", "...B..", ".....B"});
    ai.AddMarkedPosition({5, 5});
    std::set<std::vector<CellPos>> orders;
    for (int i = 0; i < 20; ++i) {
        const std::vector<CellPos> marks = ai.GetPiecesToMark(board, 3);
        EXPECT_THAT(marks, UnorderedElementsAre(CellPos{0, 0}, CellPos{4, 3}));
        orders.insert(marks);
    }
    EXPECT_EQ(orders.size(), 2u);
    EXPECT_EQ(ai.GetPiecesToMark(board, 1).size(), 1u);
    EXPECT_TRUE(ai.GetPiecesToMark(board, 0).empty());
}

// The four stones of the square are protected, so only (5, 5) is offered although three are asked
// for. With force all five qualify, and the count is then a limit and not a promise.
TEST_F(EasyAIStrategyTest, RemovalSkipsProtectedStonesUnlessForced) {
    const Board board = Rows({"BB....", "BB....", "......", "......", "......", "....WB"});
    EXPECT_THAT(ai.GetPiecesToRemove(board, 3, false), UnorderedElementsAre(CellPos{5, 5}));
    EXPECT_EQ(ai.GetPiecesToRemove(board, 9, true).size(), 5u);
    EXPECT_EQ(ai.GetPiecesToRemove(board, 2, true).size(), 2u);
}

// The side comes from the argument and not from Initialize: the fixture plays White, yet asking
// for Black picks White's stone. When the other side has no stones, the answer is no cell.
TEST_F(EasyAIStrategyTest, TransitionRemovalTakesAnyStoneOfTheOtherSide) {
    const Board board = Rows({"BB....", "BB....", "......", "......", "......", "....W."});
    const CellPos black = ai.GetTransitionRemovalMove(board, Player::White, nullptr);
    EXPECT_EQ(board(black.x, black.y), PieceType::Black);  // protected stones included
    EXPECT_EQ(ai.GetTransitionRemovalMove(board, Player::Black, nullptr), (CellPos{5, 4}));
    EXPECT_EQ(ai.GetTransitionRemovalMove(
                  Rows({"BB....", "......", "......", "......", "......", "......"}), Player::Black,
                  nullptr),
              CellPos::None());
}

TEST_F(EasyAIStrategyTest, SeededStrategiesDecideAlike) {
    const Board board = Rows({"W.....", "......", "..B...", "......", "......", "......"});
    EasyAIStrategy a(5);
    EasyAIStrategy b(5);
    a.Initialize(Player::White, AIDifficulty::Easy, 6);
    b.Initialize(Player::White, AIDifficulty::Easy, 6);
    std::vector<CellPos> first;
    std::vector<CellPos> second;
    engine::Random::Seed(11);
    for (int i = 0; i < 10; ++i)
        first.push_back(a.GetPlacementMove(board));
    // Puts the shared global generator back to where the first run began; otherwise b would start
    // from the state that a left behind.
    engine::Random::Seed(11);
    for (int i = 0; i < 10; ++i)
        second.push_back(b.GetPlacementMove(board));
    EXPECT_EQ(first, second);
}

}  // namespace
