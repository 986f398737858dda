/*
 * Checks a Hard-AI strategy that answers placements and movements through a minimax engine and
 * keeps a heuristic strategy as its fallback. Most tests write a small board as text rows, ask the
 * strategy for a move and compare the answer, sometimes with the log lines it left. The strategy
 * carries state between calls: marked stones, the last movement, a rules object and a behaviour
 * learner. The order of calls within a test therefore matters. The static evaluation is compared
 * on random boards with a plain rewrite of the same scoring.
 */
#include "ai/HardAIStrategyWithMinimax.h"

#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <string>

#include "core/GameRules.h"
#include "engine/Prefs.h"
#include "engine/Rng.h"
#include "support/BoardRows.h"
#include "support/TestWorld.h"

namespace game {
namespace {

// Rows of '.', 'B' and 'W'; the board is as large as there are rows.
constexpr auto* Rows = &test::BoardFromRows;

// Works on its own copy of the board, so the caller's position stays as it was. The stone is
// written to its target before the origin is emptied; the other order would copy an empty cell.
Board Apply(Board board, const Move& move) {
    board(move.second.x, move.second.y) = board(move.first.x, move.first.y);
    board(move.first.x, move.first.y) = PieceType::Empty;
    return board;
}

// GoogleTest builds a new fixture for each test, so marks and the remembered last movement do not
// carry over in the strategy object.
class HardAIStrategyWithMinimaxTest : public ::testing::Test {
protected:
    void SetUp() override { ai.Initialize(Player::White, AIDifficulty::Hard, 6); }
    // Declared before the strategy, so it is constructed first and destroyed last.
    TestWorld world;
    HardAIStrategyWithMinimax ai;
};

TEST_F(HardAIStrategyWithMinimaxTest, DifficultySetsDepthAndAFixedBudget) {
    // Asserted rather than expected because the next checks dereference the engine.
    ASSERT_NE(ai.GetMinimaxEngine(), nullptr);
    EXPECT_EQ(ai.GetMinimaxSearchDepth(), 3);
    EXPECT_FLOAT_EQ(ai.GetMinimaxEngine()->TimeLimitMs(), 1500.f);
    // The search budget follows the difficulty, so a different thinking time leaves it at 1500 ms.
    ai.SetThinkingTime(4.f);
    EXPECT_FLOAT_EQ(ai.GetMinimaxEngine()->TimeLimitMs(), 1500.f);

    HardAIStrategyWithMinimax easy;
    easy.Initialize(Player::Black, AIDifficulty::Easy, 8);
    EXPECT_EQ(easy.GetMinimaxSearchDepth(), 1);
    EXPECT_FLOAT_EQ(easy.GetMinimaxEngine()->TimeLimitMs(), 300.f);
    EXPECT_EQ(easy.GetMinimaxEngine()->AIPieceType(), PieceType::Black);
    EXPECT_EQ(easy.GetHardAIFallback()->GetBoardSize(), 8);

    HardAIStrategyWithMinimax off;
    // The switch is set ahead of Initialize, which then leaves the engine null; a placement on an
    // empty board must still be a cell inside it.
    off.SetEnableMinimax(false);
    off.Initialize(Player::White, AIDifficulty::Hard, 6);
    EXPECT_EQ(off.GetMinimaxEngine(), nullptr);
    const CellPos p = off.GetPlacementMove(Board(6));
    EXPECT_TRUE(Board(6).InBounds(p.x, p.y));
}

// Both sides have a square to complete; the opponent's cell comes first in the scan.
TEST_F(HardAIStrategyWithMinimaxTest, BlockFoundBeforeALaterWinIsChosen) {
    // Black holds (1,1), (1,2) and (2,1) and lacks (2,2); White holds (4,3), (4,4) and (5,3) and
    // lacks (5,4). A row-by-row scan reaches (2,2) first, so the block is returned although White
    // could complete its own square.
    const Board board = Rows({"......", ".BB...", ".B....", "......", "...WW.", "...W.."});
    Board copy = board;
    CellPos move;
    ASSERT_TRUE(ai.TryFindImmediatePlacement(copy, move));
    EXPECT_EQ(move, (CellPos{2, 2}));
    EXPECT_EQ(copy, board);  // restored
    EXPECT_EQ(ai.GetPlacementMove(board), (CellPos{2, 2}));
    EXPECT_TRUE(world.Log().Contains("[HardAI-Minimax] Block opponent immediate win at (2,2)"));
    EXPECT_TRUE(world.Log().Contains("[HardAI-Minimax] Immediate placement chosen at (2,2)"));

    // Without the threat the own square is taken.
    Board own = board;
    // Black keeps just two stones of that block, so a stone on (2,2) no longer completes anything
    // and the scan goes on to (5,4).
    own(1, 1) = PieceType::Empty;
    EXPECT_EQ(ai.GetPlacementMove(own), (CellPos{5, 4}));
    EXPECT_TRUE(world.Log().Contains("[HardAI-Minimax] Detect self win in one move at (5,4)"));
}

TEST_F(HardAIStrategyWithMinimaxTest, DiagonalFiveIsBlockedAndMarkedStonesDoNotCount) {
    // Black's five stones run from (0,0) to (4,4), so (5,5) would make a diagonal of six.
    const Board board = Rows({"B.....", ".B....", "..B...", "...B..", "....B.", "......"});
    EXPECT_EQ(ai.GetPlacementMove(board), (CellPos{5, 5}));

    // With (2,2) marked, four stones of the diagonal still count and (5,5) would bring them to
    // five, one short of a line.
    ai.AddMarkedPosition({2, 2});
    EXPECT_TRUE(ai.GetHardAIFallback()->IsPositionMarked({2, 2}));
    Board copy = board;
    CellPos move;
    EXPECT_FALSE(ai.TryFindImmediatePlacement(copy, move));
    // (0,0) is also a real cell, so a caller has to test the returned bool and not the position.
    EXPECT_EQ(move, (CellPos{0, 0}));
    ai.RemoveMarkedPosition({2, 2});
    EXPECT_FALSE(ai.GetHardAIFallback()->IsPositionMarked({2, 2}));
    EXPECT_TRUE(ai.TryFindImmediatePlacement(copy, move));
}

TEST_F(HardAIStrategyWithMinimaxTest, LookAheadIgnoresUsedUpLines) {
    // Five white stones in row 0 whose row has given White its line already.
    GameRules rules(6, 1);
    Board used(6);
    for (int c = 0; c < 5; ++c)
        used(0, c) = PieceType::White;
    ASSERT_TRUE(rules.LoadBoardState(used));
    rules.ForceSetCurrentPlayer(Player::White);
    // Establishes the precondition: the rules have now paid White for row 0. The local board still
    // shows five stones with (0,5) empty.
    ASSERT_EQ(rules.PlacePiece(0, 5).rewardType, RewardType::Line);
    ai.SetGameRules(&rules);
    EXPECT_TRUE(ai.FormsLineThroughCell(used, 0, 5, PieceType::White, 6));
    Board copy = used;
    CellPos move;
    ASSERT_TRUE(ai.TryFindImmediatePlacement(copy, move));
    EXPECT_EQ(move, (CellPos{0, 5}));
    // The row holds six white stones, yet the fallback's check refuses it because it respects
    // lines already used. The look-ahead above accepts the same row.
    EXPECT_FALSE(ai.GetHardAIFallback()->CheckForLine(
        Rows({"WWWWWW", "......", "......", "......", "......", "......"}), 0, 5, PieceType::White,
        6));
}

// White's stone went from (1,1) to (2,1); going back re-forms its square, which the search
// prefers, so another stone's move is played instead.
TEST_F(HardAIStrategyWithMinimaxTest, ReverseMoveIsReplacedByAnotherStonesMove) {
    // The single empty cell is (2,1), and (1,1) is the one white stone beside it, so the first
    // movement is forced.
    const Board first = Rows({"WWBBBB", "WWBBBB", "B.BBBB", "BBBBBB", "BBBBBB", "BBBBBB"});
    const Move forced = ai.GetMovementMove(first);
    ASSERT_EQ(forced, (Move{{1, 1}, {2, 1}}));
    const Board second = Apply(first, forced);
    // This relies on the movement remembered by the GetMovementMove call above.
    EXPECT_TRUE(ai.IsReverseMovement({{2, 1}, {1, 1}}));
    // Both alternatives fill (1,1). Moving (1,0) scores 420 and moving (0,1) scores 320, so (1,0)
    // is the expected replacement.
    EXPECT_EQ(ai.EvaluateMovementQuality(Apply(second, {{1, 0}, {1, 1}}), {{1, 0}, {1, 1}}),
              100 + 300 + 20);
    EXPECT_EQ(ai.EvaluateMovementQuality(Apply(second, {{0, 1}, {1, 1}}), {{0, 1}, {1, 1}}),
              300 + 20);

    const Move played = ai.GetMovementMove(second);
    EXPECT_EQ(played, (Move{{1, 0}, {1, 1}}));
    // The substitute is remembered, not the move the search preferred; the next reversal check
    // compares against what was really played.
    EXPECT_EQ(ai.GetLastMovement(), played);
    EXPECT_TRUE(
        world.Log().Contains("[AI 多样性控制] 检测到乒乓球效应: (1, 1) → (2, 1)，尝试替代移动"));
    EXPECT_TRUE(world.Log().Contains("[AI 多样性控制] 使用替代移动: (1, 0) → (1, 1)"));
    EXPECT_TRUE(world.Log().Contains("[Minimax Movement] Nodes: "));
}

TEST_F(HardAIStrategyWithMinimaxTest, ReverseMoveIsKeptWhenOnlyThatStoneCanMove) {
    // The gap at (2,3) touches one white stone, (2,2). After that move the new gap at (2,2)
    // touches just the stone that left it, so going back is the sole legal move.
    const Board first = Rows({"WBWBWB", "BWBBBW", "WBW.BW", "BWBBWB", "WBWBWB", "BWBWBW"});
    const Move forced = ai.GetMovementMove(first);
    ASSERT_EQ(forced, (Move{{2, 2}, {2, 3}}));
    const Move back = ai.GetMovementMove(Apply(first, forced));
    EXPECT_EQ(back, (Move{{2, 3}, {2, 2}}));
    EXPECT_TRUE(world.Log().Contains("检测到乒乓球效应"));
    EXPECT_TRUE(ai.HasLastMovement());
}

TEST_F(HardAIStrategyWithMinimaxTest, NoLegalMoveGivesTheZeroPair) {
    // White's lone stone in the corner is shut in by (0,1) and (1,0).
    const Board stuck = Rows({"WB....", "B.....", "......", "......", "......", "......"});
    EXPECT_EQ(ai.GetMovementMove(stuck), (Move{{0, 0}, {0, 0}}));
    EXPECT_EQ(ai.GetLastMovement(), (Move{{0, 0}, {0, 0}}));
    // The zero pair is remembered like a real move, so a true result here does not prove that a
    // stone moved.
    EXPECT_TRUE(ai.HasLastMovement());
}

// The evaluation written out cell by cell, against the strategy's, with marked stones.
int PlainEvaluation(const Board& b, PieceType ai, PieceType opp, const std::set<CellPos>& marked) {
    const int n = b.Size();
    // The bounds test comes first, so callers may step past the edge and simply get false.
    const auto usable = [&](int r, int c, PieceType t) {
        return b.InBounds(r, c) && b(r, c) == t && !marked.count({r, c});
    };
    // A marked stone of either colour counts as a free cell. There is no bounds test, so callers
    // must stay on the board.
    const auto open = [&](int r, int c) {
        return b(r, c) == PieceType::Empty || marked.count({r, c}) > 0;
    };
    const auto fullSquare = [&](PieceType t) {
        for (int r = 0; r + 1 < n; ++r)
            for (int c = 0; c + 1 < n; ++c)
                if (usable(r, c, t) && usable(r, c + 1, t) && usable(r + 1, c, t) &&
                    usable(r + 1, c + 1, t))
                    return true;
        return false;
    };
    const auto line = [&](PieceType t) {
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c) {
                // Runs are followed right and down from each cell and capped at six. Diagonals
                // play no part in this score, unlike in the immediate-placement test above.
                int right = 0, down = 0;
                while (right < 6 && usable(r, c + right, t))
                    ++right;
                while (down < 6 && usable(r + down, c, t))
                    ++down;
                if (right == 6 || down == 6) return true;
            }
        return false;
    };
    const auto threes = [&](PieceType t) {
        int count = 0;
        for (int r = 0; r + 1 < n; ++r)
            for (int c = 0; c + 1 < n; ++c) {
                int own = 0, free = 0;
                for (auto [dr, dc] : {std::pair{0, 0}, {0, 1}, {1, 0}, {1, 1}}) {
                    own += usable(r + dr, c + dc, t) ? 1 : 0;
                    free += open(r + dr, c + dc) ? 1 : 0;
                }
                // A block with three own stones counts only if its fourth cell is open; an
                // unmarked enemy stone there rules it out.
                count += own == 3 && free == 1 ? 1 : 0;
            }
        return count;
    };
    const auto pieces = [&](PieceType t) {
        int count = 0;
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c)
                count += usable(r, c, t) ? 1 : 0;
        return count;
    };
    // Reads the board directly, so marked stones still form pairs. Each pair is seen from both
    // ends, hence the halving: a full 2x2 block gives 8 / 2 = 4.
    const auto pairs = [&](PieceType t) {
        int neighbours = 0;
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c) {
                if (b(r, c) != t) continue;
                for (auto [dr, dc] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
                    neighbours += b.InBounds(r + dr, c + dc) && b(r + dr, c + dc) == t ? 1 : 0;
            }
        return neighbours / 2;
    };
    // The order decides ties: squares outrank lines, and the side being scored comes first. If
    // both sides have a full square the result is 50000.
    if (fullSquare(ai)) return 50000;
    if (fullSquare(opp)) return -50000;
    if (line(ai)) return 40000;
    if (line(opp)) return -40000;
    return 200 * (pairs(ai) - pairs(opp)) + 100 * (pieces(ai) - pieces(opp)) + 14000 * threes(ai) -
           75000 * threes(opp);
}

