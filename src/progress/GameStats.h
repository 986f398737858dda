#pragma once

#include <string>

#include "core/GameEnums.h"
#include "engine/Json.h"

namespace game {

// The device player's lifetime statistics, stored as JSON under "GameStats_v2" (fields in
// this order). `currentStreak` is signed: n > 0 the last n matches were won, n < 0 the last -n
// lost; `worstLoseStreak` is stored negative.
struct GameStats {
    int totalGames = 0;
    int wins = 0;
    int losses = 0;
    int currentStreak = 0;
    int bestWinStreak = 0;
    int worstLoseStreak = 0;
    int winsVsAI = 0;
    int lossesVsAI = 0;
    int winsVsLocal = 0;
    int lossesVsLocal = 0;
    float totalGameDuration = 0;
    int totalRewardsEarned = 0;
    int totalPiecesRemoved = 0;

    float WinRate() const;
    // Wins minus losses, never below 0.
    int TitleScore() const;
    int EffectiveWins() const { return TitleScore(); }
    float WinRateVsAI() const;
    float WinRateVsLocal() const;
    float AverageGameDuration() const;
    bool IsOnWinStreak() const { return currentStreak > 0; }
    bool IsOnLoseStreak() const { return currentStreak < 0; }

    // A network match counts in the totals only.
    void RecordGame(bool isWin, GameMode mode, float duration, int rewardsEarned,
                    int piecesRemoved);
    void UpdateStreak(bool isWin);
    // Sets wins, losses and totalGames from the old save format; nothing else changes.
    void ImportFromLegacyData(int legacyWins, int legacyLosses);

    // What makes stored statistics unusable (a negative count or duration, a positive
    // worstLoseStreak); empty when they are sound.
    std::string Problem() const;
};

FZ_JSON_RECORD(GameStats, totalGames, wins, losses, currentStreak, bestWinStreak, worstLoseStreak,
               winsVsAI, lossesVsAI, winsVsLocal, lossesVsLocal, totalGameDuration,
               totalRewardsEarned, totalPiecesRemoved)

}  // namespace game
