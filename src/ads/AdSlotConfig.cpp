/*
 * Builds a slot's settings, falls back to the default cooldown, and words the reward for display.
 * The preview reads the configured reward only and grants nothing.
 */
#include "ads/AdSlotConfig.h"

#include <utility>

#include "engine/Format.h"

namespace game::ads {

AdSlotConfig::AdSlotConfig(std::string slotId, AdType type, double cooldown, int dailyLimit,
                           int totalLimit, bool isEnabled)
    : SlotId(std::move(slotId)),
      Type(type),
      cooldownSeconds(cooldown),
      DailyLimit(dailyLimit),
      TotalLimit(totalLimit),
      IsEnabled(isEnabled) {}

double AdSlotConfig::Cooldown() const {
    // A configured 0 or -5 gives 300 seconds, so a slot cannot be set up without a wait; 60 stays
    // 60.
    return cooldownSeconds > 0 ? cooldownSeconds : DEFAULT_COOLDOWN_SECONDS;
}

std::string AdSlotConfig::GetRewardPreview() const {
    switch (RewardType) {
        case ads::RewardType::Skin:
            // Without an id there is nothing to name, so the general wording is used.
            if (skinId.empty()) return "皮肤奖励";
            return engine::Format("皮肤: {0} ({1} 天)", skinId, skinDays);
        case ads::RewardType::Coin:
            return engine::Format("{0} 金币", coinAmount);
        case ads::RewardType::None:
            break;
    }
    return "观看广告获得奖励";
}

}  // namespace game::ads
