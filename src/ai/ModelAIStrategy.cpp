/*
 * Plays a computer opponent's placements from a probability map fetched over HTTP and hands the
 * other decisions to an EasyAIStrategy. RequestRemotePlacementProbabilities posts the board; the
 * answer comes back later through Receive, which stores the map in lastPlacementProbabilities.
 * GetPlacementMove does not wait for it: it reads whatever map is stored and turns to the fallback
 * when there is none or it does not fit the board. Initialize has to run first, because boardSize
 * decides both which answers are stored and which maps are read.
 */
#include "ai/ModelAIStrategy.h"

#include <cmath>
#include <limits>

#include "ai/MiniJson.h"
#include "ai/PlacementResponse.h"
#include "ai/SerializationWrapper.h"
#include "engine/Log.h"

namespace game {

using engine::Log;

ModelAIStrategy::ModelAIStrategy()
    : fallback(std::make_unique<EasyAIStrategy>()),
      client(std::make_unique<engine::HttpClient>()) {}

ModelAIStrategy::ModelAIStrategy(engine::World& world, engine::HttpBackend* backend)
    : fallback(std::make_unique<EasyAIStrategy>()),
      client(std::make_unique<engine::HttpClient>(world, backend)) {}

ModelAIStrategy::~ModelAIStrategy() = default;

void ModelAIStrategy::Initialize(Player player, AIDifficulty level, int size) {
    aiPlayer = player;
    difficulty = level;
    boardSize = size;
    // The fallback gets the same values because later calls, placements included, may end up
    // there.
    fallback->Initialize(player, level, size);
    if (enableRemoteInference) {
        Log::Debug(
            "[ModelAIStrategy] "
            "远端推理已启用（如果配置）。如需本地推理请重新引入并配置相应包和代码。"
            "即将使用远端或启发式回退。");
    }
}

void ModelAIStrategy::SetThinkingTime(float seconds) {
    thinkingTime = seconds;
    fallback->SetThinkingTime(seconds);
}

CellPos ModelAIStrategy::GetPlacementMove(Board board) {
    const int n = boardSize;
    // The map must have one entry per cell, 64 for size 8, and the board must have that size too;
    // otherwise r * n + c below could leave the map or the cell lookup could leave the board.
    const bool usable = lastPlacementProbabilities && board.Size() == n &&
                        lastPlacementProbabilities->size() == static_cast<std::size_t>(n * n);
    if (usable) {
        const std::vector<float>& probs = *lastPlacementProbabilities;
        // Every empty cell is compared, the first one too: the highest entry wins, the earliest
        // on a tie, and the first empty cell when none rises above -1.
        CellPos choice = CellPos::None();
        float best = -1.f;
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) {
                if (board(r, c) != PieceType::Empty) continue;
                // Row by row, the order in which SerializeBoardToJson sends the cells: at size 8,
                // row 2 and column 3 read entry 19.
                const float value = probs[static_cast<std::size_t>(r * n + c)];
                if (choice == CellPos::None()) choice = {r, c};
                if (value > best) {
                    best = value;
                    choice = {r, c};
                }
            }
        }
        // Still None only when the board has no empty cell; the fallback then decides.
        if (choice != CellPos::None()) return choice;
    }
    return fallback->GetPlacementMove(board);
}

Move ModelAIStrategy::GetMovementMove(Board board) { return fallback->GetMovementMove(board); }

// The player argument is ignored, since the fallback was given its side in Initialize. The call is
// treated as a movement, so placements have to go through GetPlacementMove.
Move ModelAIStrategy::GetMove(Board board, Player) { return fallback->GetMovementMove(board); }

std::vector<CellPos> ModelAIStrategy::GetPiecesToMark(Board board, int count) {
    return fallback->GetPiecesToMark(board, count);
}

std::vector<CellPos> ModelAIStrategy::GetPiecesToRemove(Board board, int count,
                                                        bool forcedRemoval) {
    return fallback->GetPiecesToRemove(board, count, forcedRemoval);
}

