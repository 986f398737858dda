/*
 * Counts uses in the preferences and holds no state of its own. The date is part of the key, so a
 * new day starts at 0 without any reset.
 */
#include "economy/DailyCounter.h"

#include <climits>

#include "engine/Calendar.h"
#include "engine/CheckedPrefs.h"
#include "engine/Prefs.h"

namespace game {

std::string DailyCounter::BuildKey(const std::string& featureKey) {
    return KEY_PREFIX + featureKey + "_" + engine::Calendar::Now().DayKey();
}

int DailyCounter::GetCount(const std::string& featureKey) {
    // A negative count cannot be made by Increment with the game's deltas: damage.
    return engine::CheckedPrefs::GetInt("[DailyCounter]", BuildKey(featureKey), 0, 0);
}

void DailyCounter::Increment(const std::string& featureKey, int delta) {
    // Summed in a wider type so it cannot overflow before clamping: count 2 with delta -5 stores
    // 0.
    const long long sum = static_cast<long long>(GetCount(featureKey)) + delta;
    const int count = sum > INT_MAX ? INT_MAX : sum < 0 ? 0 : static_cast<int>(sum);
    engine::Prefs::SetInt(BuildKey(featureKey), count);
    engine::Prefs::Save();
}

void DailyCounter::ResetToday(const std::string& featureKey) {
    engine::Prefs::DeleteKey(BuildKey(featureKey));
}

}  // namespace game
