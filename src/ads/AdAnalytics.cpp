/*
 * Counts ad requests and outcomes per slot in a small vector and stores the whole vector as one
 * JSON record. Awake fills it from the store; each Record call then finds or adds the slot's
 * entry, raises one counter, optionally logs, and saves.
 */
#include "ads/AdAnalytics.h"

#include <limits>

#include "engine/CheckedPrefs.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace game::ads {

using engine::Prefs;

namespace {

// Stops at the largest int, since overflow would be undefined and a wrapped, negative counter
// would fail IsSound at the next load.
void Increment(int& counter) {
    if (counter < std::numeric_limits<int>::max()) ++counter;
}

bool IsSound(const AdSlotStats& entry) {
    return entry.TotalRequests >= 0 && entry.TotalSuccess >= 0 && entry.TotalFailed >= 0 &&
           entry.TotalSkipped >= 0 && entry.TotalCancelled >= 0;
}

}  // namespace

void AdAnalytics::Awake() { Load(); }

void AdAnalytics::Load() {
    // Cleared before reading, so the table stays empty when no record comes back.
    stats.clear();
    const auto container = engine::CheckedPrefs::GetRecord<Container>(
        "[AdAnalytics]", PREFS_ANALYTICS, [](const Container& read) -> std::string {
            // One negative counter is enough to report the whole record, naming the first slot at
            // fault.
            for (const AdSlotStats& entry : read.Stats)
                if (!IsSound(entry)) return "negative counter of " + entry.SlotId;
            return {};
        });
    if (!container) return;
    // A later entry of the same slot wins.
    for (const AdSlotStats& entry : container->Stats)
        StatsOf(entry.SlotId) = entry;
}

// Adds a zeroed entry for a slot not seen before. The reference points into the vector, so it
// holds only until another slot is added; callers finish with it before that can happen.
AdSlotStats& AdAnalytics::StatsOf(std::string_view adSlotId) {
    for (AdSlotStats& entry : stats)
        if (entry.SlotId == adSlotId) return entry;
    stats.push_back(AdSlotStats{std::string(adSlotId)});
    return stats.back();
}

const AdSlotStats* AdAnalytics::GetSlotStats(std::string_view adSlotId) const {
    for (const AdSlotStats& entry : stats)
        if (entry.SlotId == adSlotId) return &entry;
    return nullptr;
}

void AdAnalytics::RecordAdRequest(std::string_view adSlotId) {
    AdSlotStats& entry = StatsOf(adSlotId);
    Increment(entry.TotalRequests);
    if (enableLogging)
        engine::ProjectLogger::Info(engine::Format("[AdAnalytics] 广告请求: {0}, 总请求数: {1}",
                                                   entry.SlotId, entry.TotalRequests));
    Save();
}

// A result for a slot with no recorded request still creates an entry, and its success rate is
// then 0 rather than a division by zero. With 4 requests and 3 successes the rate is 0.75.
void AdAnalytics::RecordAdResult(const AdResult& result) {
    AdSlotStats& entry = StatsOf(result.AdSlotId);
    switch (result.Status) {
        case AdStatus::Success:
            Increment(entry.TotalSuccess);
            break;
        case AdStatus::Failed:
            Increment(entry.TotalFailed);
            break;
        case AdStatus::Skipped:
            Increment(entry.TotalSkipped);
            break;
        case AdStatus::Cancelled:
            Increment(entry.TotalCancelled);
            break;
    }
    if (enableLogging)
        engine::ProjectLogger::Info(
            engine::Format("[AdAnalytics] 广告结果: {0}, 状态: {1}, 成功率: {2:P2}", entry.SlotId,
                           ToString(result.Status), entry.SuccessRate()));
    Save();
}

void AdAnalytics::Save() const {
    Prefs::SetString(PREFS_ANALYTICS, engine::ToJson(Container{stats}));
    Prefs::Save();
}

}  // namespace game::ads