CellPos ModelAIStrategy::GetTransitionRemovalMove(Board boardState, Player player,
                                                  GameRules* rules) {
    return fallback->GetTransitionRemovalMove(boardState, player, rules);
}

// Marks are held by the fallback alone; there is no second copy here to keep in step.
void ModelAIStrategy::AddMarkedPosition(CellPos position) { fallback->AddMarkedPosition(position); }

void ModelAIStrategy::RemoveMarkedPosition(CellPos position) {
    fallback->RemoveMarkedPosition(position);
}

void ModelAIStrategy::ClearMarkedPositions() { fallback->ClearMarkedPositions(); }

bool ModelAIStrategy::IsPositionMarked(CellPos position) const {
    return fallback->IsPositionMarked(position);
}

bool ModelAIStrategy::SetInferenceEndpoint(const std::string& url) {
    // CheckRequest returns a description of the problem, empty when the URL is acceptable.
    if (std::string problem = engine::HttpClient::CheckRequest(url, {}); !problem.empty()) {
        Log::Error("[ModelAIStrategy] 推理服务地址无效，保留原地址 " + inferenceEndpoint + "：" +
                   problem);
        return false;
    }
    inferenceEndpoint = url;
    return true;
}

// A thinking time of 0.5 gives 0 + 1 = 1, raised to 3; 7.9 gives 7 + 1 = 8.
double ModelAIStrategy::RequestTimeoutSeconds() const {
    // Written as a negated comparison because comparing NaN with anything yields false, so NaN
    // takes this branch too.
    if (!(thinkingTime >= 0)) return 3;  // negative or not a number
    // Past any real thinking time; keeps the sum below from overflowing.
    const double seconds = std::min<double>(std::trunc(thinkingTime), 1e6) + 1;
    return std::max(3.0, seconds);
}

std::string ModelAIStrategy::SerializeBoardToJson(const Board& board) const {
    engine::Json rows = engine::Json::array();
    for (int r = 0; r < board.Size(); ++r) {
        engine::Json row = engine::Json::array();
        for (int c = 0; c < board.Size(); ++c)
            row.push_back(static_cast<int>(board(r, c)));
        rows.push_back(std::move(row));
    }
    engine::Json request = engine::Json::object();
    request["board"] = std::move(rows);
    request["ai_player"] = static_cast<int>(aiPlayer);
    request["board_size"] = board.Size();
    // The request becomes text first and is then wrapped, so the board travels as a string inside
    // the outer object.
    return engine::ToJson(SerializationWrapper{MiniJson::Serialize(request)});
}

void ModelAIStrategy::RequestRemotePlacementProbabilities(const Board& board) {
    if (!enableRemoteInference) return;
    SendBoardAndReceive(SerializeBoardToJson(board));
}

// The timeout is worked out at sending, so a later SetThinkingTime affects only later requests.
void ModelAIStrategy::SendBoardAndReceive(std::string body) {
    client->Post(inferenceEndpoint, std::move(body), {{"Content-Type", "application/json"}},
                 RequestTimeoutSeconds(),
                 [this](const engine::HttpResponse& response) { Receive(response); });
}

// Each early return leaves the previous map in place, so a failed or malformed answer never erases
// a usable one.
void ModelAIStrategy::Receive(const engine::HttpResponse& response) {
    if (!response.success) {
        Log::Warning("[ModelAIStrategy] Remote inference request failed: " + response.error);
        return;
    }
    PlacementResponse parsed;
    std::string error;
    if (!ParsePlacementResponse(response.body, parsed, error)) {
        Log::Warning("[ModelAIStrategy] Failed to parse inference response: " + error);
        return;
    }
    // Compared with the size in force when the answer arrives: after an Initialize with another
    // size, an answer for the old board is dropped.
    if (parsed.placement_probs.size() != static_cast<std::size_t>(boardSize * boardSize)) return;
    lastPlacementProbabilities = std::move(parsed.placement_probs);
}

}  // namespace game
