/*
 * Puts one front before the ad service: callers ask here for slot configuration, availability and
 * ads. RequestAd lets a single ad run at a time and routes its answer to the error handler on
 * failure, then to the result consumer, then to the caller. A front with no service still answers,
 * with NotFound or a failed result.
 */
#include "ads/AdServiceManager.h"

#include <string>
#include <utility>

#include "ads/AdAnalytics.h"
#include "ads/AdConfig.h"
#include "ads/AdErrorHandler.h"
#include "ads/AdInstance.h"
#include "ads/AdResultConsumer.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace game::ads {

AdServiceManager* AdServiceManager::instance = nullptr;

void AdServiceManager::Awake() {
    if (!ClaimAdInstance(instance, this, true)) return;
}

void AdServiceManager::OnDestroy() {
    *alive = false;
    if (instance == this) instance = nullptr;
}

void AdServiceManager::Initialize() {
    if (adService) adService->Initialize();
    engine::ProjectLogger::Info("[AdServiceManager] Initialize");
}

void AdServiceManager::Cleanup() {
    if (adService) adService->Cleanup();
    engine::ProjectLogger::Info("[AdServiceManager] Cleanup");
}

const AdSlotConfig* AdServiceManager::GetAdSlotConfig(std::string_view adSlotId) const {
    return adConfig ? adConfig->GetSlotConfig(adSlotId) : nullptr;
}

AdAvailability AdServiceManager::CheckAvailability(std::string_view adSlotId) {
    return adService ? adService->CheckAvailability(adSlotId) : AdAvailability::NotFound;
}

void AdServiceManager::RequestAd(std::string_view adSlotId, Callback callback) {
    const std::string slotId(adSlotId);
    // Captures by reference, so it is for refusals made before this method returns, and before
    // `callback` is moved into the service's lambda below.
    auto answer = [&](const char* message) {
        if (callback) callback(AdResult(AdStatus::Failed, slotId, false, message));
    };
    // Every request is answered, also when it cannot be made: a control waiting for ever would
    // stay locked.
    if (!adService) {
        engine::Log::Error("[AdServiceManager] AdService 未设置");
        answer("AdService 未设置");
        return;
    }
    // A second ad meanwhile would pass the limits, which count a watch only at its end.
    if (adPlaying) {
        engine::Log::Warning("[AdServiceManager] 已有广告正在播放: " + slotId);
        answer("已有广告正在播放");
        return;
    }
    if (analytics) analytics->RecordAdRequest(slotId);
    // Set before the call: if the service answered inside RequestAd, setting it afterwards would
    // leave it true and refuse later ads.
    adPlaying = true;
    adService->RequestAd(slotId, [this, weak = std::weak_ptr<bool>(alive),
                                  callback = std::move(callback)](const AdResult& result) {
        const auto token = weak.lock();
        if (token && *token) {
            // Cleared before the consumer and the caller are told, so either may request the next
            // ad at once.
            adPlaying = false;
            if (result.Status == AdStatus::Failed && errorHandler)
                AdErrorHandler::HandleAdFailure(result.AdSlotId, result.ErrorMessage);
            // The consumer goes first, so the reward has been handled by the time the caller's
            // callback runs.
            if (resultConsumer) resultConsumer->HandleAdResult(result);
        }
        // Outside the token check: the caller gets its answer even when this front is gone, and so
        // must guard its own lifetime, as the panel and the reward button do.
        if (callback) callback(result);
    });
}

}  // namespace game::ads
