/*
 * Checks the benchmark signature of the search and the reader of the position files it runs on. A
 * run loads a file of positions, searches them and returns counts and timings, which are then
 * formatted as one line. Counts are compared exactly, while timings are tested only for being
 * positive and well formed, as they vary from run to run.
 */
#include "ai/SearchBenchSignature.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "ai/BenchPositions.h"

namespace game {
namespace {

const std::string kPositions = std::string(FANGZHEN_SOURCE_DIR) + "/bench/positions/mid8x8.txt";

TEST(SearchBenchSignature, LineFormat) {
    const BenchSignature signature{123456, 7890, 20, 12.345, 9876543.6};
    // Both values are rounded, not cut: 9876543.6 prints as 9876544, and the milliseconds keep one
    // decimal.
    EXPECT_EQ(FormatBenchSignature(signature),
              "nodes=123456 pruning=7890 positions=20 ms=12.3 nps=9876544");
    EXPECT_EQ(FormatBenchSignature(BenchSignature{}), "nodes=0 pruning=0 positions=0 ms=0.0 nps=0");
}

// The counts of the committed positions pin what the search does: they change only when the
// search, its ordering or the evaluation changes.
TEST(SearchBenchSignature, CommittedPositionsGiveAFixedSignature) {
    const BenchSignature first = RunSearchBenchSignature(kPositions);
    // The second run in the same process must repeat the first, so nothing left over from one run
    // may influence the counts of the next.
    const BenchSignature second = RunSearchBenchSignature(kPositions);
    EXPECT_EQ(first.positions, 20);
    EXPECT_EQ(first.nodes, 1994);
    EXPECT_EQ(first.pruning, 1489);
    EXPECT_EQ(second.nodes, first.nodes);
    EXPECT_EQ(second.pruning, first.pruning);
    EXPECT_GT(first.ms, 0.0);
    EXPECT_TRUE(
        std::regex_match(FormatBenchSignature(first),
                         std::regex(R"(nodes=\d+ pruning=\d+ positions=20 ms=\d+\.\d nps=\d+)")));
}

TEST(SearchBenchSignature, UnreadableFileGivesZeroes) {
    const BenchSignature signature = RunSearchBenchSignature("/nonexistent/positions.txt");
    EXPECT_EQ(signature.positions, 0);
    EXPECT_EQ(signature.nodes, 0);
}

TEST(BenchPositions, ParsesHeadersAndRows) {
    // The input mixes a comment, a blank line and both line endings. The first board is 3x3 and
    // the second 2x2, so the size follows from the rows.
    const auto positions =
        ParseBenchPositions("# comment\n\nplace W\n.B.\nW..\n...\nmove B\r\nBW\r\n.B\r\n");
    ASSERT_TRUE(positions);
    ASSERT_EQ(positions->size(), 2u);
    EXPECT_FALSE((*positions)[0].movingPhase);
    EXPECT_EQ((*positions)[0].sideToMove, PieceType::White);
    EXPECT_EQ((*positions)[0].board.Size(), 3);
    EXPECT_EQ((*positions)[0].board(0, 1), PieceType::Black);
    EXPECT_EQ((*positions)[0].board(1, 0), PieceType::White);
    EXPECT_TRUE((*positions)[1].movingPhase);
    EXPECT_EQ((*positions)[1].sideToMove, PieceType::Black);
    EXPECT_EQ((*positions)[1].board(1, 1), PieceType::Black);

    // In order: an unknown phase word, a row that is too short, an unknown cell character, a
    // header without rows, and two rows of three cells.
    for (const char* bad : {"jump B\n..\n..\n", "place B\n..\n.\n", "place B\n.x\n..\n",
                            "place B\n", "place B\n...\n...\n"}) {
        EXPECT_FALSE(ParseBenchPositions(bad)) << bad;
    }
    const auto committed = LoadBenchPositions(kPositions);
    ASSERT_TRUE(committed);
    int moving = 0;
    for (const BenchPosition& p : *committed) {
        EXPECT_EQ(p.board.Size(), 8);
        moving += p.movingPhase ? 1 : 0;
    }
    EXPECT_EQ(moving, 10);
}

}  // namespace
}  // namespace game
