/*
 * Checks when stones count as protected: in six or more of one colour along a row or column, or in
 * a two-by-two square. Boards drawn as text are put to GameRules, to the rules:: utilities, to the
 * raw PieceProtectionUtils and to StaticBoardAnalyzer, and the answers are compared. GameRules and
 * the rules:: utilities also heed marks on a FakeBoardView, which they are never handed: it takes
 * effect by existing, so its lifetime matters. The raw test goes by colours alone.
 */
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "RulesTestSupport.h"
#include "core/GameRules.h"
#include "core/PieceProtectionUtils.h"
#include "core/StaticBoardAnalyzer.h"

using namespace game;
using test::BoardFromRows;
using test::FakeBoardView;

namespace {

// The same letters as in the drawn boards, where a dot is an empty cell.
constexpr PieceType B = PieceType::Black;
constexpr PieceType W = PieceType::White;

// ASSERT_TRUE can only return from a void function, and it leaves just this helper: after a failed
// load the calling test still goes on.
void Load(GameRules& rules, const Board& board) { ASSERT_TRUE(rules.LoadBoardState(board)); }

// Every stone of the board is protected exactly when expected, for the engine, the rules
// utilities and the raw opponents' tests alike (no stone is marked here).
TEST(FormationTest, LinesOfSixOrMoreProtectEveryStoneInThem) {
    struct Case {
        const char* name;
        Board board;
        bool protectedExpected;
    };
    // One expectation holds for all black stones of a board. The white stone in the broken row
    // leaves runs of three and four, both too short, and the diagonal shows that only rows and
    // columns count.
    const Case cases[] = {
        {"five in a row",
         BoardFromRows({"........", "........", "........", ".BBBBB..", "........", "........",
                        "........", "........"}),
         false},
        {"six in a row",
         BoardFromRows({"........", "........", "........", "..BBBBBB", "........", "........",
                        "........", "........"}),
         true},
        {"seven in a row",
         BoardFromRows({"........", "........", "........", "BBBBBBB.", "........", "........",
                        "........", "........"}),
         true},
        {"eight in a row",
         BoardFromRows({"........", "........", "........", "BBBBBBBB", "........", "........",
                        "........", "........"}),
         true},
        {"seven broken by an opponent stone",
         BoardFromRows({"........", "........", "........", "BBBWBBBB", "........", "........",
                        "........", "........"}),
         false},
        {"six in a column",
         BoardFromRows({"........", "....B...", "....B...", "....B...", "....B...", "....B...",
                        "....B...", "........"}),
         true},
        {"six on a diagonal",
         BoardFromRows({"B.......", ".B......", "..B.....", "...B....", "....B...", ".....B..",
                        "........", "........"}),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameRules rules(8, 1);
        Load(rules, c.board);
        for (int r = 0; r < 8; ++r) {
            for (int col = 0; col < 8; ++col) {
                // The tests below ask about black, so the white stone and the empty cells are
                // passed over.
                if (c.board(r, col) != B) continue;
                SCOPED_TRACE(::testing::Message() << "(" << r << "," << col << ")");
                EXPECT_EQ(rules.IsPieceProtected(r, col), c.protectedExpected);
                EXPECT_EQ(rules::PieceProtectionUtils::IsPieceProtected(c.board, r, col, B),
                          c.protectedExpected);
                EXPECT_EQ(PieceProtectionUtils::IsPieceProtected(c.board, r, col, B),
                          c.protectedExpected);
                EXPECT_EQ(StaticBoardAnalyzer::IsPartOfLine(c.board, r, col, B),
                          c.protectedExpected);
            }
        }
    }
}

TEST(FormationTest, EachCornerOfASquareSeesItAndNeighboursDoNot) {
    const Board board = BoardFromRows({"......", "..BB..", "..BB..", "......", "......", "......"});
    GameRules rules(6, 1);
    Load(rules, board);
    // In CellPos, x serves as the row and y as the column, as in the (row, column) order of the
    // calls below.
    for (CellPos corner : {CellPos{1, 2}, CellPos{1, 3}, CellPos{2, 2}, CellPos{2, 3}}) {
        SCOPED_TRACE(::testing::Message() << "(" << corner.x << "," << corner.y << ")");
        EXPECT_TRUE(rules.CheckForSquare(corner.x, corner.y, B));
        EXPECT_TRUE(rules.IsPieceProtected(corner.x, corner.y));
        EXPECT_TRUE(StaticBoardAnalyzer::IsPartOfSquare(board, corner.x, corner.y, B));
        EXPECT_FALSE(rules.CheckForSquare(corner.x, corner.y, W));
    }
    // Unlike the line scan, the square test checks the examined cell itself.
    EXPECT_FALSE(rules.CheckForSquare(1, 1, B));
    // The cell just below the square: it touches two black stones but is empty itself.
    EXPECT_FALSE(rules.CheckForSquare(3, 2, B));
    EXPECT_FALSE(StaticBoardAnalyzer::IsPartOfSquare(board, 1, 1, B));
}

TEST(FormationTest, SquaresAtTheBoardEdgesStayInside) {
    // Three stones around the corner cell; the other candidates would reach outside the board.
    const Board corner =
        BoardFromRows({".B....", "BB....", "......", "......", "......", "....BB"});
    GameRules rules(6, 1);
    Load(rules, corner);
    // Black holds the other three cells of this square, but the corner itself is empty. At the
    // opposite corner two stones lie along the last row, with the row above them empty.
    EXPECT_FALSE(rules.CheckForSquare(0, 0, B));
    EXPECT_FALSE(rules.CheckForSquare(5, 5, B));
    EXPECT_FALSE(rules.CheckForSquare(5, 4, B));

    // Black must be on turn, as the stone placed next has to be black to complete the square at
    // the corner.
    rules.ForceSetCurrentPlayer(Player::Black);
    const GameRuleResult result = rules.PlacePiece(0, 0);
    EXPECT_EQ(result.rewardType, RewardType::Block);
    EXPECT_TRUE(rules.CheckForSquare(0, 0, B));
    EXPECT_FALSE(StaticBoardAnalyzer::IsPartOfSquare(corner, 5, 5, B));
    // The local board still shows the position before the move, so the new square has to be looked
    // up in a copy of the rules' own board.
    EXPECT_TRUE(StaticBoardAnalyzer::IsPartOfSquare(rules.GetBoardStateCopy(), 0, 0, B));
}

TEST(FormationTest, LineScanCountsTheExaminedCellWhateverItHolds) {
    GameRules rules(6, 1);
    Load(rules, BoardFromRows({"BBB.BB", "......", "......", "......", "......", "......"}));
    // The empty cell would complete the row: three before it, two after it.
    EXPECT_TRUE(rules.CheckForLine(0, 3, B, 6));
    // Three before, the cell itself and two after make six, so a line of seven fails.
    EXPECT_FALSE(rules.CheckForLine(0, 3, B, 7));
    // Five more empty cells lie below this one, six in all, and still the answer is no: Empty is
    // refused as a colour, not counted.
    EXPECT_FALSE(rules.CheckForLine(0, 3, PieceType::Empty, 6));
    // There is no white stone on the board, yet the examined cell alone counts as one, which
    // satisfies lengths of 1 and 0.
    EXPECT_TRUE(rules.CheckForLine(5, 5, W, 1));
    EXPECT_TRUE(rules.CheckForLine(5, 5, W, 0));
    // Protection still needs a stone in the cell.
    EXPECT_FALSE(rules.IsPieceProtected(0, 3));
    // A row outside the board is answered with false and needs no check by the caller.
    EXPECT_FALSE(rules.IsPieceProtected(-1, 0));
}

TEST(FormationTest, LineOrientationsTellRowsFromColumns) {
    GameRules rules(6, 1);
    Load(rules, BoardFromRows({"...B..", "...B..", "BBBBBB", "...B..", "...B..", "...B.."}));
    // The first value stands for the row, the second for the column. Row 2 and column 3 are both
    // full and cross at this cell; the next two cells lie on only one of them.
    EXPECT_EQ(rules.GetLineOrientations(2, 3, B, 6), std::make_pair(true, true));
    EXPECT_EQ(rules.GetLineOrientations(2, 0, B, 6), std::make_pair(true, false));
    EXPECT_EQ(rules.GetLineOrientations(5, 3, B, 6), std::make_pair(false, true));
    // The last two arguments are the step in rows and in columns. Stepping down from the top finds
    // all six stones of column 3, while stepping along row 0 finds a single one.
    EXPECT_TRUE(rules.CheckContinuousLine(0, 3, B, 6, 1, 0));
    EXPECT_FALSE(rules.CheckContinuousLine(0, 3, B, 6, 0, 1));
}

TEST(FormationTest, EmptyCellsNeverFormAnything) {
    // Every row here is six equal cells and every block of four is alike, so a scan that merely
    // compared cells would report lines and squares everywhere.
    const Board empty(6);
    GameRules rules(6, 1);
    EXPECT_FALSE(rules.CheckForSquare(2, 2, PieceType::Empty));
    EXPECT_FALSE(rules::PieceProtectionUtils::IsPieceProtected(empty, 2, 2, PieceType::Empty));
    EXPECT_FALSE(PieceProtectionUtils::IsPieceProtected(empty, 2, 2, PieceType::Empty));
    EXPECT_FALSE(StaticBoardAnalyzer::IsPartOfLine(empty, 2, 2, PieceType::Empty));
    EXPECT_FALSE(StaticBoardAnalyzer::IsPartOfSquare(empty, 2, 2, PieceType::Empty));

    // A white stone next to a black line is not protected as black.
    const Board board = BoardFromRows({"BBBBBW", "......", "......", "......", "......", "......"});
    // The line scan counts the examined cell whatever it holds, so five black stones and this cell
    // would pass for six. The answer is right only because the cell's own colour is checked first.
    EXPECT_FALSE(rules::PieceProtectionUtils::IsPieceProtected(board, 0, 5, B));
    EXPECT_FALSE(PieceProtectionUtils::IsPieceProtected(board, 0, 5, B));
}

TEST(FormationTest, BoundsHelpers) {
    const Board board(6);
    EXPECT_TRUE(rules::PieceProtectionUtils::IsInBounds(board, 5, 0));
    EXPECT_FALSE(rules::PieceProtectionUtils::IsInBounds(board, 6, 0));
    EXPECT_FALSE(rules::PieceProtectionUtils::IsInBounds(board, 0, -1));
    // The analyzer takes the board's size instead of a board; valid rows and columns run from 0 to
    // size - 1.
    EXPECT_TRUE(StaticBoardAnalyzer::IsInBounds(7, 7, 8));
    EXPECT_FALSE(StaticBoardAnalyzer::IsInBounds(7, 8, 8));
    EXPECT_FALSE(StaticBoardAnalyzer::IsInBounds(-1, 0, 8));
}

TEST(FormationTest, BoardFullOnlyWithoutEmptyCells) {
    // Filled but for the last cell, so a check that stopped short of the final corner would
    // already call the board full.
    Board board = BoardFromRows({"BWBWBW", "WBWBWB", "BWBWBW", "WBWBWB", "BWBWBW", "WBWBW."});
    GameRules rules(6, 1);
    Load(rules, board);
    EXPECT_FALSE(rules.IsBoardFull());
    board(5, 5) = B;
    // Loaded again so that the rules see the stone just added to the local board.
    Load(rules, board);
    EXPECT_TRUE(rules.IsBoardFull());
}

// The whole-board protection sets agree with the tests of each stone on crowded random boards of
// both sizes: lines, squares, marked stones inside and beside them, and no board view at all.
TEST(FormationTest, ProtectedStonesAgreeWithTheTestOfEachStone) {
    // The fixed seed deals the same boards on every run with the same standard library, so a
    // failing round can be repeated.
    std::mt19937 random(17);
    auto percent = [&random] { return std::uniform_int_distribution<int>(0, 99)(random); };
    for (int n : {6, 8}) {
        GameRules rules{n, 1};
        for (int round = 0; round < 1500; ++round) {
            // Mostly one colour, so that lines and squares are common.
            const int blackShare = 40 + percent() / 2;
            Board board(n);
            for (int r = 0; r < n; ++r) {
                for (int c = 0; c < n; ++c) {
                    // Black's share runs from 40 to 89 percent and five percent stay empty. With a
                    // share of 60, rolls 0 to 59 give black, 60 to 94 white and 95 to 99 an empty
                    // cell.
                    const int roll = percent();
                    board(r, c) = roll < blackShare ? B : (roll < 95 ? W : PieceType::Empty);
                }
            }
            Load(rules, board);
            // Declared inside the round, so the view and its marks are gone before the next board
            // is dealt. Rounds 0, 5, 10 and so on run without one.
            std::optional<FakeBoardView> view;
            if (round % 5 != 0) {
                view.emplace(n);
                for (int r = 0; r < n; ++r) {
                    for (int c = 0; c < n; ++c) {
                        // Marks fall on about eight cells in a hundred, whether or not a stone
                        // stands there.
                        if (percent() < 8) view->SetMarked(r, c, true);
                    }
                }
            }
            // One bit for each cell, which fits 64 bits even at 8x8. The set is gathered cell by
            // cell and then compared whole with the one found in a single call.
            std::uint64_t expected = 0;
            for (int r = 0; r < n; ++r) {
                for (int c = 0; c < n; ++c) {
                    if (rules.IsPieceProtected(r, c)) expected |= Board::Bit(r, c);
                }
            }
            ASSERT_EQ(rules.ProtectedStones(), expected) << n << "x" << n << " round " << round;
            // The computer opponents' test reads colours only.
            for (PieceType colour : {B, W}) {
                // The marks of a view may still be in force here and must make no difference to
                // this result.
                std::uint64_t raw = 0;
                for (int r = 0; r < n; ++r) {
                    for (int c = 0; c < n; ++c) {
                        if (PieceProtectionUtils::IsPieceProtected(board, r, c, colour))
                            raw |= Board::Bit(r, c);
                    }
                }
                ASSERT_EQ(PieceProtectionUtils::ProtectedStones(board, colour), raw)
                    << n << "x" << n << " round " << round;
            }
        }
    }
}

// --- Marked stones: the engine and the rules utilities read the board view's marks. ---

class MarkedStoneTest : public ::testing::Test {
protected:
    // Google Test builds a new fixture for each test, so no board is carried over from one to the
    // next.
    GameRules rules{6, 1};
};

TEST_F(MarkedStoneTest, AMarkedStoneBreaksTheLineForTheOthersButNotForItself) {
    const Board board = BoardFromRows({"BBBBBB", "......", "......", "......", "......", "......"});
    Load(rules, board);
    // The view is not passed to anything; the rules and the utilities find it while it exists.
    FakeBoardView view(6);
    view.SetMarked(0, 2, true);

    for (int c = 0; c < 6; ++c) {
        SCOPED_TRACE(c);
        // The examined cell counts whatever its mark: only the marked stone still sees six.
        EXPECT_EQ(rules.IsPieceProtected(0, c), c == 2);
        EXPECT_EQ(rules::PieceProtectionUtils::IsPieceProtected(board, 0, c, B), c == 2);
        EXPECT_TRUE(PieceProtectionUtils::IsPieceProtected(board, 0, c, B));  // raw: colours only
    }
    // Asked directly, the marked stone does not match its own colour; the line scan gets past this
    // only for the cell it starts from.
    EXPECT_FALSE(rules.IsSamePieceAndNotMarked(0, 2, B));
    EXPECT_TRUE(rules.IsSamePieceAndNotMarked(0, 3, B));

    // Lifting the mark counts at the next question, without loading the board again.
    view.SetMarked(0, 2, false);
    EXPECT_TRUE(rules.IsPieceProtected(0, 0));
}

TEST_F(MarkedStoneTest, AMarkedStoneBreaksItsSquareForEveryStone) {
    const Board board = BoardFromRows({"......", ".BB...", ".BB...", "......", "......", "......"});
    Load(rules, board);
    FakeBoardView view(6);
    // Unlike in a line, the mark counts against the examined stone too: all four cells of a square
    // must be unmarked, so even the marked stone loses its protection.
    view.SetMarked(2, 2, true);
    for (CellPos p : {CellPos{1, 1}, CellPos{1, 2}, CellPos{2, 1}, CellPos{2, 2}}) {
        EXPECT_FALSE(rules.IsPieceProtected(p.x, p.y));
        EXPECT_FALSE(rules::PieceProtectionUtils::CheckForSquare(board, p.x, p.y, B));
        EXPECT_TRUE(StaticBoardAnalyzer::IsPartOfSquare(board, p.x, p.y, B));
    }
}

TEST_F(MarkedStoneTest, WithoutABoardViewEveryStoneCountsAsUnmarked) {
    Load(rules, BoardFromRows({"BBBBBB", "......", "......", "......", "......", "......"}));
    {
        // The inner block ends the view's life before the last checks, while the rules and their
        // board live on.
        FakeBoardView view(6);
        view.SetMarked(0, 0, true);
        // With the first stone marked, only five of the row still count.
        EXPECT_FALSE(rules.IsPieceProtected(0, 3));
        // A cell without a stone record counts as unmarked too.
        view.Cell(0, 0).ClearPiece();
        EXPECT_TRUE(rules.IsPieceProtected(0, 3));
        // Marked once more so that the view goes away with a mark set: the protection found
        // afterwards then comes from the missing view, not from a cleared mark.
        view.SetMarked(0, 0, true);
    }
    EXPECT_TRUE(rules.IsPieceProtected(0, 3));
    EXPECT_TRUE(rules.IsSamePieceAndNotMarked(0, 0, B));
}

}  // namespace
