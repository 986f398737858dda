/*
 * Simulates an ad by holding each accepted request in a pending list until its timed sequence ends
 * or the component is disabled. Whichever comes first takes the entry out of the list and answers
 * it, which keeps the callback to a single call. Refused requests are answered at once and never
 * enter the list.
 */
#include "ads/MockAdService.h"

#include <utility>

#include "ads/AdConfig.h"
#include "ads/AdSlotManager.h"
#include "engine/Format.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace game::ads {

AdAvailability MockAdService::CheckAvailability(std::string_view adSlotId) {
    const AdSlotConfig* config = adConfig ? adConfig->GetSlotConfig(adSlotId) : nullptr;
    if (!config) return AdAvailability::NotFound;
    if (!config->IsEnabled) return AdAvailability::Disabled;
    AdSlotManager* slots = AdSlotManager::Instance();
    // Without a slot manager there are no counts or watch times to test, so an enabled slot counts
    // as available.
    if (!slots) return AdAvailability::Available;
    // Yesterday's count must not refuse today's first ad, whoever asks.
    slots->ResetDailyIfNeeded(adSlotId);
    const AdSlotState* state = slots->GetSlotState(adSlotId);
    if (!state) return AdAvailability::Available;
    if (state->IsDailyLimitReached(config->DailyLimit) ||
        (config->TotalLimit >= 0 && state->TodayWatchCount >= config->TotalLimit))
        return AdAvailability::LimitExceeded;
    if (state->IsInCooldown(config->Cooldown())) return AdAvailability::Cooldown;
    return AdAvailability::Available;
}

void MockAdService::RequestAd(std::string_view adSlotId, Callback callback) {
    if (!callback) return;
    const std::string slotId(adSlotId);
    const AdAvailability availability = CheckAvailability(slotId);
    if (availability != AdAvailability::Available) {
        callback(AdResult(AdStatus::Failed, slotId, false,
                          engine::Format("广告不可用: {0}", ToString(availability))));
        return;
    }
    const std::uint64_t id = nextId++;
    // Listed before the event is raised, so IsPlaying is already true for its listeners.
    pending.push_back(Pending{id, slotId, std::move(callback)});
    OnAdStarted.Raise(slotId, mockDelay);
    StartSequence(PlayMockAd(id));
}

AdResult MockAdService::DrawOutcome(const std::string& slotId) const {
    const float draw = drawSource ? drawSource() : engine::Random::Value();
    // With a success rate of 0.8, a draw of 0.75 succeeds, 0.85 is a skip and 0.95 a failure.
    if (draw < successRate) return AdResult(AdStatus::Success, slotId, true);
    if (draw < successRate + 0.1f)
        return AdResult(AdStatus::Skipped, slotId, false, "用户跳过广告");
    return AdResult(AdStatus::Failed, slotId, false, "广告播放失败");
}

engine::Sequence MockAdService::PlayMockAd(std::uint64_t id) {
    co_await engine::WaitSeconds(mockDelay);
    // Looked up by id, as positions shift when other ads finish. If OnDisable has taken the entry,
    // nothing matches and nothing is answered twice.
    for (auto it = pending.begin(); it != pending.end(); ++it) {
        if (it->id != id) continue;
        // Moved out and erased before the callback runs, because the callback may request another
        // ad and change the list.
        Pending done = std::move(*it);
        pending.erase(it);
        const AdResult result = DrawOutcome(done.slotId);
        OnAdFinished.Raise(done.slotId);
        done.callback(result);
        break;
    }
}

void MockAdService::OnDisable() {
    // Answered at the next frame, not from inside the teardown: a world going away drops them.
    std::vector<Pending> cut = std::move(pending);
    pending.clear();
    engine::World& world = GetSceneObject()->GetWorld();
    for (Pending& ad : cut) {
        world.Post([ad = std::move(ad), this, alive = std::weak_ptr<bool>(liveness)]() {
            // The service may be destroyed before the posted call runs, so its event is raised
            // only while the liveness token exists. The callback belongs to the lambda and is
            // called either way.
            if (alive.lock()) OnAdFinished.Raise(ad.slotId);
            ad.callback(AdResult(AdStatus::Cancelled, ad.slotId, false, "广告已取消"));
        });
    }
}

}  // namespace game::ads
