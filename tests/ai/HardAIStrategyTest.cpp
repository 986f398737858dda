/*
 * Checks the Hard strategy, mostly by exact scores, so a changed term shows up as a wrong sum in
 * the test that spells it out. Placement first looks for a cell that completes or blocks a
 * formation and otherwise compares ratings. Movement classifies the board before the step and
 * passes that class into the rating of the board after it. Marking and removal rate the other
 * side's stones. The fixture plays White on a 6x6 board, and marks or rules attached by a test
 * change the later answers of the same strategy.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <string>

#include "ai/HardAIStrategy.h"
#include "core/GameRules.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "support/BoardRows.h"

using namespace game;
using ::testing::UnorderedElementsAre;
using State = HardAIStrategy::MovementBoardState;

namespace {

// Rows of '.', 'B' and 'W'; the board is as large as there are rows.
constexpr auto* Rows = &test::BoardFromRows;

// The board is taken by value, so the caller still has the position before the step, which
// EvaluateMove needs as well. Legality is not checked, and the copy comes before the clearing:
// equal cells would lose the stone.
Board MoveStone(Board board, CellPos from, CellPos to) {
    board(to.x, to.y) = board(from.x, from.y);
    board(from.x, from.y) = PieceType::Empty;
    return board;
}

// Lets `player` earn the line reward of `row`, which uses that row up for the player.
void UseUpRow(GameRules& rules, Player player, int row) {
    // The rules get a board of their own, so the position a test rates stays untouched. What
    // carries over to the rating is that the row's reward is spent.
    Board board(rules.GetBoardSize());
    for (int c = 0; c + 1 < board.Size(); ++c)
        board(row, c) = PieceOf(player);
    ASSERT_TRUE(rules.LoadBoardState(board));
    rules.ForceSetCurrentPlayer(player);
    ASSERT_EQ(rules.PlacePiece(row, board.Size() - 1).rewardType, RewardType::Line);
    ASSERT_FALSE(rules.IsRowLineAvailable(row, player));
}

class HardAIStrategyTest : public ::testing::Test {
protected:
    void SetUp() override { ai.Initialize(Player::White, AIDifficulty::Hard, 6); }
    HardAIStrategy ai{42};
};

// The scores equal 500 * (1 - d / max) cut to a whole number, with d the row and column distance
// from the middle point and max its value in a corner. On 6x6, (2, 2) has d = 1 of 5 and gives
// 400; on 8x8, (3, 3) has d = 1 of 7 and gives 428 from 428.57.
TEST_F(HardAIStrategyTest, CentreTermFallsWithTheDistanceFromTheMiddle) {
    const int six[] = {400, 300, 200, 100, 0};
    const CellPos sixCells[] = {{2, 2}, {1, 2}, {0, 2}, {0, 1}, {0, 0}};
    for (int d = 0; d < 5; ++d)
        EXPECT_EQ(ai.CalculateDistanceToCenterScore(sixCells[d].x, sixCells[d].y), six[d]);
    ai.Initialize(Player::White, AIDifficulty::Hard, 8);
    const int eight[] = {428, 357, 285, 214, 142, 71, 0};
    const CellPos eightCells[] = {{3, 3}, {2, 3}, {1, 3}, {0, 3}, {0, 2}, {0, 1}, {0, 0}};
    for (int d = 0; d < 7; ++d)
        EXPECT_EQ(ai.CalculateDistanceToCenterScore(eightCells[d].x, eightCells[d].y), eight[d]);
    EXPECT_EQ(ai.CalculateDistanceToCenterScore(4, 4), 428);
}

// The scan goes row by row and stops at the first cell that either completes an own formation or
// blocks one. A block at (1, 1) therefore comes before an own square at (4, 5).
TEST_F(HardAIStrategyTest, ImmediatePlacementTakesTheFirstCellOfTheScan) {
    // Black threatens a square at (1, 1), White has one at (4, 5) later in the scan.
    const Board blockFirst = Rows({"BB....", "B.....", "......", "....WW", "....W.", "......"});
    // Swapped colours: the win comes first.
    const Board winFirst = Rows({"WW....", "W.....", "......", "....BB", "....B.", "......"});
    CellPos move;
    EXPECT_TRUE(ai.TryFindImmediatePlacement(blockFirst, PieceType::White, move));
    EXPECT_EQ(move, (CellPos{1, 1}));
    EXPECT_EQ(ai.GetPlacementMove(blockFirst), (CellPos{1, 1}));
    EXPECT_TRUE(ai.TryFindImmediatePlacement(winFirst, PieceType::White, move));
    EXPECT_EQ(move, (CellPos{1, 1}));
}

TEST_F(HardAIStrategyTest, DiagonalsAndUsedUpLinesAreNoImmediatePlacement) {
    const Board diagonal = Rows({"B.....", ".B....", "..B...", "...B..", "....B.", "......"});
    // Starts with another value to show that a failed search still overwrites the result with (0,
    // 0). Callers must go by the returned bool, as (0, 0) is also a real cell.
    CellPos move{3, 3};
    EXPECT_FALSE(ai.TryFindImmediatePlacement(diagonal, PieceType::White, move));
    EXPECT_EQ(move, (CellPos{0, 0}));

    // Black's square is already complete and offers nothing to block, so the end of White's row is
    // the only find. Once that row's reward is spent, the cell stops being an immediate placement.
    const Board five = Rows({"......", "......", "WWWWW.", "......", "BB....", "BB...."});
    EXPECT_TRUE(ai.TryFindImmediatePlacement(five, PieceType::White, move));
    EXPECT_EQ(move, (CellPos{2, 5}));
    GameRules rules(6, 1);
    ai.SetGameRules(&rules);
    UseUpRow(rules, Player::White, 2);
    EXPECT_FALSE(ai.TryFindImmediatePlacement(five, PieceType::White, move));
}

// Whole placement ratings, term by term, for formations when Black has nothing to mark and when
// a free Black stone stands in the far corner (it changes no other term).
TEST_F(HardAIStrategyTest, PlacementRatingsOfFormations) {
    struct Case {
        const char* what;
        Board board;
        CellPos cell;
        int expected;
    };
    const Case cases[] = {
        // Square at (3, 3): formation 500, cluster 3 x 400 + 6 x 50 + 800, critical 4500 (square
        // only), centre 400.
        {"square, every Black stone protected",
         Rows({"......", "......", "..WW..", "..W...", "BB....", "BB...."}),
         {3, 3},
         500 + 2300 + 4500 + 400},
        {"square, a free Black stone",
         Rows({".....B", "......", "..WW..", "..W...", "BB....", "BB...."}),
         {3, 3},
         24000 + 2300 + 4500 + 400},
        // Line of six at (2, 5): formation 1000, cluster 400 + 50, critical 9000 (line, three in
        // a row), centre 200.
        {"line, every Black stone protected",
         Rows({"......", "......", "WWWWW.", "......", "BB....", "BB...."}),
         {2, 5},
         1000 + 450 + 9000 + 200},
        {"line, a free Black stone",
         Rows({".....B", "......", "WWWWW.", "......", "BB....", "BB...."}),
         {2, 5},
         16000 + 450 + 9000 + 200},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ai.EvaluatePlacement(c.board, c.cell.x, c.cell.y, PieceType::White), c.expected)
            << c.what;
    }
}

TEST_F(HardAIStrategyTest, PlacementRatingsOfBlocksAndHemming) {
    // (0, 4) stops Black's four: 14000 for any opponent run of three or more through the cell;
    // the Black stone at (0, 3) is then hemmed on four sides (8500), or on six (17000) with the
    // two White stones below it, which also bring one neighbour 400 + 50.
    const Board four = Rows({"BBBB..", "......", "......", "......", "......", "......"});
    // The four hemmed sides of (0, 3) are the three cells above it, off the board, and the new
    // stone at (0, 4). On the next board the White stones at (1, 2) and (1, 3) bring that to six.
    EXPECT_EQ(ai.EvaluatePlacement(four, 0, 4, PieceType::White), 14000 + 8500 + 100);
    const Board hemmed = Rows({"BBBB..", "..WW..", "......", "......", "......", "......"});
    EXPECT_EQ(ai.EvaluatePlacement(hemmed, 0, 4, PieceType::White), 14000 + 17000 + 450 + 100);

    // A Black stone at (1, 1) would complete one square and prepare the next; with the square
    // alone, nothing.
    const Board dual = Rows({"BB....", "B.B...", ".B....", "......", "......", "......"});
    EXPECT_EQ(ai.EvaluateDualTwoByTwoPreparation(dual, 1, 1, PieceType::Black), 50000);
    const Board single = Rows({"BB....", "B.....", "......", "......", "......", "......"});
    EXPECT_EQ(ai.EvaluateDualTwoByTwoPreparation(single, 1, 1, PieceType::Black), 0);
}

// With the reward spent, the full row is rated as the five inside it: 10000 for the formation
// instead of 16000, and the critical part drops from 9000 to 4500. The total falls from 25650 to
// 15150.
TEST_F(HardAIStrategyTest, UsedUpRowRatesSixAsAFive) {
    const Board board = Rows({".....B", "......", "WWWWW.", "......", "BB....", "BB...."});
    GameRules rules(6, 1);
    ai.SetGameRules(&rules);
    UseUpRow(rules, Player::White, 2);
    // Formation 10000, critical 4500 (three in a row only).
    EXPECT_EQ(ai.EvaluatePlacement(board, 2, 5, PieceType::White), 10000 + 450 + 4500 + 200);
    EXPECT_FALSE(ai.CheckForLine(board, 2, 5, PieceType::White, 6));
    // The stones now fill the row, but a line that pays nothing protects nothing either.
    Board six = board;
    six(2, 5) = PieceType::White;
    EXPECT_FALSE(ai.IsProtectedPiece(six, 2, 0, PieceType::White));
}

// Marking one stone breaks the square, and marking (3, 3) cuts the row so that (3, 0) is left in a
// run of 3. The stones that stay unmarked lose their protection with the formation.
TEST_F(HardAIStrategyTest, MarkedStonesNeverFormOrExamine) {
    const Board board = Rows({"WW....", "WW....", "......", "WWWWWW", "......", "......"});
    EXPECT_TRUE(ai.CheckForSquare(board, 0, 0, PieceType::White));
    EXPECT_TRUE(ai.IsProtectedPiece(board, 3, 0, PieceType::White));
    ai.AddMarkedPosition({1, 1});
    ai.AddMarkedPosition({3, 3});
    EXPECT_FALSE(ai.CheckForSquare(board, 0, 0, PieceType::White));
    EXPECT_FALSE(ai.CheckForSquare(board, 1, 1, PieceType::White));
    EXPECT_FALSE(ai.CheckForLine(board, 3, 3, PieceType::White, 1));
    EXPECT_FALSE(ai.IsInLine(board, 3, 0, PieceType::White, 6));
    EXPECT_TRUE(ai.IsInLine(board, 3, 0, PieceType::White, 3));
    EXPECT_TRUE(ai.HasUnprotectedPieces(board, PieceType::White));
    // The raw neighbour count ignores marks; the eight-neighbour test honours them.
    EXPECT_EQ(ai.CountAdjacentPieces(board, 0, 0, PieceType::White), 3);
    EXPECT_EQ(ai.CountAdjacentEight(board, 0, 0, PieceType::White), 2);
    // Without marks, the square and the row of six protect all of White's stones again.
    ai.ClearMarkedPositions();
    EXPECT_FALSE(ai.HasUnprotectedPieces(board, PieceType::White));
}

TEST_F(HardAIStrategyTest, PotentialSquareAndThreeInRow) {
    const Board board = Rows({"WW....", "W.....", "......", "..B...", "..B...", "..B..."});
    // Three of four with the empty corner examined, or with an own stone examined.
    EXPECT_TRUE(ai.CheckForPotentialSquare(board, 1, 1, PieceType::White));
    EXPECT_TRUE(ai.CheckForPotentialSquare(board, 0, 0, PieceType::White));
    EXPECT_FALSE(ai.CheckForPotentialSquare(board, 0, 1, PieceType::White));
    EXPECT_FALSE(ai.CheckForPotentialSquare(board, 1, 1, PieceType::Empty));
    // With (0, 1) marked, only two usable stones are left in the block, too few for a potential
    // square.
    ai.AddMarkedPosition({0, 1});
    EXPECT_FALSE(ai.CheckForPotentialSquare(board, 1, 1, PieceType::White));
    // Columns count as well: (2, 2) is the empty cell on top of the three stones and (4, 2) lies
    // in their middle. The cell (3, 3) only touches the column from the side.
    EXPECT_TRUE(ai.CheckForThreeInRow(board, 2, 2, PieceType::Black));
    EXPECT_TRUE(ai.CheckForThreeInRow(board, 4, 2, PieceType::Black));
    EXPECT_FALSE(ai.CheckForThreeInRow(board, 3, 3, PieceType::Black));
}

// The diagonal pair (2, 2) and (3, 3) in the first case is still scattered. The last case shows
// that a run of three alone does not make a board clustered.
TEST_F(HardAIStrategyTest, BoardClassification) {
    struct Case {
        const char* what;
        Board board;
        State expected;
    };
    const Case cases[] = {
        {"stones apart", Rows({"W.....", "......", "..W...", "...W..", "......", ".....W"}),
         State::Scattered},
        {"three of four and two neighbours",
         Rows({"......", "..WW..", "..W...", "...W..", "......", "......"}),
         State::ClusteredPreSquare},
        {"a row of three, no square pattern",
         Rows({"......", "......", ".WWW..", "......", "......", "......"}), State::Neutral},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ai.ComputeMovementBoardState(c.board, PieceType::White), c.expected) << c.what;
}

// The step to the edge ends at 300 - 400 = -100 and the step inwards at 900, so on a scattered
// board the stones are drawn to the middle. White's other stone is too far away to add a neighbour
// term.
TEST_F(HardAIStrategyTest, ScatteredBoardPenalisesTheOuterRing) {
    const Board before = Rows({"......", ".W....", "......", "......", "....W.", "B....."});
    ASSERT_EQ(ai.ComputeMovementBoardState(before, PieceType::White), State::Scattered);
    // Into row 0: centre 100 counted three times, minus 400.
    const Board toEdge = MoveStone(before, {1, 1}, {0, 1});
    EXPECT_EQ(ai.EvaluateMove(toEdge, 1, 1, 0, 1, PieceType::White, before, State::Scattered),
              3 * 100 - 400);
    // Inwards: centre 300 three times.
    const Board inwards = MoveStone(before, {1, 1}, {2, 1});
    EXPECT_EQ(ai.EvaluateMove(inwards, 1, 1, 2, 1, PieceType::White, before, State::Scattered),
              3 * 300);
}

// The class is passed in and not worked out again inside the rating, so the same step can be rated
// under both classes. The difference is then the clustered bonus alone: 24000, the value of a
// square while a free Black stone stands at (0, 5).
TEST_F(HardAIStrategyTest, ClusteredBoardDoublesTheSquare) {
    const Board before = Rows({".....B", "......", "..WW..", "..W...", "...W..", "......"});
    ASSERT_EQ(ai.ComputeMovementBoardState(before, PieceType::White), State::ClusteredPreSquare);
    const Board after = MoveStone(before, {4, 3}, {3, 3});
    const int clustered =
        ai.EvaluateMove(after, 4, 3, 3, 3, PieceType::White, before, State::ClusteredPreSquare);
    const int neutral =
        ai.EvaluateMove(after, 4, 3, 3, 3, PieceType::White, before, State::Neutral);
    EXPECT_EQ(clustered - neutral, 24000);
    EXPECT_EQ(ai.GetMovementMove(before), Move({4, 3}, {3, 3}));
}

// After the step, (1, 0) is hemmed by the three cells beyond the left edge and by White's stone at
// (2, 1), which makes four sides. The vacated (1, 1) no longer counts.
TEST_F(HardAIStrategyTest, VacatedCellWhereTheOpponentWouldSquareAddsTheBlockScore) {
    const Board before = Rows({"BB....", "BW....", "......", "......", "......", "......"});
    ASSERT_EQ(ai.ComputeMovementBoardState(before, PieceType::White), State::Scattered);
    const Board after = MoveStone(before, {1, 1}, {2, 1});
    // Destination 2 x 300, vacated (1, 1) 25000, (1, 0) hemmed on four sides 8500, centre 300.
    EXPECT_EQ(ai.EvaluateMove(after, 1, 1, 2, 1, PieceType::White, before, State::Scattered),
              600 + 25000 + 8500 + 300);
}

// From (2, 1) to (1, 1) fills the block at the top left, and from (2, 4) to (1, 4) the one at the
// top right, so two stones count. Taking (2, 4) away and closing (1, 4) leaves the left one.
TEST_F(HardAIStrategyTest, ChainRewardCountsEachStoneThatCanFormNext) {
    // The square at (3, 3) stands; (2, 1) and (2, 4) can each step up into a further square.
    const Board board = Rows({"WW..WW", "W....W", ".WWWW.", "..WW..", "......", "......"});
    EXPECT_EQ(ai.EvaluateChainRewardPotential(board, 3, 3, PieceType::White), 2 * 5000);
    Board one = board;
    one(2, 4) = PieceType::Empty;
    one(1, 4) = PieceType::Black;
    EXPECT_EQ(ai.EvaluateChainRewardPotential(one, 3, 3, PieceType::White), 5000);
    // No formation at the examined cell, no chain.
    EXPECT_EQ(ai.EvaluateChainRewardPotential(board, 2, 1, PieceType::White), 0);
}

TEST_F(HardAIStrategyTest, NoLegalMoveGivesMinusOnes) {
    const Board board = Rows({"WB....", "B.....", "......", "......", "......", "......"});
    EXPECT_EQ(ai.GetMovementMove(board), Move(CellPos::None(), CellPos::None()));
    // The vector comparison fixes the order as well: stones row by row, and for a stone the step
    // down before the step right. Both stones may list the same target (1, 1), since the moves are
    // alternatives.
    EXPECT_EQ(ai.GetAllPossibleMoves(board, PieceType::Black),
              (std::vector<Move>{
                  {{0, 1}, {1, 1}}, {{0, 1}, {0, 2}}, {{1, 0}, {2, 0}}, {{1, 0}, {1, 1}}}));
}

// (0, 1) is worth 100 as a centre term, so half of it adds 50. INT_MIN says that the cell is no
// candidate, be it empty or holding a protected stone. Callers must test for it before doing
// arithmetic, as subtracting from it overflows.
TEST_F(HardAIStrategyTest, OpponentStoneNextToASquareThreat) {
    const Board board = Rows({"BB....", "B.....", "......", "......", "......", "......"});
    // Threat 20000, one three-of-four structure lost 8000, half the centre term 50.
    EXPECT_EQ(ai.EvaluateOpponentPiece(board, 0, 1, PieceType::White), 20000 + 8000 + 50);
    EXPECT_EQ(ai.EvaluateOpponentPiece(board, 2, 2, PieceType::White), INT_MIN);
    const Board square = Rows({"BB....", "BB....", "......", "......", "......", "......"});
    EXPECT_EQ(ai.EvaluateOpponentPiece(square, 0, 0, PieceType::White), INT_MIN);
}

// The importance is the number of structures that vanish with the stone, times 8000. The corner
// belongs to the block, the row and the column; (0, 4) belongs to the row only.
TEST_F(HardAIStrategyTest, PotentialStructures) {
    const Board board = Rows({"BBBBB.", "B.....", "B.....", "B.....", "B.....", "......"});
    // The block at (0, 0), the five in row 0 and the five in column 0.
    EXPECT_EQ(ai.CountPotentialStructures(board, PieceType::Black), 3);
    EXPECT_EQ(ai.EvaluateNetworkImportance(board, 0, 0, PieceType::Black), 3 * 8000);
    EXPECT_EQ(ai.EvaluateNetworkImportance(board, 0, 4, PieceType::Black), 8000);
}

// Three marks are asked for, but only two Black stones stand outside the square. They come first,
// in either order, and the third place is filled with a stone of the square, so protected stones
// serve as a reserve.
TEST_F(HardAIStrategyTest, MarkingPrefersUnprotectedStones) {
    const Board board = Rows({"BB....", "BB....", "......", "...B..", "......", ".....B"});
    const std::vector<CellPos> marks = ai.GetPiecesToMark(board, 3);
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_THAT(std::vector<CellPos>(marks.begin(), marks.begin() + 2),
                UnorderedElementsAre(CellPos{3, 3}, CellPos{5, 5}));
    EXPECT_EQ(board(marks[2].x, marks[2].y), PieceType::Black);

    ai.AddMarkedPosition({3, 3});
    EXPECT_EQ(ai.GetPiecesToMark(board, 1), (std::vector<CellPos>{{5, 5}}));
    EXPECT_TRUE(ai.GetPiecesToMark(board, 0).empty());
    // Removal ignores marks and, unless forced, protected stones.
    EXPECT_THAT(ai.GetPiecesToRemove(board, 5, false),
                UnorderedElementsAre(CellPos{3, 3}, CellPos{5, 5}));
    EXPECT_EQ(ai.GetPiecesToRemove(board, 9, true).size(), 6u);
}

// The corner has five neighbours off the board and three White ones, hence 8. Its total of 80000 +
// 10000 puts it ahead of (3, 3), which has no White stone or edge beside it.
TEST_F(HardAIStrategyTest, TransitionRemovalCountsBoardEdgesAsHemming) {
    const Board board = Rows({"BW....", "WW....", "......", "...B..", "......", "......"});
    EXPECT_EQ(ai.CountSurroundingAIPiecesOrEdges(board, 0, 0, PieceType::White), 8);
    // 8 x 10000 plus, from the stone's own rating, 10000 for three own neighbours.
    EXPECT_EQ(ai.EvaluateOpponentPiece(board, 0, 0, PieceType::White), 10000);
    EXPECT_EQ(ai.GetTransitionRemovalMove(board, Player::White, nullptr), (CellPos{0, 0}));
    // For Black, (0, 1) and (1, 0) are mirror images with four hemmed sides each, and the answer
    // is the one that comes first row by row.
    EXPECT_EQ(ai.GetTransitionRemovalMove(board, Player::Black, nullptr), (CellPos{0, 1}));
    EXPECT_EQ(ai.GetTransitionRemovalMove(
                  Rows({"WW....", "......", "......", "......", "......", "......"}), Player::White,
                  nullptr),
              CellPos::None());
}

TEST_F(HardAIStrategyTest, TransitionRemovalTakesProtectedStonesLast) {
    // The protected square is hemmed in by the edges, the lone stone is not.
    const Board board = Rows({"BBW...", "BBW...", "WW....", "......", "......", ".....B"});
    EXPECT_EQ(ai.GetTransitionRemovalMove(board, Player::White, nullptr), (CellPos{5, 5}));
    // Only when the lone stone is gone do the stones of the square become candidates. (0, 0), (0,
    // 1) and (1, 0) have five hemmed sides each, and the first of them is taken.
    Board onlySquare = board;
    onlySquare(5, 5) = PieceType::Empty;
    EXPECT_EQ(ai.GetTransitionRemovalMove(onlySquare, Player::White, nullptr), (CellPos{0, 0}));
}

TEST_F(HardAIStrategyTest, FullBoardGivesNoCellWithAWarning) {
    // The colours alternate along a row and flip every two rows, so no run is longer than two and
    // no 2x2 block has one colour.
    Board full(6);
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c)
            full(r, c) = (r / 2 + c) % 2 ? PieceType::Black : PieceType::White;
    }
    engine::LogCapture log;
    EXPECT_EQ(ai.GetPlacementMove(full), CellPos::None());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "GetRandomEmptyCell called but no empty cells found."));
}

TEST_F(HardAIStrategyTest, RandomEmptyCellIsAnEmptyCell) {
    // The strategy is initialised again because the size it works with has to match the 8x8 board.
    // Filling row 0 gives a draw that ignores occupied cells a good chance of being caught in 30
    // tries.
    ai.Initialize(Player::White, AIDifficulty::Hard, 8);
    Board board(8);
    for (int c = 0; c < 8; ++c)
        board(0, c) = PieceType::Black;
    for (int i = 0; i < 30; ++i) {
        const CellPos cell = ai.GetRandomEmptyCell(board);
        ASSERT_TRUE(board.InBounds(cell.x, cell.y));
        EXPECT_EQ(board(cell.x, cell.y), PieceType::Empty);
    }
}

// The calls to a and b alternate and nothing is seeded again in between. Equal answers therefore
// need each strategy to draw from its own generator, started with the same 9, whenever it draws at
// all.
TEST_F(HardAIStrategyTest, SeededStrategiesDecideAlike) {
    const Board board = Rows({"W.....", "......", "..B...", "...W..", "......", "B....."});
    HardAIStrategy a(9);
    HardAIStrategy b(9);
    a.Initialize(Player::White, AIDifficulty::Hard, 6);
    b.Initialize(Player::White, AIDifficulty::Hard, 6);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(a.GetPlacementMove(board), b.GetPlacementMove(board));
        EXPECT_EQ(a.GetMovementMove(board), b.GetMovementMove(board));
    }
}

}  // namespace
