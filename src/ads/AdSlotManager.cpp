/*
 * Decides whether a slot may be watched by comparing its configuration with a state cached in a
 * map and backed by the preferences store. A question first brings the state up to date for the
 * current UTC day, then tests the limits and the cooldown. A completed watch takes the same daily
 * step before it raises the count and saves. Code that changes a cached state must call
 * SaveSlotState afterwards, or the change is lost with the cache.
 */
#include "ads/AdSlotManager.h"

#include <limits>

#include "ads/AdConfig.h"
#include "ads/AdInstance.h"
#include "ads/CooldownText.h"
#include "engine/Calendar.h"
#include "engine/CheckedPrefs.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace game::ads {

using engine::DateTime;
using engine::Prefs;

AdSlotManager* AdSlotManager::instance = nullptr;

namespace {

// The latest instant the calendar can name (9999-12-31T23:59:59.9999999).
constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

// The UTC day of an instant, as a day number.
std::int64_t UtcDay(std::int64_t ticks) { return ticks / DateTime::TicksPerDay; }

}  // namespace

// Returns null when no world is current, so callers must check the result.
AdSlotManager* AdSlotManager::EnsureExists() {
    if (instance) return instance;
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    engine::SceneObject* object = world->CreateObject(OBJECT_NAME);
    object->DontDestroyOnLoad();
    return object->AddComponent<AdSlotManager>();
}

void AdSlotManager::Awake() {
    // An instance that fails to claim the slot stops here and loads no configuration.
    if (!ClaimAdInstance(instance, this, true)) return;
    adConfig = engine::Resources::Load<AdConfig>(AdConfig::RESOURCE_NAME);
    if (!adConfig)
        engine::Log::Warning(
            "[AdSlotManager] AdConfig 未找到，请检查资源。若未配置广告将无法使用。");
}

void AdSlotManager::OnDestroy() {
    // Only the registered instance clears the pointer; a duplicate being destroyed leaves the real
    // one in place.
    if (instance == this) instance = nullptr;
}

const AdSlotConfig* AdSlotManager::GetSlotConfig(std::string_view slotId) const {
    return adConfig ? adConfig->GetSlotConfig(slotId) : nullptr;
}

std::optional<AdSlotState> AdSlotManager::ReadStoredState(const std::string& slotId) const {
    auto state = engine::CheckedPrefs::GetRecord<AdSlotState>(
        "[AdSlotManager]", PREFS_PREFIX + slotId, [](const AdSlotState& read) -> std::string {
            // The check returns an empty string for a usable record and a reason otherwise. The
            // bounds keep the ticks within what a DateTime can represent.
            if (read.LastWatchedTicks < 0 || read.LastWatchedTicks > kMaxTicks)
                return "last watch outside the calendar";
            if (read.TodayWatchCount < 0) return "negative watch count";
            return {};
        });
    // The id asked for replaces the one in the record, so state and key agree whatever the stored
    // text says.
    if (state) state->SlotId = slotId;
    return state;
}

AdSlotState* AdSlotManager::GetSlotState(std::string_view slotId) {
    if (slotId.empty()) return nullptr;
    if (const auto it = states.find(slotId); it != states.end()) return &it->second;
    const std::string id(slotId);
    // A slot with no usable record starts as never watched with a count of 0. This is cached but
    // not written until something changes it. The returned pointer stays valid as other slots are
    // added, because map nodes do not move, but ForgetCachedStates invalidates it.
    AdSlotState state = ReadStoredState(id).value_or(AdSlotState{id, 0, 0});
    return &states.emplace(id, std::move(state)).first->second;
}

