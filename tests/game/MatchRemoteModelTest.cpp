// Matches against the remote-model opponent, served by the local inference test server.
#include <gtest/gtest.h>

#include <memory>

#include "ai/HeuristicStrategyBase.h"
#include "ai/ModelAIStrategy.h"
#include "core/GameRules.h"
#include "match/GameManager.h"
#include "support/MatchHarness.h"
#include "tools/InferenceServer.h"

using namespace game;
using tools::InferenceServer;

namespace {

// Plays matches in which the computer's strategy asks a local test server where to place. Serve
// starts the server, installs a factory that points new strategies at its address, and only then
// starts the match, which builds its strategy through that factory. Each round taps a human stone,
// may wait for the transfer in real time, and then advances simulated time past the computer's
// thinking.
struct RemoteModelMatchTest : ::testing::Test {
    MatchHarness h{MatchHarness::Options{BoardSize::Size6x6, GameMode::LocalVsAI}};

    void Serve(const char* mode) {
        server = std::make_unique<InferenceServer>(*InferenceServer::ParseMode(mode));
        ASSERT_TRUE(server->Start());
        const std::string url = server->Url();
        // The address is captured by value because the factory outlives this call and runs again
        // when a later match needs a strategy.
        h.Game().strategyFactory = [url](AIDifficulty) -> std::unique_ptr<IAIStrategy> {
            auto strategy = std::make_unique<ModelAIStrategy>();
            strategy->enableRemoteInference = true;
            strategy->SetInferenceEndpoint(url);
            return strategy;
        };
        h.Game().SetPlayerFirstTurn(true);
        h.PressStart();
    }
    // Looked up on each call because a new match replaces the strategy, so a kept pointer would
    // dangle. The result is null if the current strategy is of another type.
    ModelAIStrategy* Model() { return dynamic_cast<ModelAIStrategy*>(h.Game().GetAIStrategy()); }
    // The human places; the map asked for at the start of the computer's turn arrives during its
    // thinking time.
    void HumanPlacesAndComputerAnswers(int row, int col, bool waitForTheMap = true) {
        ASSERT_TRUE(h.Tap(row, col));
        ASSERT_TRUE(h.Game().IsProcessingAITurn());
        if (waitForTheMap) {
            ASSERT_TRUE(Model()->Client().WaitForTransfers(10));
        }
        h.Advance(1.1);
        ASSERT_EQ(h.Current(), Player::Black);
    }

    // Declared after h and therefore destroyed before it, so the harness must not need the server
    // while it is torn down.
    std::unique_ptr<InferenceServer> server;
};

TEST_F(RemoteModelMatchTest, TheComputerPlacesWhereTheRampMapPointsEachTurn) {
    Serve("ramp");
    ASSERT_NE(Model(), nullptr);
    EXPECT_EQ(Model()->Fallback().GetGameRules(), h.Game().GetGameRules());
    HumanPlacesAndComputerAnswers(0, 1);
    HumanPlacesAndComputerAnswers(3, 3);
    HumanPlacesAndComputerAnswers(0, 3);
    // With the human on (0,1) and (0,3), the three replies take the free cells of the row from the
    // left: (0,0), (0,2) and (0,4).
    EXPECT_EQ(h.BoardRows()[0], "WBWBW.");
    EXPECT_EQ(server->RequestCount(), 3);
    EXPECT_EQ(server->BadRequestCount(), 0);
}

TEST_F(RemoteModelMatchTest, ASlowServiceNeitherDelaysTheComputerNorOutlivesTheMatch) {
    Serve("slow=10");
    HumanPlacesAndComputerAnswers(0, 0, false);
    EXPECT_EQ(h.Game().GetGameRules()->GetWhitePiecesCount(), 1);  // the fallback's placement
    // The request has to be still open here, or the reset below would have nothing to drop.
    ASSERT_EQ(Model()->PendingRequests(), 1);
    // A new match drops the strategy with its request still out; nothing arrives afterwards.
    h.Game().ResetGame();
    h.PressStart();
    h.Advance(0.5);
    EXPECT_EQ(h.State(), GameState::PlacingPieces);
    // The human opens the new match, so its fresh strategy has not asked for anything yet.
    EXPECT_EQ(Model()->PendingRequests(), 0);
    EXPECT_FALSE(h.World().Log().Contains("[ModelAIStrategy] Remote inference request failed"));
}

}  // namespace
