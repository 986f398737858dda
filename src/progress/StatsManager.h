#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Json.h"
#include "progress/GameRecord.h"
#include "progress/GameStats.h"

namespace game {

// The device player's lifetime statistics and the history of finished matches, both kept in
// the preference store as JSON. Loaded once at creation; from then on memory is the truth and
// every change is saved at once. The statistics and each record are read on their own: a
// damaged one is kept aside under a backup key and the rest loads.
class StatsManager : public engine::Component {
public:
    static constexpr int MAX_HISTORY_COUNT = 100;  // records kept in memory
    static constexpr int MAX_STORED_HISTORY = 50;  // records written to the store
    static constexpr const char* STATS_KEY = "GameStats_v2";
    static constexpr const char* HISTORY_KEY = "GameHistory_v2";  // never written
    static constexpr const char* HISTORY_COUNT_KEY = "GameHistoryCount";
    static constexpr const char* RECORD_KEY_PATTERN = "GameRecord_{0}";
    static constexpr const char* LEGACY_PLAYER_KEY = "MainPlayer";

    // The win and loss counts of the old save format.
    struct LegacyPlayerData {
        int wins = 0;
        int losses = 0;
    };

    // The manager; created on a new "StatsManager" object of the current world when there is
    // none (null only without a world).
    static StatsManager* Instance();
    // The manager if there is one; never creates it.
    static StatsManager* Existing() { return instance; }

    engine::Event<> OnStatsChanged;
    // The new record; null after ClearHistory.
    engine::Event<const GameRecord*> OnGameRecorded;

    void RecordGame(bool isPlayerWin, Player winner, GameMode gameMode, float duration,
                    int playerRewards, int opponentRewards, int playerPiecesRemoved,
                    int opponentPiecesRemoved, const std::string& opponentName,
                    std::optional<AIDifficulty> aiDifficulty);

    const GameStats& GetStats() const { return stats; }
    int GetTotalGames() const { return stats.totalGames; }
    int GetWins() const { return stats.wins; }
    int GetLosses() const { return stats.losses; }
    float GetWinRate() const { return stats.WinRate(); }
    int GetTitleScore() const { return stats.TitleScore(); }
    int GetEffectiveWins() const { return stats.EffectiveWins(); }
    int GetCurrentStreak() const { return stats.currentStreak; }
    int GetBestWinStreak() const { return stats.bestWinStreak; }
    int GetWorstLoseStreak() const;
    bool IsOnWinStreak() const { return stats.IsOnWinStreak(); }
    bool IsOnLoseStreak() const { return stats.IsOnLoseStreak(); }
    float GetWinRateVsAI() const { return stats.WinRateVsAI(); }
    float GetWinRateVsLocal() const { return stats.WinRateVsLocal(); }
    int GetTotalGamesVsAI() const { return stats.winsVsAI + stats.lossesVsAI; }
    int GetTotalGamesVsLocal() const { return stats.winsVsLocal + stats.lossesVsLocal; }
    float GetAverageGameDuration() const { return stats.AverageGameDuration(); }
    float GetTotalGameDuration() const { return stats.totalGameDuration; }
    int GetTotalRewards() const { return stats.totalRewardsEarned; }
    int GetTotalPiecesRemoved() const { return stats.totalPiecesRemoved; }

    // Oldest first.
    std::vector<GameRecord> GetAllGameHistory() const { return history; }
    // The last `count` records (all of them when there are fewer), oldest first.
    std::vector<GameRecord> GetRecentGames(int count) const;
    // The newest record, or none.
    std::optional<GameRecord> GetLastGame() const;
    std::vector<GameRecord> GetGamesByMode(GameMode mode) const;
    std::vector<GameRecord> GetGamesByResult(bool isWin) const;
    std::string GetStatsReport() const;

    void SaveStats();
    void LoadStats();
    void MigrateFromLegacyData();
    void ResetStats();
    void ClearHistory();
    // Deletes every statistics key: the next start imports the old format again.
    void ClearAllData();

    static std::string RecordKey(int index);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int ReadHistoryCount() const;
    void Append(GameRecord record);
    void ForgetHistory();

    GameStats stats;
    std::vector<GameRecord> history;
    // The stored text of each record, made once: a save writes up to 50 of them every match.
    std::vector<std::string> historyJson;

    static StatsManager* instance;
};

FZ_JSON_RECORD(StatsManager::LegacyPlayerData, wins, losses)

}  // namespace game
