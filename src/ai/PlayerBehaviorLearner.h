#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "ai/CellPosJson.h"
#include "core/CellPos.h"
#include "engine/Json.h"

namespace game {

// Watches the human's placements, moves and results against the hard opponent and condenses
// them into four characteristics in [0, 1], kept in the preference store with the recent
// matches. The adaptive weights derived from them are reported, not used in play.
class PlayerBehaviorLearner {
public:
    struct PlayerCharacteristics {
        float aggressiveness = 0.5f;
        float positionPreference = 0.5f;
        float clusteringTendency = 0.5f;
        float movementTendency = 0.5f;

        friend bool operator==(const PlayerCharacteristics&,
                               const PlayerCharacteristics&) = default;
    };

    struct PlayerAction {
        int moveNumber = 0;  // 1-based within the match
        std::string actionType;
        CellPos position;
        std::int64_t timestamp = 0;  // local ticks of 100 ns since 0001-01-01
        int boardState = 0;
        bool resultedInVictory = false;
    };

    struct PlayerGameRecord {
        int gameId = 0;
        bool playerWon = false;
        int playerScore = 0;
        int aiScore = 0;
        int totalMoves = 0;
        std::vector<PlayerAction> actions;
        std::int64_t timestamp = 0;
        std::string boardSize;
    };

    struct GameHistoryWrapper {
        int gameCount = 0;
        std::vector<PlayerGameRecord> records;
    };

    // The record of the match in progress with the counters it feeds, for saving an unfinished
    // match and continuing it later.
    struct PositionCount {
        CellPos position;
        int count = 0;
        friend bool operator==(const PositionCount&, const PositionCount&) = default;
    };
    struct OpenRecord {
        bool isOpen = false;
        PlayerGameRecord game;
        std::vector<PositionCount> positionFrequency;  // in position order
        int placementCount = 0;
        int movementCount = 0;
    };

    // A value of GetStatistics: a count, a rate or a list of positions.
    using StatisticValue = std::variant<int, float, std::vector<CellPos>>;

    static constexpr float PLAYER_BEHAVIOR_LEARNING_RATE = 0.03f;
    static constexpr int GAMES_BEFORE_ANALYSIS = 5;
    static constexpr int MAX_GAME_HISTORY = 50;
    static constexpr const char* PLAYER_CHARACTERISTICS_KEY = "PLAYER_BEHAVIOR_CHARACTERISTICS";
    static constexpr const char* PLAYER_GAME_HISTORY_KEY = "PLAYER_BEHAVIOR_HISTORY";
    static constexpr const char* PLAYER_GAME_COUNT_KEY = "PLAYER_GAME_COUNT";

    // Loads the saved characteristics and history.
    PlayerBehaviorLearner();

    void StartNewGame(const std::string& boardSize);
    // "Placement" and "Movement" (exactly so) feed the counters; every type is recorded.
    void RecordPlayerAction(const std::string& actionType, CellPos position, int boardState);
    void FinalizeGame(bool playerWon, int playerScore, int aiScore);

    std::map<std::string, float> GetAdaptiveWeights() const;
    const PlayerCharacteristics& GetCharacteristics() const { return currentCharacteristics; }
    // "totalGames", "winRate", "avgScore", "favoritePositions".
    std::map<std::string, StatisticValue> GetStatistics() const;
    void ResetPlayerData();

    void AnalyzePlayerBehavior();
    // Normalised entropy of the placement cells (0.5 when there is none or one).
    float CalculatePositionEntropy() const;
    // Share of pairs of placement cells at most two steps apart (0.5 below two cells).
    float CalculateClusteringTendency() const;

    const std::vector<PlayerGameRecord>& GetGameHistory() const { return gameHistory; }
    const std::optional<PlayerGameRecord>& GetCurrentGame() const { return currentGame; }
    OpenRecord TakeOpenRecord() const;
    // False and nothing changed for a record whose counts disagree with its actions.
    bool RestoreOpenRecord(const OpenRecord& record);

private:
    PlayerCharacteristics currentCharacteristics;
    PlayerCharacteristics defaultCharacteristics;
    std::vector<PlayerGameRecord> gameHistory;
    // The stored text of each record of gameHistory: the history's text is built from them.
    std::vector<std::string> recordTexts;
    int currentGameId = 0;
    std::optional<PlayerGameRecord> currentGame;
    std::map<CellPos, int> positionFrequency;
    int placementCount = 0;
    int movementCount = 0;

    void LoadCharacteristics();
    void LoadGameHistory();
    void SaveCharacteristics();
    void SaveGameHistory();
};

FZ_JSON_RECORD(PlayerBehaviorLearner::PlayerCharacteristics, aggressiveness, positionPreference,
               clusteringTendency, movementTendency)
FZ_JSON_RECORD(PlayerBehaviorLearner::PlayerAction, moveNumber, actionType, position, timestamp,
               boardState, resultedInVictory)
FZ_JSON_RECORD(PlayerBehaviorLearner::PlayerGameRecord, gameId, playerWon, playerScore, aiScore,
               totalMoves, actions, timestamp, boardSize)
FZ_JSON_RECORD(PlayerBehaviorLearner::GameHistoryWrapper, gameCount, records)
FZ_JSON_RECORD(PlayerBehaviorLearner::PositionCount, position, count)
FZ_JSON_RECORD(PlayerBehaviorLearner::OpenRecord, isOpen, game, positionFrequency, placementCount,
               movementCount)

}  // namespace game
