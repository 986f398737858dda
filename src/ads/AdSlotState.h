#pragma once

#include <cstdint>
#include <string>

#include "engine/DateTime.h"
#include "engine/Json.h"

namespace game::ads {

// One slot's persisted state: the last completed watch (UTC ticks, 0 = never) and today's count.
struct AdSlotState {
    std::string SlotId;
    std::int64_t LastWatchedTicks = 0;
    int TodayWatchCount = 0;

    bool WasEverWatched() const { return LastWatchedTicks != 0; }
    // The last watch in UTC, or the minimum date when never watched.
    engine::DateTime LastWatched() const;
    void SetLastWatched(const engine::DateTime& time);

    // A last watch later than now (a clock set back) counts as now, so a wait is never longer
    // than one cooldown.
    bool IsInCooldown(double cooldownSeconds) const;
    // Seconds left, zero when not in cooldown.
    double GetRemainingCooldown(double cooldownSeconds) const;
    bool IsDailyLimitReached(int dailyLimit) const {
        return dailyLimit >= 0 && TodayWatchCount >= dailyLimit;
    }

private:
    double SecondsSinceLastWatch() const;
};

FZ_JSON_RECORD(AdSlotState, SlotId, LastWatchedTicks, TodayWatchCount)

}  // namespace game::ads
