/*
 * Pins the evaluator's scores on small boards drawn as rows of text. Parse turns a drawing into a
 * BitBoard, and each test passes it to the evaluator's static functions together with a side and,
 * in most calls, a bit mask of marked stones, where 0 means none. Most scores are compared
 * exactly, so a change to a weight or to the order of the checks fails here.
 */
#include "ai/PositionEvaluator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

constexpr PieceType W = PieceType::White;
constexpr PieceType B = PieceType::Black;

// Boards are square: the number of rows sets the size, so each string needs at least that many
// characters or the indexing runs past its end. Any character other than 'B' or 'W' becomes an
// empty cell.
BitBoard Parse(const std::vector<std::string>& rows) {
    Board board(static_cast<int>(rows.size()));
    for (int r = 0; r < board.Size(); ++r) {
        for (int c = 0; c < board.Size(); ++c)
            board(r, c) = rows[r][c] == 'B' ? B : (rows[r][c] == 'W' ? W : PieceType::Empty);
    }
    return BitBoard::FromBoard(board);
}

TEST(PositionEvaluator, OwnThreeOfFourCountsBothSquareTerms) {
    const BitBoard board = Parse({"WW....", "W.....", "......", "......", "......", "......"});
    EXPECT_EQ(PositionEvaluator::CountPotentialSquares(board, W, 0), 1);
    EXPECT_EQ(PositionEvaluator::CountMissingCornerSquares(board, W, 0), 1);
    // The two pairs are (0,0)-(0,1) and (0,0)-(1,0); the diagonal neighbours (0,1) and (1,0) do
    // not count as one.
    EXPECT_EQ(PositionEvaluator::EvaluateClusterness(board, W), 2);
    // 200 * 2 pairs + 100 * 3 stones + (6000 + 8000) * 1 block.
    EXPECT_EQ(PositionEvaluator::EvaluatePosition(board, W, B, 0), 14700);
    // Seen from Black the same block costs 25000 + 50000.
    EXPECT_EQ(PositionEvaluator::EvaluatePosition(board, B, W, 0), -400 - 300 - 75000);
}

TEST(PositionEvaluator, MarkedStonesAreAbsentExceptForClusterness) {
    const BitBoard board = Parse({"WW....", "W.....", "......", "......", "......", "......"});
    const std::uint64_t marked = BitBoard::Bit(0, 1);
    EXPECT_EQ(PositionEvaluator::CountPotentialSquares(board, W, marked), 0);
    EXPECT_EQ(PositionEvaluator::CountPieces(board, W, marked), 2);
    EXPECT_EQ(PositionEvaluator::EvaluateClusterness(board, W), 2);
    // The pairs still come from all three stones, 200 * 2, while the stone term sees the two
    // unmarked ones, 100 * 2. The block terms vanish.
    EXPECT_EQ(PositionEvaluator::EvaluatePosition(board, W, B, marked), 400 + 200);

    // A marked opponent stone in the fourth cell leaves the block open.
    const BitBoard blocked = Parse({"BB....", "BW....", "......", "......", "......", "......"});
    EXPECT_EQ(PositionEvaluator::CountPotentialSquares(blocked, B, 0), 0);
    EXPECT_EQ(PositionEvaluator::CountPotentialSquares(blocked, B, BitBoard::Bit(1, 1)), 1);
}

TEST(PositionEvaluator, CompleteFormationsDecideInOrder) {
    // Both sides have a square: the AI's is looked at first.
    const BitBoard squares = Parse({"WW..BB", "WW..BB", "......", "......", "......", "......"});
    EXPECT_EQ(PositionEvaluator::EvaluatePosition(squares, W, B, 0), 50000);
    EXPECT_EQ(PositionEvaluator::EvaluatePosition(squares, B, W, 0), 50000);
    // A marked stone breaks the square.
    EXPECT_EQ(PositionEvaluator::EvaluatePosition(squares, W, B, BitBoard::Bit(0, 0)), -50000);

    // A line against a square: the opponent's square ranks above the AI's line.
    const BitBoard lineAndSquare =
        Parse({"WWWWWW", "......", "BB....", "BB....", "......", "......"});
    EXPECT_EQ(PositionEvaluator::EvaluatePosition(lineAndSquare, W, B, 0), -50000);
    const BitBoard column = Parse({"B.....", "B.....", "B.....", "B.....", "B.....", "B....."});
    EXPECT_EQ(PositionEvaluator::EvaluatePosition(column, B, W, 0), 40000);
    EXPECT_EQ(PositionEvaluator::EvaluatePosition(column, W, B, 0), -40000);
    // Without the stone in row 3 the column falls into runs of three and two, both short of six.
    EXPECT_FALSE(PositionEvaluator::CheckForCompleteLine(column, B, 6, BitBoard::Bit(3, 0)));
}

TEST(PositionEvaluator, LinesAreRowsAndColumnsOfAtLeastTheLength) {
    const BitBoard diagonal = Parse({"W.......", ".W......", "..W.....", "...W....", "....W...",
                                     ".....W..", "........", "........"});
    EXPECT_FALSE(PositionEvaluator::CheckForCompleteLine(diagonal, W, 6, 0));
    const BitBoard seven = Parse({"........", "........", "........", "........", "........",
                                  ".WWWWWWW", "........", "........"});
    EXPECT_TRUE(PositionEvaluator::CheckForCompleteLine(seven, W, 6, 0));
    EXPECT_TRUE(PositionEvaluator::CheckForCompleteLine(seven, W, 7, 0));
    EXPECT_FALSE(PositionEvaluator::CheckForCompleteLine(seven, W, 8, 0));
    // A run broken across the row end is no run.
    const BitBoard wrapped = Parse({".....WWW", "WWW.....", "........", "........", "........",
                                    "........", "........", "........"});
    // Row 0 ends with three stones and row 1 begins with three. Counted cell after cell in row
    // order they would be six in a row, so the check has to stop at the row end.
    EXPECT_FALSE(PositionEvaluator::CheckForCompleteLine(wrapped, W, 6, 0));
    EXPECT_FALSE(PositionEvaluator::CheckForCompleteSquare(wrapped, W, 0));
}

}  // namespace
}  // namespace game