TEST_F(HardAIStrategyWithMinimaxTest, EvaluationMatchesTheCellByCellForm) {
    // The fixed seed repeats the same boards on each run, so the printed size and trial number
    // identify a failure.
    engine::Rng rng(5);
    int decided = 0, summed = 0;
    for (int n : {6, 8}) {
        ai.Initialize(Player::White, AIDifficulty::Hard, n);
        for (int trial = 0; trial < 300; ++trial) {
            Board board(n);
            const int fill = rng.Next(20, 95);
            for (int r = 0; r < n; ++r)
                for (int c = 0; c < n; ++c)
                    if (rng.Next(100) < fill)
                        board(r, c) = rng.Next(2) ? PieceType::Black : PieceType::White;
            // The strategy object is reused across trials; marks left from the previous board
            // would make it disagree with the fresh set.
            ai.ClearMarkedPositions();
            std::set<CellPos> marked;
            for (int k = rng.Next(4); k > 0; --k) {
                const CellPos p{rng.Next(n), rng.Next(n)};
                // Empty cells are skipped and repeated picks collapse in the set, so a board may
                // get fewer marks than were drawn.
                if (board(p.x, p.y) == PieceType::Empty) continue;
                marked.insert(p);
                ai.AddMarkedPosition(p);
            }
            for (auto [mine, theirs] : {std::pair{PieceType::White, PieceType::Black},
                                        std::pair{PieceType::Black, PieceType::White}}) {
                const int expected = PlainEvaluation(board, mine, theirs, marked);
                ASSERT_EQ(ai.EvaluatePosition(board, mine, theirs), expected) << n << " " << trial;
                (std::abs(expected) >= 40000 ? decided : summed) += 1;
            }
        }
    }
    // Both kinds of positions were met.
    EXPECT_GT(decided, 50);
    EXPECT_GT(summed, 50);
}