void AdSlotManager::ResetDailyIfNeeded(std::string_view slotId) {
    AdSlotState* state = GetSlotState(slotId);
    if (!state) return;
    const std::int64_t now = engine::Calendar::UtcNow().Ticks();
    bool changed = false;
    // A watch dated after now (the clock was set back) counts as made now: one cooldown at most,
    // and the count is freed at the next UTC midnight.
    if (state->LastWatchedTicks > now) {
        state->LastWatchedTicks = now;
        changed = true;
    }
    // Calendar days are compared, not elapsed hours: a watch at 23:50 UTC is on an earlier day at
    // 00:10, so the count restarts after 20 minutes. The watch time is kept, so the cooldown still
    // runs across midnight.
    const bool newDay = !state->WasEverWatched() || UtcDay(state->LastWatchedTicks) < UtcDay(now);
    // Only a count that changes is written: the controls ask every frame.
    if (newDay && state->TodayWatchCount != 0) {
        state->TodayWatchCount = 0;
        changed = true;
    }
    if (changed) SaveSlotState(slotId);
}

bool AdSlotManager::CanWatch(std::string_view slotId) {
    ResetDailyIfNeeded(slotId);
    const AdSlotConfig* config = GetSlotConfig(slotId);
    if (!config || !config->IsEnabled) return false;
    const AdSlotState* state = GetSlotState(slotId);
    if (!state) return false;
    // The reset above must come first, or yesterday's count would be tested here. A limit of 0
    // refuses even the first watch, since 0 >= 0.
    if (config->DailyLimit >= 0 && state->TodayWatchCount >= config->DailyLimit) return false;
    if (config->TotalLimit >= 0 && state->TodayWatchCount >= config->TotalLimit) return false;
    return !state->IsInCooldown(config->Cooldown());
}

// Tests in the same order as CanWatch, so the text names the first condition that refuses; nullopt
// means the slot may be watched.
std::optional<std::string> AdSlotManager::GetCannotWatchReason(std::string_view slotId) {
    const AdSlotConfig* config = GetSlotConfig(slotId);
    if (!config) return "广告位未配置";
    ResetDailyIfNeeded(slotId);
    const AdSlotState* state = GetSlotState(slotId);
    if (!state) return "广告位未配置";
    if (!config->IsEnabled) return "该广告位暂不可用";
    if (state->IsDailyLimitReached(config->DailyLimit)) return "今日次数已用完";
    if (config->TotalLimit >= 0 && state->TodayWatchCount >= config->TotalLimit)
        return "观看总次数已用完";
    if (state->IsInCooldown(config->Cooldown()))
        return "冷却中：" + FormatCooldown(state->GetRemainingCooldown(config->Cooldown()));
    return std::nullopt;
}

void AdSlotManager::MarkWatched(std::string_view slotId) {
    if (!GetSlotConfig(slotId)) return;
    // A watch begun before UTC midnight and finished after it counts on the new day.
    ResetDailyIfNeeded(slotId);
    AdSlotState* state = GetSlotState(slotId);
    if (!state) return;
    state->SetLastWatched(engine::Calendar::UtcNow());
    // The count stops at the largest int, because overflowing a signed value is undefined.
    if (state->TodayWatchCount < std::numeric_limits<int>::max()) ++state->TodayWatchCount;
    SaveSlotState(slotId);
}

// Moves the watch time without touching the count or requiring a configuration. A time in the
// future is pulled back to now by the next ResetDailyIfNeeded.
void AdSlotManager::SetLastWatched(std::string_view slotId, const DateTime& time) {
    AdSlotState* state = GetSlotState(slotId);
    if (!state) return;
    state->SetLastWatched(time);
    SaveSlotState(slotId);
}

// Writes only a state that is already cached. If the save is refused, the cached state stays in
// use for this session.
void AdSlotManager::SaveSlotState(std::string_view slotId) {
    const auto it = states.find(slotId);
    if (it == states.end()) return;
    Prefs::SetString(PREFS_PREFIX + it->first, engine::ToJson(it->second));
    if (!Prefs::Save())
        engine::Log::Warning("[AdSlotManager] 保存状态失败 " + it->first +
                             ": the store refused the save");
}

}  // namespace game::ads
