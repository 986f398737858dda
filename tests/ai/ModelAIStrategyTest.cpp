/*
 * Checks how a game strategy uses placement maps fetched over HTTP: the request it sends, the cell
 * it picks from the answer, and what it falls back on when no usable answer comes. The fixture
 * supplies the log and the world, builds strategies and carries one request to its end; a test
 * then reads the move, the log and the server's counters. Answers come from a canned backend where
 * exact map values matter, or from a local InferenceServer whose mode selects the answer or the
 * failure. Tests wait for the transfer and then step the world before they look at a result. The
 * last test turns to the server itself and the requests it refuses.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "ai/ModelAIStrategy.h"
#include "engine/HttpBackend.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "tools/InferenceServer.h"

using namespace game;
using engine::LogLevel;
using tools::InferenceServer;

namespace {

constexpr const char* REQUEST_FAILED = "[ModelAIStrategy] Remote inference request failed: ";
constexpr const char* PARSE_FAILED = "[ModelAIStrategy] Failed to parse inference response: ";

// A text that does not parse fails the test but still yields a default mode, so the caller runs on
// instead of reading an empty optional.
InferenceServer::Mode ModeOf(const std::string& text) {
    const auto mode = InferenceServer::ParseMode(text);
    EXPECT_TRUE(mode) << text;
    return mode.value_or(InferenceServer::Mode{});
}

// Answers every request with a chosen body, without a network.
class CannedBackend : public engine::HttpBackend {
public:
    // Read afresh by each Post, so a test may set it after the strategy is built, as long as that
    // is before the request.
    std::string body;
    engine::HttpResponse Post(const engine::HttpRequest&, const std::atomic<bool>&) override {
        engine::HttpResponse response;
        response.success = true;
        response.status = 200;
        response.body = body;
        return response;
    }
};

// std::to_string writes six decimals, so {0.5, 0} becomes {"placement_probs":[0.500000,0.000000]}.
// Equal entries give equal texts, which keeps ties intact.
std::string MapBody(const std::vector<float>& probs) {
    std::string text = "{\"placement_probs\":[";
    for (std::size_t i = 0; i < probs.size(); ++i) {
        if (i) text += ',';
        text += std::to_string(probs[i]);
    }
    return text + "]}";
}

class ModelAIStrategyTest : public ::testing::Test {
protected:
    // The strategy plays White on a 6x6 board. Tests that pass a backend declare it before the
    // strategy, so it is destroyed after it.
    std::unique_ptr<ModelAIStrategy> MakeStrategy(const std::string& endpoint,
                                                  engine::HttpBackend* backend = nullptr) {
        auto strategy = std::make_unique<ModelAIStrategy>(world, backend);
        strategy->enableRemoteInference = true;
        EXPECT_TRUE(strategy->SetInferenceEndpoint(endpoint));
        strategy->Initialize(Player::White, AIDifficulty::Easy, 6);
        // A thinking time of 1 s puts the request time-out at its floor of 3 s, which the slow
        // server modes are measured against.
        strategy->SetThinkingTime(1);
        return strategy;
    }

    // Sends a request for `board` and lets its answer arrive.
    void RequestAndWait(ModelAIStrategy& strategy, const Board& board) {
        strategy.RequestRemotePlacementProbabilities(board);
        // Ten seconds is well above the 3 s time-out, so a request that gets no answer ends by its
        // own time-out and not by this wait. A failed ASSERT leaves only this helper; the calling
        // test runs on.
        ASSERT_TRUE(strategy.Client().WaitForTransfers(10));
        world.Step(1.f / 60);
        ASSERT_EQ(strategy.PendingRequests(), 0);
    }

    // Declared before the world and therefore destroyed after it. Both outlive the strategies,
    // which are locals of the test bodies.
    engine::LogCapture log;
    engine::World world;
};

// The payload is JSON text inside a JSON string, hence the doubled escapes. Empty, Black and White
// are written 0, 1 and 2, and the first coordinate is the row: (0,1) is the second number of the
// first row, (5,4) the fifth of the last.
TEST_F(ModelAIStrategyTest, TheRequestBodyCarriesTheBoardRowsThePlayerAndTheSize) {
    ModelAIStrategy strategy(world);
    strategy.Initialize(Player::White, AIDifficulty::Easy, 6);
    Board board(6);
    board(0, 1) = PieceType::Black;
    board(5, 4) = PieceType::White;
    EXPECT_EQ(strategy.SerializeBoardToJson(board),
              "{\"payload\":\"{\\\"board\\\":[[0,1,0,0,0,0],[0,0,0,0,0,0],[0,0,0,0,0,0],"
              "[0,0,0,0,0,0],[0,0,0,0,0,0],[0,0,0,0,2,0]],\\\"ai_player\\\":2,"
              "\\\"board_size\\\":6}\"}");
}

TEST_F(ModelAIStrategyTest, PlacementsFollowTheHighestEntryOfTheMapAmongEmptyCells) {
    struct Case {
        const char* name;
        std::vector<float> probs;  // missing entries are 0
        std::vector<CellPos> occupied;
        CellPos expected;
    };
    // Builds a 36-entry map from index and value pairs, with `rest` everywhere else. An index is
    // row * 6 + column, so 14 is (2,2), 8 is (1,2) and 20 is (3,2).
    auto map = [](std::initializer_list<std::pair<int, float>> entries, float rest = 0) {
        std::vector<float> probs(36, rest);
        for (auto [i, value] : entries)
            probs[i] = value;
        return probs;
    };
    // In the last case index 3 holds -1 and the rest -5, yet (0,1) is expected and not (0,3): an
    // entry must be above -1 to be preferred over the first empty cell.
    const std::vector<Case> cases = {
        {"the first empty cell holds the highest entry", map({{0, 0.9f}, {1, 0.8f}}), {}, {0, 0}},
        {"a later cell with a higher entry", map({{0, 0.2f}, {14, 0.7f}}), {}, {2, 2}},
        {"occupied cells are skipped", map({{0, 0.9f}, {1, 0.8f}}), {{0, 0}}, {0, 1}},
        {"a tie goes to the earlier cell", map({{20, 0.5f}, {8, 0.5f}}), {}, {1, 2}},
        {"entries of -1 or less: the first empty cell", map({{3, -1.f}}, -5.f), {{0, 0}}, {0, 1}},
    };
    CannedBackend backend;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto strategy = MakeStrategy("http://127.0.0.1:1/predict", &backend);
        backend.body = MapBody(c.probs);
        Board board(6);
        for (CellPos p : c.occupied)
            board(p.x, p.y) = PieceType::Black;
        RequestAndWait(*strategy, board);
        // Proves that a map was stored; otherwise the fallback could give the expected cell by
        // chance.
        ASSERT_TRUE(strategy->LastPlacementProbabilities());
        EXPECT_EQ(strategy->GetPlacementMove(board), c.expected);
    }
}

TEST_F(ModelAIStrategyTest, WithoutAMapOrForABoardOfAnotherSizeTheFallbackAnswers) {
    CannedBackend backend;
    backend.body = MapBody(std::vector<float>(36, 0.5f));
    auto strategy = MakeStrategy("http://127.0.0.1:1/predict", &backend);
    // Stands in for the strategy's own fallback: same player, difficulty and board size, so equal
    // seeds must lead to equal moves.
    EasyAIStrategy twin(7);
    twin.Initialize(Player::White, AIDifficulty::Easy, 6);
    // Both the engine-wide generator and the player's own are seeded again before each of the two
    // calls, as a draw made by the first would otherwise shift the second.
    auto sameAsFallback = [&](const Board& board) {
        engine::Random::Seed(11);
        strategy->Fallback().SeedRandom(7);
        const CellPos answer = strategy->GetPlacementMove(board);
        engine::Random::Seed(11);
        twin.SeedRandom(7);
        return answer == twin.GetPlacementMove(board);
    };
    Board six(6);
    six(0, 0) = PieceType::White;
    EXPECT_TRUE(sameAsFallback(six));  // no map yet
    RequestAndWait(*strategy, six);
    // All entries are 0.5 and (0,0) is taken, so the tie goes to the next cell, (0,1).
    EXPECT_EQ(strategy->GetPlacementMove(six), (CellPos{0, 1}));
    // The stored map has 36 entries and this board 64 cells, so the map is not used.
    EXPECT_TRUE(sameAsFallback(Board(8)));
}

TEST_F(ModelAIStrategyTest, RampAndPeakServersSteerThePlacementsAndSeeWellFormedRequests) {
    for (const char* mode : {"ramp", "peak=3,4"}) {
        SCOPED_TRACE(mode);
        InferenceServer server(ModeOf(mode));
        ASSERT_TRUE(server.Start());
        auto strategy = MakeStrategy(server.Url());
        Board board(6);
        board(0, 0) = PieceType::Black;
        RequestAndWait(*strategy, board);
        // With (0,0) occupied, the ramp's best free cell is the next one, (0,1); the peak lies on
        // the cell named in the mode.
        const CellPos expected = std::string(mode) == "ramp" ? CellPos{0, 1} : CellPos{3, 4};
        EXPECT_EQ(strategy->GetPlacementMove(board), expected);
        EXPECT_EQ(server.RequestCount(), 1);
        EXPECT_EQ(server.BadRequestCount(), 0);
        // The log is not cleared between the two modes, so this covers both runs.
        EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    }
}

TEST_F(ModelAIStrategyTest, AFailingServiceKeepsThePreviousMapWithTheWarningOfItsKind) {
    struct Case {
        const char* mode;
        const char* warning;  // null: none
    };
    // An answer that arrives but cannot be read gives the parse warning, and a request that fails
    // gives the request warning. The "short" answer is dropped without any.
    const Case cases[] = {
        {"short", nullptr},           {"garbage", PARSE_FAILED},
        {"wrong-type", PARSE_FAILED}, {"status500", REQUEST_FAILED},
        {"huge", REQUEST_FAILED},     {"hangup", REQUEST_FAILED},
        {"slow=4", REQUEST_FAILED},  // past the 3 s time-out of a 1 s thinking time
    };
    InferenceServer good(ModeOf("peak=5,5"));
    ASSERT_TRUE(good.Start());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        InferenceServer bad(ModeOf(c.mode));
        ASSERT_TRUE(bad.Start());
        // Each case starts with a new strategy and a good map peaking at (5,5), so a kept map is
        // recognisable by that move.
        auto strategy = MakeStrategy(good.Url());
        const Board board(6);
        RequestAndWait(*strategy, board);
        ASSERT_EQ(strategy->GetPlacementMove(board), (CellPos{5, 5}));
        // Drops what the good request may have logged, so the counts below belong to the failing
        // one.
        log.Clear();

        // Only the address changes; the map from the good server must survive both this switch and
        // the failed request.
        ASSERT_TRUE(strategy->SetInferenceEndpoint(bad.Url()));
        RequestAndWait(*strategy, board);
        EXPECT_EQ(bad.RequestCount(), 1);
        EXPECT_EQ(strategy->GetPlacementMove(board), (CellPos{5, 5}));
        if (c.warning) {
            EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
            EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        } else {
            EXPECT_EQ(log.Count(LogLevel::Warning), 0);
        }
    }
}

TEST_F(ModelAIStrategyTest, ARefusedConnectionLeavesTheFallbackWithTheRequestWarning) {
    int port = 0;
    {
        // Starting a server and letting it go out of scope yields a port on which nothing listens
        // any more.
        InferenceServer gone;
        ASSERT_TRUE(gone.Start());
        port = gone.Port();
    }
    auto strategy = MakeStrategy("http://127.0.0.1:" + std::to_string(port) + "/predict");
    RequestAndWait(*strategy, Board(6));
    EXPECT_FALSE(strategy->LastPlacementProbabilities());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, REQUEST_FAILED));
}

TEST_F(ModelAIStrategyTest, WithoutRemoteInferenceNothingIsSentOrLogged) {
    InferenceServer server;
    ASSERT_TRUE(server.Start());
    auto strategy = MakeStrategy(server.Url());
    strategy->enableRemoteInference = false;
    log.Clear();
    strategy->RequestRemotePlacementProbabilities(Board(6));
    EXPECT_EQ(strategy->PendingRequests(), 0);
    world.Step(1.f / 60);
    EXPECT_EQ(server.RequestCount(), 0);
    EXPECT_TRUE(log.Lines().empty());
}

// The server waits 2 s, less than the 3 s time-out, so the request is still open after one step
// and has not failed by itself.
TEST_F(ModelAIStrategyTest, DestroyingTheStrategyCancelsARequestStillPending) {
    InferenceServer server(ModeOf("slow=2"));
    ASSERT_TRUE(server.Start());
    auto strategy = MakeStrategy(server.Url());
    strategy->RequestRemotePlacementProbabilities(Board(6));
    world.Step(1.f / 60);
    ASSERT_EQ(strategy->PendingRequests(), 1);
    strategy.reset();
    // Nothing is left to arrive: frames after the server would have answered call no one.
    for (int i = 0; i < 3; ++i)
        world.Step(1.f / 60);
    server.Stop();
    world.Step(1.f / 60);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(ModelAIStrategyTest, TheEndpointTakesOnlyHttpUrlsWithoutSpacesOrControlCharacters) {
    ModelAIStrategy strategy(world);
    EXPECT_EQ(strategy.InferenceEndpoint(), "http://127.0.0.1:8765/predict");
    for (const char* good : {"http://localhost:9000/predict", "https://127.0.0.1/predict"}) {
        EXPECT_TRUE(strategy.SetInferenceEndpoint(good)) << good;
        EXPECT_EQ(strategy.InferenceEndpoint(), good);
    }
    for (const char* bad : {"", "ftp://127.0.0.1/predict", "127.0.0.1:8765/predict",
                            "http://127.0.0.1/pre dict", "http://127.0.0.1/\npredict", "http://"}) {
        log.Clear();
        EXPECT_FALSE(strategy.SetInferenceEndpoint(bad)) << bad;
        EXPECT_EQ(strategy.InferenceEndpoint(), "https://127.0.0.1/predict");
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << bad;
    }
}

// The expected values fit whole seconds plus one, but at least 3: 5.5 gives 5 + 1 = 6, 3 gives 4,
// and 2.9 gives 3. Negative and NaN times end at the floor.
TEST_F(ModelAIStrategyTest, TheTimeOutFollowsTheThinkingTimeWithAFloorOfThreeSeconds) {
    const std::pair<float, double> cases[] = {
        {0.5f, 3}, {2.9f, 3}, {3.f, 4},
        {5.5f, 6}, {-2.f, 3}, {std::numeric_limits<float>::quiet_NaN(), 3}};
    ModelAIStrategy strategy(world);
    for (auto [thinking, timeout] : cases) {
        strategy.SetThinkingTime(thinking);
        EXPECT_EQ(strategy.RequestTimeoutSeconds(), timeout) << thinking;
    }
}

}  // namespace

namespace {

TEST(InferenceServerTest, RefusesEveryRequestButAWellFormedPostOfABoard) {
    struct Case {
        const char* name;
        const char* path;
        const char* contentType;
        std::string body;
        long status;
    };
    engine::World world;
    // The accepted body comes from the strategy's own serializer, so the server's idea of a
    // well-formed request is tied to what the strategy sends.
    const std::string good = ModelAIStrategy(world).SerializeBoardToJson(Board(6));
    const Case cases[] = {
        {"well formed", "/predict", "application/json", good, 200},
        {"another path", "/other", "application/json", good, 400},
        {"another content type", "/predict", "text/plain", good, 400},
        {"not JSON", "/predict", "application/json", "board", 400},
        {"members out of order", "/predict", "application/json",
         R"({"payload":"{\"ai_player\":2,\"board\":[],\"board_size\":6}"})", 400},
        {"a row too short", "/predict", "application/json",
         R"({"payload":"{\"board\":[[0]],\"ai_player\":2,\"board_size\":6}"})", 400},
    };
    InferenceServer server;
    ASSERT_TRUE(server.Start());
    engine::HttpClient client(world);
    int answered = 0;
    for (const Case& c : cases) {
        const std::string url = "http://127.0.0.1:" + std::to_string(server.Port()) + c.path;
        // The case is captured by copy and the counter by reference, because the callback runs
        // later than this call.
        client.Post(url, c.body, {{"Content-Type", c.contentType}}, 5,
                    [&, c](const engine::HttpResponse& response) {
                        EXPECT_EQ(response.status, c.status) << c.name;
                        ++answered;
                    });
        ASSERT_TRUE(client.WaitForTransfers(10));
        world.Step(1.f / 60);
    }
    // Without this count, a callback that never ran would skip its status check unnoticed.
    EXPECT_EQ(answered, 6);
    EXPECT_EQ(server.RequestCount(), 6);
    EXPECT_EQ(server.BadRequestCount(), 5);
}

}  // namespace