TEST_F(HardAIStrategyWithMinimaxTest, MarkedStonesChangeTheSearchEvaluation) {
    const Board board = Rows({"WW....", "WW....", "......", "......", "......", "......"});
    EXPECT_EQ(ai.EvaluatePosition(board, PieceType::White, PieceType::Black), 50000);
    // The marked corner leaves three counted stones but all four pairs, and it serves as the open
    // cell of a potential square. The total is 800 + 300 + 14000 = 15100.
    ai.AddMarkedPosition({0, 0});
    EXPECT_TRUE(ai.IsPositionMarked({0, 0}));
    EXPECT_EQ(ai.CountPieces(board, PieceType::White), 3);
    EXPECT_EQ(ai.EvaluateClusterness(board, PieceType::White), 4);
    EXPECT_EQ(ai.CountPotentialSquares(board, PieceType::White), 1);
    EXPECT_EQ(ai.EvaluatePosition(board, PieceType::White, PieceType::Black),
              200 * 4 + 100 * 3 + 6000 + 8000);
    ai.ClearMarkedPositions();
    EXPECT_FALSE(ai.GetHardAIFallback()->IsPositionMarked({0, 0}));
    EXPECT_TRUE(ai.CheckForCompleteSquare(board, PieceType::White));
}

TEST_F(HardAIStrategyWithMinimaxTest, LearnerHooksReachTheStore) {
    HardAIStrategyWithMinimax uninitialised;
    uninitialised.NotifyGameStart("6x6");  // no learner yet: nothing happens
    EXPECT_TRUE(uninitialised.GetAdaptiveWeights().empty());

    ai.NotifyGameStart("6x6");
    ai.RecordPlayerAction("Placement", {2, 3});
    ai.RecordPlayerAction("Movement", {2, 4});
    ai.NotifyGameEnd(true, 3, 1);
    const auto& history = ai.GetBehaviorLearner()->GetGameHistory();
    // A size of one needs an empty store at SetUp, since Initialize loads saved games.
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].totalMoves, 2);
    EXPECT_EQ(history[0].actions[0].position, (CellPos{2, 3}));
    EXPECT_TRUE(engine::Prefs::HasKey("PLAYER_BEHAVIOR_HISTORY"));
    EXPECT_EQ(ai.GetAdaptiveWeights().size(), 5u);

    // A new initialisation loads what the last one saved.
    HardAIStrategyWithMinimax next;
    // The first strategy is still alive here, so the history was saved before its destruction.
    next.Initialize(Player::White, AIDifficulty::Hard, 6);
    EXPECT_EQ(next.GetBehaviorLearner()->GetGameHistory().size(), 1u);
}

TEST_F(HardAIStrategyWithMinimaxTest, MarkingAndRemovalComeFromTheHeuristicStrategy) {
    const Board board = Rows({"BB....", "BB....", "....B.", "......", "...W..", "......"});
    // A separate heuristic strategy with the same side, difficulty and size gives the expected
    // marking and transition removal; for ordinary removal just the number of stones is checked.
    HardAIStrategy reference(1);
    reference.Initialize(Player::White, AIDifficulty::Hard, 6);
    EXPECT_EQ(ai.GetPiecesToMark(board, 3), reference.GetPiecesToMark(board, 3));
    EXPECT_EQ(ai.GetPiecesToRemove(board, 1, true).size(), 1u);
    EXPECT_EQ(ai.GetTransitionRemovalMove(board, Player::White, nullptr),
              reference.GetTransitionRemovalMove(board, Player::White, nullptr));
}

}  // namespace
}  // namespace game
