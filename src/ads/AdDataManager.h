#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/DateTime.h"

namespace game::ads {

// The older front of the slot facts, kept for callers written against it: every operation
// forwards to AdSlotManager. Its start-up makes sure a slot manager exists.
class AdDataManager : public engine::Component {
public:
    static AdDataManager* Instance() { return instance; }

    void RecordAdWatched(std::string_view adSlotId);
    void SetLastWatched(std::string_view adSlotId, const engine::DateTime& time);
    bool IsInCooldown(std::string_view adSlotId, double cooldownSeconds);
    double GetRemainingCooldown(std::string_view adSlotId, double cooldownSeconds);
    bool IsDailyLimitExceeded(std::string_view adSlotId, int dailyLimit);
    int GetDailyCount(std::string_view adSlotId);
    void EnsureSlotInitialized(std::string_view adSlotId);
    std::string DebugDumpData() const;
    bool IsInitialized() const { return initialized; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool initialized = false;
    static AdDataManager* instance;
};

}  // namespace game::ads
