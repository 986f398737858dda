#include "ai/MinimaxAI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <string>
#include <thread>
#include <vector>

#include "ai/BenchPositions.h"
#include "ai/FormationBits.h"
#include "ai/PositionEvaluator.h"
#include "engine/Rng.h"

namespace game {
namespace {

constexpr float UNLIMITED = 1.0e6f;

Board Parse(const std::vector<std::string>& rows) {
    Board board(static_cast<int>(rows.size()));
    for (int r = 0; r < board.Size(); ++r) {
        for (int c = 0; c < board.Size(); ++c) {
            const char ch = rows[r][c];
            board(r, c) =
                ch == 'B' ? PieceType::Black : (ch == 'W' ? PieceType::White : PieceType::Empty);
        }
    }
    return board;
}

int RealEvaluation(const Board& board, PieceType ai, PieceType opponent) {
    return PositionEvaluator::EvaluatePosition(BitBoard::FromBoard(board), ai, opponent, 0);
}

// Coarse values of an arbitrary board function: many ties and cut-offs on equality.
int HashEvaluation(const Board& board, PieceType ai, PieceType) {
    std::uint64_t h = 1469598103934665603ull + static_cast<std::uint64_t>(ai);
    for (int r = 0; r < board.Size(); ++r) {
        for (int c = 0; c < board.Size(); ++c)
            h = (h ^ static_cast<std::uint64_t>(board(r, c))) * 1099511628211ull;
    }
    return static_cast<int>((h >> 20) % 9) * 100 - 400;
}

// The search written out plainly on board copies, with the searcher's own candidate lists and
// its stable ordering. With a full window at the root it is the reference for the chosen move;
// with the best root score handed down it must match the fast search visit for visit.
class PlainSearch {
public:
    enum class Root { FullWindow, BestSoFarAsBound };

    PlainSearch(int n, PieceType ai, MinimaxAI::EvaluationFunction eval,
                Root root = Root::FullWindow)
        : helpers(n, ai, eval, UNLIMITED),
          ai(ai),
          opponent(ai == PieceType::Black ? PieceType::White : PieceType::Black),
          eval(eval),
          root(root) {}

    int nodes = 0, prunings = 0;

    int Minimax(const Board& board, int depth, bool maximizing, int alpha, int beta) {
        if (depth == 0) return eval(board, ai, opponent);
        std::vector<CellPos> placements = helpers.GetLegalPlacements(board);
        if (placements.empty()) return eval(board, ai, opponent);
        helpers.OrderMovesByHeuristic(board, placements, maximizing ? ai : opponent);
        int value = maximizing ? INT_MIN : INT_MAX;
        for (const CellPos& p : placements) {
            Board child = board;
            child(p.x, p.y) = maximizing ? ai : opponent;
            const int v = Minimax(child, depth - 1, !maximizing, alpha, beta);
            if (maximizing) {
                value = std::max(value, v);
                alpha = std::max(alpha, v);
            } else {
                value = std::min(value, v);
                beta = std::min(beta, v);
            }
            if (alpha >= beta) {
                ++prunings;
                break;
            }
        }
        ++nodes;
        return value;
    }

    CellPos Placement(const Board& board, int depth) {
        std::vector<CellPos> candidates = helpers.GetLegalPlacements(board);
        helpers.OrderMovesByHeuristic(board, candidates, ai);
        return Deepen(candidates, CellPos{0, 0}, depth, [&](const CellPos& p) {
            Board child = board;
            child(p.x, p.y) = ai;
            return child;
        });
    }

    Move Movement(const Board& board, int depth) {
        std::vector<Move> candidates = helpers.GetLegalMovements(board);
        helpers.OrderMovementsByHeuristic(board, candidates);
        return Deepen(candidates, Move{{0, 0}, {0, 0}}, depth, [&](const Move& m) {
            Board child = board;
            child(m.second.x, m.second.y) = ai;
            child(m.first.x, m.first.y) = PieceType::Empty;
            return child;
        });
    }

private:
    MinimaxAI helpers;
    PieceType ai, opponent;
    MinimaxAI::EvaluationFunction eval;
    Root root;

