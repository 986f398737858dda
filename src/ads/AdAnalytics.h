#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ads/AdResult.h"
#include "engine/Component.h"
#include "engine/Json.h"

namespace game::ads {

// Counters of one slot's requests and outcomes.
struct AdSlotStats {
    std::string SlotId;
    int TotalRequests = 0;
    int TotalSuccess = 0;
    int TotalFailed = 0;
    int TotalSkipped = 0;
    int TotalCancelled = 0;

    float SuccessRate() const {
        return TotalRequests > 0 ? static_cast<float>(TotalSuccess) / TotalRequests : 0.f;
    }
};

FZ_JSON_RECORD(AdSlotStats, SlotId, TotalRequests, TotalSuccess, TotalFailed, TotalSkipped,
               TotalCancelled)

// Per-slot request and outcome counters for the life of the installation, kept under
// "AdAnalytics" and written after every change.
class AdAnalytics : public engine::Component {
public:
    static constexpr const char* PREFS_ANALYTICS = "AdAnalytics";

    bool enableLogging = true;

    void RecordAdRequest(std::string_view adSlotId);
    void RecordAdResult(const AdResult& result);
    // None for a slot without counters.
    const AdSlotStats* GetSlotStats(std::string_view adSlotId) const;
    // In the order the slots were first counted.
    const std::vector<AdSlotStats>& GetAllStats() const { return stats; }

    // The stored container: { "Stats": [ ... ] }.
    struct Container {
        std::vector<AdSlotStats> Stats;
    };

protected:
    void Awake() override;

private:
    AdSlotStats& StatsOf(std::string_view adSlotId);
    void Load();
    void Save() const;

    std::vector<AdSlotStats> stats;
};

FZ_JSON_RECORD(AdAnalytics::Container, Stats)

}  // namespace game::ads
