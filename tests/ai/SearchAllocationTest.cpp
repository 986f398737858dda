// Allocations of the AI layer, counted through the global allocation functions: the search
// allocates nothing once it runs; a learner does not parse again the history it saved.
#include <gtest/gtest.h>

#include "ai/MinimaxAI.h"
#include "ai/PlayerBehaviorLearner.h"
#include "ai/PositionEvaluator.h"
#include "engine/Prefs.h"
#include "support/AllocationCounter.h"
#include "support/TestWorld.h"

namespace game {
namespace {

TEST(MinimaxAIAllocation, SearchesAllocateNothing) {
    MinimaxAI search(8, PieceType::White,
                     MinimaxAI::BitEvaluationFunction(
                         [](const BitBoard& board, PieceType ai, PieceType opponent) {
                             return PositionEvaluator::EvaluatePosition(board, ai, opponent, 0);
                         }),
                     1.0e6f);
    Board board(8);
    for (int c = 0; c < 8; ++c) {
        board(3, c) = c % 3 ? PieceType::Black : PieceType::White;
        board(4, c) = c % 2 ? PieceType::White : PieceType::Black;
    }
    const long before = AllocationCount();
    search.FindBestPlacementMove(board, 3);
    search.FindBestMovementMove(board, 3);
    EXPECT_EQ(AllocationCount() - before, 0);
    EXPECT_GT(search.GetLastSearchStats().NodesEvaluated, 0);
}

// A learner is made for every match against the hard opponent. The one made after a match
// takes the history its predecessor wrote without parsing it again: a parse allocates several
// times per stored action, taking the kept records about once per record.
TEST(PlayerBehaviorLearnerAllocation, NextMatchTakesTheSavedHistoryWithoutParsingIt) {
    TestWorld world;
    constexpr int ACTIONS = 30;
    {
        PlayerBehaviorLearner learner;
        for (int match = 0; match < PlayerBehaviorLearner::MAX_GAME_HISTORY; ++match) {
            learner.StartNewGame("8x8");
            for (int i = 0; i < ACTIONS; ++i)
                learner.RecordPlayerAction("Placement", {i % 8, i / 8}, 0);
            learner.FinalizeGame(match % 3 == 0, match, 1);
        }
    }
    const long before = AllocationCount();
    PlayerBehaviorLearner next;
    const long used = AllocationCount() - before;
    ASSERT_EQ(next.GetGameHistory().size(), 50u);
    EXPECT_EQ(next.GetGameHistory().back().actions.size(), 30u);
    EXPECT_LT(used, 50 * ACTIONS / 4);
}

}  // namespace
}  // namespace game
