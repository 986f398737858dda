#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "ads/AdSlotConfig.h"
#include "ads/AdSlotState.h"
#include "engine/Component.h"
#include "engine/DateTime.h"

namespace game::ads {

class AdConfig;

// Answers whether an ad slot may be watched now (enabled, daily and total limits, cooldown) and
// why not, records watches and resets the daily count at UTC midnight. Slot states are read
// from the store on first use, cached, and written whenever they change.
class AdSlotManager : public engine::Component {
public:
    static constexpr const char* PREFS_PREFIX = "AdSlot_";
    static constexpr const char* OBJECT_NAME = "AdSlotManager";

    static AdSlotManager* Instance() { return instance; }
    // The instance, created on a new kept "AdSlotManager" object when there is none.
    static AdSlotManager* EnsureExists();

    // Replaces the configuration asset (tests and the scene); null makes every slot unconfigured.
    void SetConfig(const AdConfig* config) { adConfig = config; }
    const AdConfig* GetConfig() const { return adConfig; }

    const AdSlotConfig* GetSlotConfig(std::string_view slotId) const;
    AdSlotState* GetSlotState(std::string_view slotId);
    bool CanWatch(std::string_view slotId);
    std::optional<std::string> GetCannotWatchReason(std::string_view slotId);
    void MarkWatched(std::string_view slotId);
    void SetLastWatched(std::string_view slotId, const engine::DateTime& time);
    void ResetDailyIfNeeded(std::string_view slotId);
    void SaveSlotState(std::string_view slotId);
    // Drops the cached states; the next question reads the store again.
    void ForgetCachedStates() { states.clear(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::optional<AdSlotState> ReadStoredState(const std::string& slotId) const;

    const AdConfig* adConfig = nullptr;
    std::map<std::string, AdSlotState, std::less<>> states;

    static AdSlotManager* instance;
};

}  // namespace game::ads
