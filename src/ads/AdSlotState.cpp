/*
 * Converts between dates and stored UTC ticks and measures the cooldown against the calendar's
 * current time.
 */
#include "ads/AdSlotState.h"

#include <algorithm>

#include "engine/Calendar.h"

namespace game::ads {

using engine::DateTime;

DateTime AdSlotState::LastWatched() const { return DateTime::FromTicks(LastWatchedTicks, true); }

void AdSlotState::SetLastWatched(const DateTime& time) {
    // Converted to UTC first, because the elapsed time is taken from UtcNow; local ticks would
    // shift the wait by the zone offset.
    LastWatchedTicks = time.ToUniversalTime().Ticks();
}

double AdSlotState::SecondsSinceLastWatch() const {
    const std::int64_t now = engine::Calendar::UtcNow().Ticks();
    return static_cast<double>(std::max<std::int64_t>(0, now - LastWatchedTicks)) /
           DateTime::TicksPerSecond;
}

bool AdSlotState::IsInCooldown(double cooldownSeconds) const {
    // With a cooldown of 300 seconds, 120 elapsed leaves 180, and exactly 300 elapsed ends the
    // wait.
    return WasEverWatched() && SecondsSinceLastWatch() < cooldownSeconds;
}

double AdSlotState::GetRemainingCooldown(double cooldownSeconds) const {
    if (!IsInCooldown(cooldownSeconds)) return 0;
    return cooldownSeconds - SecondsSinceLastWatch();
}

}  // namespace game::ads
