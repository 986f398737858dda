#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ai/EasyAIStrategy.h"
#include "ai/IAIStrategy.h"
#include "engine/HttpClient.h"

namespace engine {
class World;
}

namespace game {

// An opponent whose placements follow a probability map from an inference service reached over
// HTTP; everything else, and every placement without a usable map, is the easy opponent's. A
// caller asks for a map (RequestRemotePlacementProbabilities) before a placement; the answer
// arrives between frames and is kept until a newer one replaces it. Destroying the strategy
// cancels its requests, so a late answer never reaches it.
class ModelAIStrategy : public IAIStrategy {
public:
    static constexpr const char* DEFAULT_ENDPOINT = "http://127.0.0.1:8765/predict";

    // Answers are delivered through World::Current() (or `world`); `backend` null: the default.
    ModelAIStrategy();
    explicit ModelAIStrategy(engine::World& world, engine::HttpBackend* backend = nullptr);
    ~ModelAIStrategy() override;

    // Requests are sent only while this is set.
    bool enableRemoteInference = false;

    void Initialize(Player aiPlayer, AIDifficulty difficulty, int boardSize) override;
    void SetThinkingTime(float seconds) override;
    void Cleanup() {}

    CellPos GetPlacementMove(Board board) override;
    Move GetMovementMove(Board board) override;
    Move GetMove(Board board, Player currentPlayer) override;
    std::vector<CellPos> GetPiecesToMark(Board board, int count) override;
    std::vector<CellPos> GetPiecesToRemove(Board board, int count, bool forcedRemoval) override;
    CellPos GetTransitionRemovalMove(Board boardState, Player aiPlayer,
                                     GameRules* gameRules) override;
    void AddMarkedPosition(CellPos position) override;
    void RemoveMarkedPosition(CellPos position) override;
    void ClearMarkedPositions() override;
    bool IsPositionMarked(CellPos position) const override;

    // Asks the service for a map of this board; returns at once. Nothing without remote inference.
    void RequestRemotePlacementProbabilities(const Board& board);
    // {"payload": "{\"board\":[[...],...],\"ai_player\":P,\"board_size\":n}"}
    std::string SerializeBoardToJson(const Board& board) const;

    // Only http:// and https:// URLs without spaces or control characters; anything else is
    // refused with a logged error and the endpoint stays as it was.
    bool SetInferenceEndpoint(const std::string& url);
    const std::string& InferenceEndpoint() const { return inferenceEndpoint; }

    // max(3, trunc(thinkingTime) + 1) seconds; 3 for a negative or not-a-number thinking time.
    double RequestTimeoutSeconds() const;
    const std::optional<std::vector<float>>& LastPlacementProbabilities() const {
        return lastPlacementProbabilities;
    }
    int PendingRequests() const { return client->PendingCount(); }
    EasyAIStrategy& Fallback() { return *fallback; }
    engine::HttpClient& Client() { return *client; }

private:
    void SendBoardAndReceive(std::string body);
    void Receive(const engine::HttpResponse& response);

    std::unique_ptr<EasyAIStrategy> fallback;
    Player aiPlayer = Player::White;
    AIDifficulty difficulty = AIDifficulty::Easy;
    int boardSize = 0;
    float thinkingTime = 0.5f;
    std::string inferenceEndpoint = DEFAULT_ENDPOINT;
    std::optional<std::vector<float>> lastPlacementProbabilities;
    // Last: destroyed first, so no answer arrives while the rest is going away.
    std::unique_ptr<engine::HttpClient> client;
};

}  // namespace game
