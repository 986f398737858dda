#pragma once

#include <string>

namespace game {

// Uses of a feature per local calendar day, under "DailyCounter_<feature>_<yyyyMMdd>". The date
// is read at every call, so a count started before midnight is not seen after it; keys of past
// days are kept.
class DailyCounter {
public:
    static constexpr const char* KEY_PREFIX = "DailyCounter_";

    static std::string BuildKey(const std::string& featureKey);
    static int GetCount(const std::string& featureKey);
    // Stores today's count + delta and saves the store.
    static void Increment(const std::string& featureKey, int delta);
    // Deletes today's key (no save).
    static void ResetToday(const std::string& featureKey);
};

}  // namespace game