    template <typename Candidate, typename ChildOf>
    Candidate Deepen(const std::vector<Candidate>& candidates, Candidate best, int depth,
                     ChildOf childOf) {
        if (candidates.empty()) return best;
        for (int d = 1; d <= depth; ++d) {
            int bestScore = INT_MIN;
            Candidate pick = best;
            for (const Candidate& candidate : candidates) {
                const int alpha = root == Root::FullWindow ? INT_MIN : bestScore;
                const int v = Minimax(childOf(candidate), d - 1, false, alpha, INT_MAX);
                if (v > bestScore) {
                    bestScore = v;
                    pick = candidate;
                }
            }
            best = pick;
        }
        return best;
    }
};

Board RandomBoard(engine::Rng& rng, int n, int stones) {
    Board board(n);
    std::vector<int> cells(n * n);
    for (int i = 0; i < n * n; ++i)
        cells[i] = i;
    for (int i = n * n - 1; i > 0; --i)
        std::swap(cells[i], cells[rng.Next(i + 1)]);
    for (int i = 0; i < stones && i < n * n; ++i)
        board(cells[i] / n, cells[i] % n) = (i % 2 == 0) ? PieceType::Black : PieceType::White;
    return board;
}

TEST(MinimaxAIQuickTests, HandCountedCases) {
    const Board board = Parse({
        "BB.BBB",
        "BB..W.",
        "..W...",
        ".W.W..",
        "..W...",
        "......",
    });
    MinimaxAI search(6, PieceType::Black, RealEvaluation, UNLIMITED);
    // On 6x6 the row test holds exactly when the five other cells of the row are black.
    EXPECT_TRUE(search.CanFormLine(board, {0, 2}, PieceType::Black, 6));
    EXPECT_FALSE(search.CanFormLine(board, {1, 2}, PieceType::Black, 6));
    EXPECT_TRUE(search.CanFormLine(board, {5, 5}, PieceType::Black, 1));
    // The examined cell is not looked at: (1,1) is black, yet its block is complete.
    EXPECT_TRUE(search.CanFormSquare(board, {1, 1}, PieceType::Black));
    EXPECT_TRUE(search.CanFormSquare(board, {0, 0}, PieceType::Black));
    EXPECT_FALSE(search.CanFormSquare(board, {1, 2}, PieceType::Black));
    EXPECT_TRUE(search.CanFormPotentialSquare(board, {1, 2}, PieceType::Black));
    EXPECT_FALSE(search.CanFormPotentialSquare(board, {5, 5}, PieceType::Black));
    // (3,2) is surrounded by four white stones orthogonally.
    EXPECT_EQ(search.CountAdjacentPieces(board, {3, 2}, PieceType::White), 4);
    EXPECT_EQ(search.CountAdjacentPieces(board, {0, 0}, PieceType::Black), 2);
    EXPECT_FALSE(search.IsInBounds(6, 0));
}

TEST(MinimaxAIQuickTests, LineWindowOnEightByEightReachesFiveCells) {
    // Five black stones at distance 1..5 to the left of (0,7) and one at distance 6 (ignored).
    const Board board = Parse({
        "B.BBBBB.",
        "........",
        "........",
        "........",
        "........",
        "........",
        "........",
        "........",
    });
    MinimaxAI search(8, PieceType::Black, RealEvaluation, UNLIMITED);
    EXPECT_TRUE(search.CanFormLine(board, {0, 7}, PieceType::Black, 6));
    EXPECT_TRUE(search.CanFormLine(board, {0, 1}, PieceType::Black, 6));
    Board fewer = board;
    fewer(0, 6) = PieceType::Empty;
    EXPECT_FALSE(search.CanFormLine(fewer, {0, 7}, PieceType::Black, 6));
    // The counted stones need not be consecutive: (0,5) sees six with a gap at (0,2).
    const Board gapped = Parse({"BB.BB.BB", "........", "........", "........", "........",
                                "........", "........", "........"});
    EXPECT_TRUE(search.CanFormLine(gapped, {0, 5}, PieceType::Black, 6));
}

// The bit-set forms of the quick tests, cell by cell against the board forms.
TEST(MinimaxAIQuickTests, BitFormsAgreeWithBoardForms) {
    engine::Rng rng(3);
    for (int n : {6, 8}) {
        const BoardMasks& masks = BoardMasks::For(n);
        MinimaxAI search(n, PieceType::Black, RealEvaluation, UNLIMITED);
        for (int trial = 0; trial < 40; ++trial) {
            const Board board = RandomBoard(rng, n, rng.Next(n * n + 1));
            const BitBoard bits = BitBoard::FromBoard(board);
            for (PieceType type : {PieceType::Black, PieceType::White}) {
                const std::uint64_t own = bits.Of(type);
                const std::uint64_t square = FormationBits::SquareCompletions(masks, own);
                const std::uint64_t potential = FormationBits::PotentialSquares(masks, own);
                const std::uint64_t line = FormationBits::LineCompletions(masks, own, masks.valid);
                for (int r = 0; r < n; ++r) {
                    for (int c = 0; c < n; ++c) {
                        const std::uint64_t bit = BitBoard::Bit(r, c);
                        ASSERT_EQ((square & bit) != 0, search.CanFormSquare(board, {r, c}, type));
                        ASSERT_EQ((potential & bit) != 0,
                                  search.CanFormPotentialSquare(board, {r, c}, type));
                        ASSERT_EQ((line & bit) != 0, search.CanFormLine(board, {r, c}, type, 6));
                    }
                }
            }
        }
    }
}

TEST(MinimaxAIOrdering, ScoresAndStableOrder) {
    const Board board = Parse({
        "......",
        ".WW...",
        ".W....",
        "......",
        "......",
        "......",
    });
    MinimaxAI search(6, PieceType::White, RealEvaluation, UNLIMITED);
    // (2,2) completes the square: centre (10 - 1 - 1) * 100 + 10000 + 5000.
    EXPECT_EQ(search.PlacementOrderingScore(board, {2, 2}, PieceType::White), 15800);
    EXPECT_EQ(search.PlacementOrderingScore(board, {3, 3}, PieceType::White), 1000);
    EXPECT_EQ(search.PlacementOrderingScore(board, {0, 0}, PieceType::Black), 400);
    std::vector<CellPos> moves = search.GetLegalPlacements(board);
    search.OrderMovesByHeuristic(board, moves, PieceType::White);
    EXPECT_EQ(moves.front(), (CellPos{2, 2}));
    // Equal scores keep scan order: the four cells at distance 1 from the centre.
    const auto at = [&](CellPos p) { return std::find(moves.begin(), moves.end(), p); };
    EXPECT_LT(at({2, 3}), at({3, 2}));
    EXPECT_LT(at({3, 2}), at({3, 4}));
}

TEST(MinimaxAIOrdering, MovementScoreSeesTheVacatedOrigin) {
    const Board board = Parse({
        "WW....",
        "W.....",
        "......",
        "......",
        "......",
        "......",
    });
    MinimaxAI search(6, PieceType::White, RealEvaluation, UNLIMITED);
    // (1,0) -> (1,1) completes the block only if (1,0) still held a stone: it does not.
    EXPECT_EQ(search.MovementOrderingScore(board, {{1, 0}, {1, 1}}), 500);
    // (0,1) -> (1,1): (0,0), (1,0) stay, and (0,1) is vacated: one neighbour (1,0).
    EXPECT_EQ(search.MovementOrderingScore(board, {{0, 1}, {1, 1}}), 500);
    const std::vector<Move> moves = search.GetLegalMovements(board);
    ASSERT_EQ(moves.size(), 4u);
    // (0,0) is stuck; then each stone's steps up, down, left, right.
    EXPECT_EQ(moves[0], (Move{{0, 1}, {1, 1}}));
    EXPECT_EQ(moves[1], (Move{{0, 1}, {0, 2}}));
    EXPECT_EQ(moves[2], (Move{{1, 0}, {2, 0}}));
    EXPECT_EQ(moves[3], (Move{{1, 0}, {1, 1}}));
}

// The fast search against the plain one with the same root bound: answer, nodes and prunings,
// on random positions of both sizes and phases, depths 1 to 3.
TEST(MinimaxAISearch, MatchesThePlainSearchVisitForVisit) {
    engine::Rng rng(7);
    const MinimaxAI::EvaluationFunction evaluations[] = {RealEvaluation, HashEvaluation};
    int cases = 0;
    for (int n : {6, 8}) {
        for (int trial = 0; trial < 12; ++trial) {
            for (const auto& eval : evaluations) {
                const PieceType ai = trial % 2 ? PieceType::Black : PieceType::White;
                const int stones = n * n / 3 + rng.Next(n * n / 2);
                const Board placing = RandomBoard(rng, n, stones);
                const Board moving = RandomBoard(rng, n, n * n - 2 - rng.Next(6));
                for (int depth = 1; depth <= 3; ++depth) {
                    MinimaxAI fast(n, ai, eval, UNLIMITED);
                    PlainSearch plain(n, ai, eval, PlainSearch::Root::BestSoFarAsBound);
                    ASSERT_EQ(fast.FindBestPlacementMove(placing, depth),
                              plain.Placement(placing, depth));
                    ASSERT_EQ(fast.FindBestMovementMove(moving, depth),
                              plain.Movement(moving, depth));
                    const SearchStats stats = fast.GetLastSearchStats();
                    ASSERT_EQ(stats.NodesEvaluated, plain.nodes)
                        << n << " " << trial << " " << depth;
                    ASSERT_EQ(stats.PruningCount, plain.prunings);
                    ++cases;
                }
            }
        }
    }
    EXPECT_EQ(cases, 2 * 12 * 2 * 3);
}

// Pruning at the root keeps the move a full-window search chooses, the first of equal ones
// included (the coarse evaluation makes ties common): on thousands of random positions of
// both sizes and phases at depths 1 to 3, and on the bench positions at depths 1 to 4.
TEST(MinimaxAISearch, RootPruningChoosesTheFullWindowMove) {
    engine::Rng rng(19);
    const MinimaxAI::EvaluationFunction evaluations[] = {RealEvaluation, HashEvaluation};
    int positions = 0;
    for (int n : {6, 8}) {
        for (int trial = 0; trial < 600; ++trial) {
            const auto& eval = evaluations[trial % 2];
            const PieceType ai = trial % 4 < 2 ? PieceType::Black : PieceType::White;
            // Mid-game to nearly full boards: the positions the hard opponent searches.
            const Board placing = RandomBoard(rng, n, n * n / 2 + rng.Next(n * n / 2 - 1));
            const Board moving = RandomBoard(rng, n, n * n - 2 - rng.Next(n));
            for (int depth = 1; depth <= 3; ++depth) {
                MinimaxAI fast(n, ai, eval, UNLIMITED);
                PlainSearch reference(n, ai, eval);
                ASSERT_EQ(fast.FindBestPlacementMove(placing, depth),
                          reference.Placement(placing, depth))
                    << n << " " << trial << " " << depth;
                ASSERT_EQ(fast.FindBestMovementMove(moving, depth),
                          reference.Movement(moving, depth))
                    << n << " " << trial << " " << depth;
            }
            positions += 2;
        }
    }
    EXPECT_EQ(positions, 2400);

    const auto bench =
        LoadBenchPositions(std::string(FANGZHEN_SOURCE_DIR) + "/bench/positions/mid8x8.txt");
    ASSERT_TRUE(bench);
    ASSERT_EQ(bench->size(), 20u);
    for (const BenchPosition& p : *bench) {
        for (int depth = 1; depth <= 4; ++depth) {
            MinimaxAI fast(8, p.sideToMove, RealEvaluation, UNLIMITED);
            PlainSearch reference(8, p.sideToMove, RealEvaluation);
            if (p.movingPhase) {
                ASSERT_EQ(fast.FindBestMovementMove(p.board, depth),
                          reference.Movement(p.board, depth));
            } else {
                ASSERT_EQ(fast.FindBestPlacementMove(p.board, depth),
                          reference.Placement(p.board, depth));
            }
        }
    }
}

TEST(MinimaxAISearch, DepthOnePicksTheBestStaticValueAndTheFirstOfEqualOnes) {
    const Board board = Parse({
        "......",
        ".BB...",
        ".B....",
        "......",
        "......",
        "......",
    });
    // Black to play completes its square at (2,2).
    MinimaxAI search(6, PieceType::Black, RealEvaluation, UNLIMITED);
    EXPECT_EQ(search.FindBestPlacementMove(board, 1), (CellPos{2, 2}));
    // Every value equal: the first candidate in ordering order wins, at every depth.
    MinimaxAI flat(
        6, PieceType::Black, [](const Board&, PieceType, PieceType) { return 7; }, UNLIMITED);
    std::vector<CellPos> order = flat.GetLegalPlacements(board);
    flat.OrderMovesByHeuristic(board, order, PieceType::Black);
    EXPECT_EQ(flat.FindBestPlacementMove(board, 1), order.front());
    EXPECT_EQ(flat.FindBestPlacementMove(board, 3), order.front());
}

TEST(MinimaxAISearch, MovingPhaseRepliesArePlacements) {
    // One white stone, surrounded by empties; the black stones cannot move. At depth 2 the
    // opponent's reply lands on any empty cell, even one no black stone could reach.
    const Board board = Parse({
        "BW.",
        "B..",
        "...",
    });
    std::vector<Board> replies;
    MinimaxAI search(
        3, PieceType::White,
        [&](const Board& b, PieceType, PieceType) {
            replies.push_back(b);
            return 0;
        },
        UNLIMITED);
    search.FindBestMovementMove(board, 2);
    bool farCorner = false;
    for (const Board& b : replies) {
        EXPECT_EQ(b.Count(PieceType::White), 1);
        if (b.Count(PieceType::Black) == 3 && b(2, 2) == PieceType::Black) farCorner = true;
    }
    EXPECT_TRUE(farCorner);
}

TEST(MinimaxAISearch, NoCandidateGivesZeroAndLeavesTheStatistics) {
    Board full(6);
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c)
            full(r, c) = (r + c) % 2 ? PieceType::Black : PieceType::White;
    }
    MinimaxAI search(6, PieceType::White, RealEvaluation, UNLIMITED);
    EXPECT_EQ(search.FindBestPlacementMove(full, 3), (CellPos{0, 0}));
    EXPECT_EQ(search.FindBestMovementMove(full, 3), (Move{{0, 0}, {0, 0}}));
    EXPECT_EQ(search.GetLastSearchStats(), SearchStats{});
    // An empty board: no white stone to move.
    EXPECT_EQ(search.FindBestMovementMove(Board(6), 3), (Move{{0, 0}, {0, 0}}));
}

