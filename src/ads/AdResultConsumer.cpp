/*
 * Passes each ad result to analytics, the log and the event's listeners, then marks the slot
 * watched if the result earned its reward.
 */
#include "ads/AdResultConsumer.h"

#include "ads/AdAnalytics.h"
#include "ads/AdSlotManager.h"
#include "engine/Format.h"
#include "engine/Log.h"

namespace game::ads {

void AdResultConsumer::HandleAdResult(const AdResult& result) {
    if (analytics) analytics->RecordAdResult(result);
    engine::ProjectLogger::Info(
        engine::Format("[AdResultConsumer] 收到广告结果: {0}, 状态: {1}, 完成: {2}",
                       result.AdSlotId, ToString(result.Status), result.Completed));
    // Raised for failures too, so listeners must check EarnsReward themselves; they run before the
    // slot is marked watched.
    OnAdResultReceived.Raise(result.AdSlotId, result);
    if (!result.EarnsReward()) return;
    AdSlotManager* slots = AdSlotManager::EnsureExists();
    if (!slots) {
        engine::Log::Warning("[AdResultConsumer] 标记已观看失败: no slot manager");
        return;
    }
    slots->MarkWatched(result.AdSlotId);
}

}  // namespace game::ads
