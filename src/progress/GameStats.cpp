/*
 * Keeps the lifetime match totals and derives rates and the title score from them. Recording a
 * match sends its result through saturating counters and the signed streak, while the derived
 * figures are computed on request, so they cannot drift from the counts.
 */
#include "progress/GameStats.h"

#include <climits>
#include <cmath>

#include "engine/Format.h"
#include "engine/Log.h"

namespace game {

namespace {

// With no matches the rate is 0, not the NaN that 0 / 0 would give.
float Ratio(float part, float whole) { return whole > 0 ? part / whole : 0.f; }

// Counters saturate: a long-lived or imported record must not wrap around.
void AddTo(int& counter, int amount) {
    // The sum is formed in 64 bits, where two ints cannot overflow: INT_MAX + 1 is held exactly,
    // then cut to INT_MAX.
    const long long sum = static_cast<long long>(counter) + amount;
    counter = sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

}  // namespace

float GameStats::WinRate() const {
    return Ratio(static_cast<float>(wins), static_cast<float>(totalGames));
}

int GameStats::TitleScore() const {
    // 12 wins and 15 losses make -3, which is returned as 0.
    const long long score = static_cast<long long>(wins) - losses;
    return score > 0 ? static_cast<int>(score > INT_MAX ? INT_MAX : score) : 0;
}

float GameStats::WinRateVsAI() const {
    // The addition happens in float, so two counters at INT_MAX cannot overflow it.
    return Ratio(static_cast<float>(winsVsAI), static_cast<float>(winsVsAI) + lossesVsAI);
}

float GameStats::WinRateVsLocal() const {
    return Ratio(static_cast<float>(winsVsLocal), static_cast<float>(winsVsLocal) + lossesVsLocal);
}

float GameStats::AverageGameDuration() const {
    return totalGames > 0 ? totalGameDuration / static_cast<float>(totalGames) : 0.f;
}

void GameStats::RecordGame(bool isWin, GameMode mode, float duration, int rewardsEarned,
                           int piecesRemoved) {
    AddTo(totalGames, 1);
    AddTo(isWin ? wins : losses, 1);
    if (mode == GameMode::LocalVsLocal) AddTo(isWin ? winsVsLocal : lossesVsLocal, 1);
    if (mode == GameMode::LocalVsAI) AddTo(isWin ? winsVsAI : lossesVsAI, 1);
    UpdateStreak(isWin);
    totalGameDuration += duration;
    AddTo(totalRewardsEarned, rewardsEarned);
    AddTo(totalPiecesRemoved, piecesRemoved);
}

void GameStats::UpdateStreak(bool isWin) {
    if (isWin) {
        // A win ends a losing run before counting: -3 becomes 0, then 1, not -2.
        if (currentStreak < 0) currentStreak = 0;
        AddTo(currentStreak, 1);
        if (currentStreak > bestWinStreak) {
            bestWinStreak = currentStreak;
            engine::ProjectLogger::Info(
                engine::Format("[GameStats] 新纪录！最长连胜: {0}", bestWinStreak));
        }
    } else {
        if (currentStreak > 0) currentStreak = 0;
        AddTo(currentStreak, -1);
        if (currentStreak < worstLoseStreak) worstLoseStreak = currentStreak;
    }
}

void GameStats::ImportFromLegacyData(int legacyWins, int legacyLosses) {
    wins = legacyWins;
    losses = legacyLosses;
    totalGames = 0;
    AddTo(totalGames, legacyWins);
    AddTo(totalGames, legacyLosses);
}

std::string GameStats::Problem() const {
    for (int count : {totalGames, wins, losses, bestWinStreak, winsVsAI, lossesVsAI, winsVsLocal,
                      lossesVsLocal, totalRewardsEarned, totalPiecesRemoved}) {
        if (count < 0) return "计数为负";
    }
    if (worstLoseStreak > 0) return "最长连败为正";
    // NaN is not below 0, so the sign test alone would accept it.
    if (!std::isfinite(totalGameDuration) || totalGameDuration < 0) return "总时长无效";
    return {};
}

}  // namespace game
