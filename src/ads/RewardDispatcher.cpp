/*
 * Checks that the slot manager, the slot's configuration and the reward manager are present, in
 * that order, then passes the id on. The first one missing is logged and ends the call without a
 * reward. It records no watch itself.
 */
#include "ads/RewardDispatcher.h"

#include "ads/AdRewardManager.h"
#include "ads/AdSlotManager.h"
#include "engine/Log.h"

namespace game::ads {

void RewardDispatcher::Dispatch(const std::string& slotId) {
    AdSlotManager* slots = AdSlotManager::Instance();
    if (!slots) {
        engine::Log::Warning("[RewardDispatcher] AdSlotManager 未初始化");
        return;
    }
    if (!slots->GetSlotConfig(slotId)) {
        engine::Log::Warning("[RewardDispatcher] 未找到 slotConfig: " + slotId);
        return;
    }
    AdRewardManager* rewards = AdRewardManager::Instance();
    if (!rewards) {
        engine::Log::Warning("[RewardDispatcher] AdRewardManager 未初始化，无法分发奖励: " +
                             slotId);
        return;
    }
    rewards->DispatchRewardBySlotId(slotId);
}

}  // namespace game::ads
