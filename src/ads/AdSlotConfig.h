#pragma once

#include <string>

#include "ads/AdType.h"
#include "ads/RewardType.h"
#include "engine/Json.h"

namespace game::ads {

// One ad slot's configuration, authored in the "AdConfig" asset.
struct AdSlotConfig {
    static constexpr double DEFAULT_COOLDOWN_SECONDS = 300.0;

    std::string SlotId;
    AdType Type = AdType::RewardedVideo;
    std::string displayName;
    std::string displayDescription;
    std::string localizationKey;  // not consulted
    ads::RewardType RewardType = ads::RewardType::None;
    int coinAmount = 0;
    std::string skinId;
    int skinDays = 0;  // 0 or less: the item's own duration
    double cooldownSeconds = 0;
    int DailyLimit = -1;  // negative: unlimited
    int TotalLimit = -1;  // negative: unlimited (counted over today's watches too)
    bool IsEnabled = true;

    AdSlotConfig() = default;
    AdSlotConfig(std::string slotId, AdType type, double cooldown, int dailyLimit, int totalLimit,
                 bool isEnabled);

    // Seconds between two watches: the configured value when positive, else the default.
    double Cooldown() const;
    std::string GetRewardPreview() const;
};

FZ_JSON_RECORD(AdSlotConfig, SlotId, Type, displayName, displayDescription, localizationKey,
               RewardType, coinAmount, skinId, skinDays, cooldownSeconds, DailyLimit, TotalLimit,
               IsEnabled)

}  // namespace game::ads
