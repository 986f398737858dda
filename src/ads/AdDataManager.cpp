/*
 * Passes slot questions and updates on to the slot manager, looking it up anew on each call.
 * Without a slot manager, updates are dropped and queries answer as for an unwatched slot: no
 * cooldown and a count of 0.
 */
#include "ads/AdDataManager.h"

#include "ads/AdInstance.h"
#include "ads/AdSlotManager.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace game::ads {

AdDataManager* AdDataManager::instance = nullptr;

void AdDataManager::Awake() {
    // An object that fails to claim the instance stops here and stays uninitialized.
    if (!ClaimAdInstance(instance, this, true)) return;
    AdSlotManager::EnsureExists();
    initialized = true;
}

void AdDataManager::OnDestroy() {
    // The check keeps a duplicate's destruction from clearing the pointer to the real instance.
    if (instance == this) instance = nullptr;
}

void AdDataManager::RecordAdWatched(std::string_view adSlotId) {
    if (AdSlotManager* slots = AdSlotManager::Instance()) slots->MarkWatched(adSlotId);
}

void AdDataManager::SetLastWatched(std::string_view adSlotId, const engine::DateTime& time) {
    if (AdSlotManager* slots = AdSlotManager::Instance()) slots->SetLastWatched(adSlotId, time);
}

// The cooldown length comes from the caller, not from the slot's configuration, so two callers can
// get different answers for the same slot.
bool AdDataManager::IsInCooldown(std::string_view adSlotId, double cooldownSeconds) {
    AdSlotManager* slots = AdSlotManager::Instance();
    const AdSlotState* state = slots ? slots->GetSlotState(adSlotId) : nullptr;
    return state && state->IsInCooldown(cooldownSeconds);
}

double AdDataManager::GetRemainingCooldown(std::string_view adSlotId, double cooldownSeconds) {
    AdSlotManager* slots = AdSlotManager::Instance();
    const AdSlotState* state = slots ? slots->GetSlotState(adSlotId) : nullptr;
    return state ? state->GetRemainingCooldown(cooldownSeconds) : 0;
}

bool AdDataManager::IsDailyLimitExceeded(std::string_view adSlotId, int dailyLimit) {
    // A negative limit means unlimited. A limit of 0 is exceeded at once, since 0 >= 0, and a
    // limit of 3 from the third watch on.
    return dailyLimit >= 0 && GetDailyCount(adSlotId) >= dailyLimit;
}

int AdDataManager::GetDailyCount(std::string_view adSlotId) {
    AdSlotManager* slots = AdSlotManager::Instance();
    const AdSlotState* state = slots ? slots->GetSlotState(adSlotId) : nullptr;
    return state ? state->TodayWatchCount : 0;
}

void AdDataManager::EnsureSlotInitialized(std::string_view adSlotId) {
    // The returned state is ignored; the call matters for its effect in the slot manager.
    if (AdSlotManager* slots = AdSlotManager::Instance()) slots->GetSlotState(adSlotId);
}

std::string AdDataManager::DebugDumpData() const {
    if (AdSlotManager::Instance()) return "{\"AdDataManager\":\"Deprecated - use AdSlotManager\"}";
    return "{}";
}

}  // namespace game::ads
