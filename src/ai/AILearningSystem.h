#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Json.h"

namespace game {

// A persistent record of the matches against the computer and six evaluation weights, adjusted
// every five recorded matches by comparing the computer's average move scores in recent wins
// and losses. No opponent reads the weights.
class AILearningSystem {
public:
    struct WeightSet {
        float squareScore = 5000.f;
        float lineScore = 4000.f;
        float clusteringWeight = 200.f;
        float threatScore = 1000.f;
        float protectionWeight = 300.f;
        float centerControlWeight = 100.f;

        // Raises every weight below 1 to 1.
        void Validate();
        friend bool operator==(const WeightSet&, const WeightSet&) = default;
    };

    struct MoveRecord {
        int moveNumber = 0;
        std::string moveType;
        int evaluationScore = 0;
        bool resultedInVictory = false;
        int boardState = 0;
    };

    struct GameRecord {
        int gameId = 0;
        std::int64_t timestamp = 0;  // local ticks of 100 ns since 0001-01-01
        bool aiWon = false;
        int aiScore = 0;
        int playerScore = 0;
        int totalMoves = 0;
        std::vector<MoveRecord> aiMoves;
        std::string boardSize;   // "6x6" or "8x8"
        std::string difficulty;  // "Easy" or "Hard"
    };

    static constexpr float LEARNING_RATE = 0.02f;
    static constexpr int GAMES_BETWEEN_LEARNING = 5;
    static constexpr float MAX_WEIGHT_ADJUSTMENT = 1.15f;
    static constexpr float MIN_WEIGHT_ADJUSTMENT = 0.85f;
    static constexpr const char* WEIGHTS_SAVE_KEY = "AI_WEIGHTS_";
    static constexpr const char* GAME_HISTORY_KEY = "AI_GAME_HISTORY";
    static constexpr const char* GAME_COUNT_KEY = "AI_GAME_COUNT";
    // Records kept in the preference store: the most recent ones.
    static constexpr int SAVED_HISTORY_WINDOW = 100;

    // Loads the weights (writing the defaults on first use) and the saved history.
    AILearningSystem();

    // Opens a new record; an open record that was never ended is dropped.
    void StartNewGame(const std::string& boardSize, const std::string& difficulty);
    void RecordAIMove(const std::string& moveType, int evaluationScore);
    // Closes the open record, saves the history and learns on every fifth record.
    void EndGame(bool aiWon, int aiScore, int playerScore);
    std::string GetLearningReport() const;
    const WeightSet& GetCurrentWeights() const { return currentWeights; }
    void ResetWeights();

    const std::vector<GameRecord>& GetGameHistory() const { return gameHistory; }
    const std::optional<GameRecord>& GetCurrentGame() const { return currentGame; }
    // Reopens the record of a match in progress that was saved unfinished. False and nothing
    // changed when its moves are not numbered in order.
    bool RestoreCurrentGame(const GameRecord& record);

    // Counts and average scores per move kind ("placement", "movement", "removal").
    static std::map<std::string, float> AnalyzeMoves(const std::vector<MoveRecord>& moves);
    void AdjustWeights(const std::map<std::string, float>& winStats,
                       const std::map<std::string, float>& lossStats);
    void LearnFromRecentGames();

private:
    std::vector<GameRecord> gameHistory;
    // The stored text of each record of the saved window, made when first saved: a record does
    // not change once ended. Empty outside the window.
    std::vector<std::string> storedTexts;
    int currentGameId = 0;
    std::optional<GameRecord> currentGame;
    WeightSet currentWeights;
    WeightSet defaultWeights;

    void LoadWeights();
    // A stored weight: missing 0, not a finite number the default, beyond the range clamped.
    float LoadWeight(const char* name, float defaultValue);
    void SaveWeights();
    void LoadGameHistory();
    void SaveGameHistory();
};

FZ_JSON_RECORD(AILearningSystem::MoveRecord, moveNumber, moveType, evaluationScore,
               resultedInVictory, boardState)
FZ_JSON_RECORD(AILearningSystem::GameRecord, gameId, timestamp, aiWon, aiScore, playerScore,
               totalMoves, aiMoves, boardSize, difficulty)

}  // namespace game