TEST(MinimaxAIStatistics, AccumulateOverSearchesAndPrintTheirTextForm) {
    engine::Rng rng(11);
    const Board a = RandomBoard(rng, 8, 30);
    const Board b = RandomBoard(rng, 8, 24);
    MinimaxAI first(8, PieceType::White, RealEvaluation, UNLIMITED);
    first.FindBestPlacementMove(a, 3);
    const SearchStats afterA = first.GetLastSearchStats();
    first.FindBestPlacementMove(b, 3);
    const SearchStats afterBoth = first.GetLastSearchStats();

    MinimaxAI second(8, PieceType::White, RealEvaluation, UNLIMITED);
    second.FindBestPlacementMove(b, 3);
    const SearchStats onlyB = second.GetLastSearchStats();
    EXPECT_GT(afterA.NodesEvaluated, 0);
    EXPECT_EQ(afterBoth.NodesEvaluated, afterA.NodesEvaluated + onlyB.NodesEvaluated);
    EXPECT_EQ(afterBoth.PruningCount, afterA.PruningCount + onlyB.PruningCount);
    EXPECT_EQ(afterBoth.DepthReached, MinimaxAI::DEFAULT_MAX_DEPTH);
    EXPECT_EQ(afterBoth.BranchingFactor, afterBoth.NodesEvaluated / (64 - 24));

    // The same board again gives the same answer and the same increase.
    MinimaxAI again(8, PieceType::White, RealEvaluation, UNLIMITED);
    EXPECT_EQ(again.FindBestPlacementMove(b, 3), second.FindBestPlacementMove(b, 3));
    EXPECT_EQ(second.GetLastSearchStats().NodesEvaluated, 2 * onlyB.NodesEvaluated);

    const SearchStats stats{12, 3, 3, 45, 6};
    EXPECT_EQ(stats.ToString(), "Nodes: 12, Prunings: 3, Depth: 3, Time: 45ms, Branch: 6");
}

TEST(MinimaxAIBudget, SpentBudgetKeepsTheBestSoFar) {
    // A negative budget is spent before the first pass: the zero answer, no node.
    MinimaxAI none(6, PieceType::White, RealEvaluation, -1.f);
    EXPECT_EQ(none.FindBestPlacementMove(Board(6), 3), (CellPos{0, 0}));
    EXPECT_EQ(none.GetLastSearchStats().NodesEvaluated, 0);

    // With 0 ms the root goes on until the first millisecond has passed; a slow evaluation
    // spends it on the first candidate, which the pass keeps.
    int evaluations = 0;
    MinimaxAI zero(
        6, PieceType::White,
        [&](const Board&, PieceType, PieceType) {
            ++evaluations;
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
            return 1;
        },
        0.f);
    std::vector<CellPos> order = zero.GetLegalPlacements(Board(6));
    zero.OrderMovesByHeuristic(Board(6), order, PieceType::White);
    EXPECT_EQ(zero.FindBestPlacementMove(Board(6), 3), order.front());
    // Below the root every node returns its static value once the budget is spent.
    EXPECT_EQ(evaluations, 1);
    EXPECT_FLOAT_EQ(zero.TimeLimitMs(), 0.f);
}

}  // namespace
}  // namespace game
