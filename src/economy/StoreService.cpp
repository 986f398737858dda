/*
 * Keeps one cached inventory for the process and answers from it what the player owns and has in
 * use. Data() fills the cache on first access and drops expired records. Buying, using and
 * clearing an item change the cache under the lock, save it, and raise their events after the lock
 * is released, so listeners read the finished state. The registered catalog tells an item's kind
 * and supplies its skin; for an id it cannot resolve, the kind comes from the id's prefix. Apart
 * from this, Tick raises OnSecondTick at most once a second.
 */
#include "economy/StoreService.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <optional>

#include "economy/BoardSkinAsset.h"
#include "economy/CoinReasons.h"
#include "economy/CoinService.h"
#include "economy/PopupMessage.h"
#include "economy/StoneSkinAsset.h"
#include "economy/StoreCatalog.h"
#include "economy/StoreInventoryPrefs.h"
#include "economy/StoreItemDefinition.h"
#include "economy/StoreTickDriver.h"
#include "engine/Calendar.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace game::store {

namespace {

using engine::StoreLogger;

// An empty `data` means the inventory is not loaded yet, which differs from a loaded inventory
// with no records. The lock is recursive because methods that hold it call Data() and
// CleanupExpired(), which take it again on the same thread.
struct ServiceState {
    std::optional<StoreInventorySave> data;
    const StoreCatalog* catalog = nullptr;
    std::recursive_mutex lock;
    double nextTick = 0;
};

// Built on the first call, so it is ready even for code that runs during static initialization.
ServiceState& State() {
    static ServiceState state;
    return state;
}

using Guard = std::lock_guard<std::recursive_mutex>;

// The clock's last instant, 9999-12-31 23:59:59.9999999.
constexpr std::int64_t kLastClockTick = 3'155'378'975'999'999'999;

// Lowers only `text`, so the prefix must be given in lower case: "Stone_Red" matches "stone_", but
// nothing would match "Stone_".
bool StartsWithIgnoringCase(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// Expiry of a purchase made now: permanent, or now plus the item's days (at least one). An
// expiry beyond the clock's range is stored as permanent rather than wrapping into the past.
std::int64_t ExpiryAfterDays(std::int64_t days, const engine::DateTime& nowUtc) {
    std::int64_t span = 0, expiry = 0;
    // The order matters: the sum is formed only when the product fitted, and the clock's limit is
    // checked only when the sum fitted.
    if (__builtin_mul_overflow(days, engine::DateTime::TicksPerDay, &span) ||
        __builtin_add_overflow(nowUtc.Ticks(), span, &expiry) || expiry > kLastClockTick) {
        return StoreInventoryRecord::PERMANENT_TICKS;
    }
    return expiry;
}

// A timed item with a duration of 0 or less still lasts one day; one of 30 days expires 30 days
// from now.
std::int64_t ExpiryOf(const StoreItemDefinition& def, const engine::DateTime& nowUtc) {
    if (def.IsPermanent()) return StoreInventoryRecord::PERMANENT_TICKS;
    return ExpiryAfterDays(std::max(def.durationDays, 1), nowUtc);
}

// Compares expiries with "never" (0 or less, or the permanent mark) as the latest.
std::int64_t LatestForm(std::int64_t expireTicks) {
    return expireTicks <= 0 ? StoreInventoryRecord::PERMANENT_TICKS : expireTicks;
}

// A null popup makes the operation silent, so callers without a screen can pass nullptr.
void Show(PopupMessage* popup, const std::string& message) {
    if (popup) popup->Show(message);
}

}  // namespace

StoreInventorySave& StoreService::Data() {
    ServiceState& state = State();
    if (!state.data) {
        Guard guard(state.lock);
        // The cache must be filled before the cleanup runs: CleanupExpired() calls Data() when it
        // finds the cache empty, and the two would call each other without end.
        state.data = StoreInventoryPrefs::Load();
        CleanupExpired();
    }
    return *state.data;
}

// Drops the copy in memory without saving it and without raising an event. References and record
// pointers obtained earlier are dead afterwards.
void StoreService::ForgetCachedInventory() { State().data.reset(); }

void StoreService::RegisterCatalog(const StoreCatalog* catalog) { State().catalog = catalog; }

void StoreService::UnregisterCatalog(const StoreCatalog* catalog) {
    // When a second catalog was registered before the first one's owner went away, the late call
    // for the first leaves the second in place.
    if (State().catalog == catalog) State().catalog = nullptr;
}

bool StoreService::HasCatalog() { return State().catalog != nullptr; }

// Logs an error when there is no catalog and still returns null, so callers must check. Methods
// here that can do without a catalog read the state directly and stay quiet.
const StoreCatalog* StoreService::GetCatalog() {
    if (!State().catalog) {
        StoreLogger::Error(
            "[StoreService.GetCatalog] Catalog 未注册！请确保场景中有 SkinManager 并且已正确配置 "
            "catalog");
    }
    return State().catalog;
}

// The pointer leads into the records vector: adding or erasing a record, or reloading the
// inventory, invalidates it. The record may have expired since the last cleanup, so callers check
// that themselves.
StoreInventoryRecord* StoreService::GetRecord(const std::string& itemId) {
    for (StoreInventoryRecord& record : Data().records) {
        if (record.itemId == itemId) return &record;
    }
    return nullptr;
}

StoreItemState StoreService::GetState(const StoreItemDefinition* def) {
    const StoreInventoryRecord* record = def ? GetRecord(def->itemId) : nullptr;
    if (!record) return StoreItemState::Locked;
    // Expiry is tested before the in-use flag, because a record that ran out since the last
    // cleanup can still carry the flag.
    if (record->IsExpired(engine::Calendar::UtcNow())) return StoreItemState::Expired;
    return record->isActive ? StoreItemState::Active : StoreItemState::Owned;
}

bool StoreService::IsOwned(const StoreItemDefinition* def) {
    const StoreInventoryRecord* record = def ? GetRecord(def->itemId) : nullptr;
    return record && !record->IsExpired(engine::Calendar::UtcNow());
}

bool StoreService::IsActive(const StoreItemDefinition* def) {
    const StoreInventoryRecord* record = def ? GetRecord(def->itemId) : nullptr;
    return record && record->isActive && !record->IsExpired(engine::Calendar::UtcNow());
}

std::int64_t StoreService::GetRemaining(const StoreItemDefinition* def) {
    const StoreInventoryRecord* record = def ? GetRecord(def->itemId) : nullptr;
    return record ? record->GetRemaining(engine::Calendar::UtcNow()) : 0;
}

bool StoreService::IsOfType(const std::string& itemId, StoreItemType type) {
    if (itemId.empty()) return false;
    // The catalog's word beats the prefix: an id "stone_x" listed as a board item is a board item.
    // The prefix decides only when no catalog is registered or it does not list the id, so
    // "Board_Wood" then counts as a board item.
    if (const StoreCatalog* catalog = State().catalog) {
        if (const StoreItemDefinition* def = catalog->Get(itemId)) return def->itemType == type;
    }
    return StartsWithIgnoringCase(itemId, type == StoreItemType::Stone ? "stone_" : "board_");
}

bool StoreService::IsStoneItem(const std::string& itemId) {
    return IsOfType(itemId, StoreItemType::Stone);
}

bool StoreService::IsBoardItem(const std::string& itemId) {
    return IsOfType(itemId, StoreItemType::Board);
}

bool StoreService::HasActive(StoreItemType type) { return !GetActiveIdOf(type).empty(); }

std::string StoreService::GetReason(const StoreItemDefinition* def) {
    if (!def) return "StorePurchase";
    switch (def->itemType) {
        case StoreItemType::Stone:
            return CoinReasons::SkinNormal;
        case StoreItemType::Board:
            return CoinReasons::SkinRare;
    }
    return "StorePurchase";
}

// Returns true when the player owns the item at the end, including when it was owned already; that
// case is caught before the payment, so no coins are spent twice. A price of 0 or less skips the
// coin service. On failed payment the inventory is untouched.
bool StoreService::Purchase(const StoreItemDefinition* def, PopupMessage* popup) {
    if (!def || def->itemId.empty()) {
        Show(popup, "配置缺失");
        return false;
    }
    if (IsOwned(def)) {
        Show(popup, "已拥有");
        return true;
    }
    if (def->price > 0 && !CoinService::TrySpend(def->price, GetReason(def), popup, "金币不足"))
        return false;

    // Counted from now, so renewing an expired item does not build on its old expiry.
    const std::int64_t expiry = ExpiryOf(*def, engine::Calendar::UtcNow());
    bool activated = false;
    {
        Guard guard(State().lock);
        // The first skin bought of a kind goes into use at once. Asked before the record is
        // renewed: an expired record of this item that was in use is no other item in use.
        activated = !HasActive(def->itemType);
        StoreInventoryRecord* record = GetRecord(def->itemId);
        if (!record) {
            // push_back may move all records, so the pointer is taken from the vector after the
            // insertion. The 0 put in here is replaced below, before the save.
            Data().records.push_back({def->itemId, 0, false});
            record = &Data().records.back();
        }
        record->expireTicks = expiry;
        record->isActive = activated;
        StoreInventoryPrefs::Save(Data());
    }
    // The inventory event comes first, then the one for the skin, and that one only if this
    // purchase put the item into use.
    OnInventoryChanged.Raise();
    if (activated) RaiseActiveChanged(def->itemType, def->itemId);
    Show(popup, "购买成功");
    return true;
}

// Puts the item into use and takes every other one of its kind out of use in a single pass, so at
// most one per kind remains. With a stone skin and board skin A in use, using board skin B clears
// A and leaves the stone skin alone.
bool StoreService::Use(const StoreItemDefinition* def, PopupMessage* popup) {
    if (!def || !IsOwned(def)) {
        Show(popup, "未拥有或已过期");
        StoreLogger::Warning("[StoreService.Use] 物品未拥有或已过期: " +
                             (def ? def->itemId : std::string()));
        return false;
    }
    const bool stone = def->itemType == StoreItemType::Stone;
    {
        Guard guard(State().lock);
        for (StoreInventoryRecord& record : Data().records) {
            if (record.itemId == def->itemId) {
                record.isActive = true;
            } else if (record.isActive &&
                       (stone ? IsStoneItem(record.itemId) : IsBoardItem(record.itemId))) {
                record.isActive = false;
            }
        }
        StoreInventoryPrefs::Save(Data());
    }
    OnInventoryChanged.Raise();
    RaiseActiveChanged(def->itemType, def->itemId);
    Show(popup, "已设置为使用中");
    return true;
}

// Only unexpired items in use count. If there is none, nothing is saved, raised or shown.
void StoreService::ClearActive(StoreItemType type, PopupMessage* popup) {
    bool changed = false;
    {
        Guard guard(State().lock);
        const engine::DateTime now = engine::Calendar::UtcNow();
        for (StoreInventoryRecord& record : Data().records) {
            if (record.isActive && !record.IsExpired(now) && IsOfType(record.itemId, type)) {
                record.isActive = false;
                changed = true;
            }
        }
        if (changed) StoreInventoryPrefs::Save(Data());
    }
    if (!changed) return;
    OnInventoryChanged.Raise();
    // The empty id tells listeners to go back to the default look.
    RaiseActiveChanged(type, std::string());
    Show(popup, "已切回默认皮肤");
}

void StoreService::CleanupExpired() {
    ServiceState& state = State();
    Guard guard(state.lock);
    // Data() loads and comes back here; this runs on the loaded inventory only.
    if (!state.data) {
        Data();
        return;
    }
    const engine::DateTime now = engine::Calendar::UtcNow();
    bool wasActive = false;
    auto& records = state.data->records;
    // Kept records move to the front in their order and the rest is erased below. With A valid, B
    // expired and in use, C valid, the result is A, C, and both `wasActive` and `removed` are
    // true.
    const auto firstExpired =
        std::remove_if(records.begin(), records.end(), [&](StoreInventoryRecord& record) {
            if (!record.IsExpired(now)) return false;
            wasActive = wasActive || record.isActive;
            record.isActive = false;
            return true;
        });
    const bool removed = firstExpired != records.end();
    records.erase(firstExpired, records.end());
    // Losing an idle expired record is saved but not announced; only an expired item that was in
    // use raises the event.
    if (wasActive) OnInventoryChanged.Raise();
    // Saving only what changed keeps an unread stored text, and avoids a write per start.
    if (removed) StoreInventoryPrefs::Save(*state.data);
}

// Skips expired records even if they still carry the flag, and returns an empty string when
// nothing of the kind is in use.
std::string StoreService::GetActiveIdOf(StoreItemType type) {
    const engine::DateTime now = engine::Calendar::UtcNow();
    for (const StoreInventoryRecord& record : Data().records) {
        if (record.isActive && !record.IsExpired(now) && IsOfType(record.itemId, type))
            return record.itemId;
    }
    return std::string();
}

std::string StoreService::GetActiveStoneSkinId() { return GetActiveIdOf(StoreItemType::Stone); }

std::string StoreService::GetActiveBoardSkinId() { return GetActiveIdOf(StoreItemType::Board); }

// Null without a log entry means no catalog or nothing in use, both ordinary cases. An id the
// catalog does not know, or a definition without a stone skin, is logged as an error.
const StoneSkinAsset* StoreService::GetActiveStoneSkin() {
    const std::string id = GetActiveStoneSkinId();
    const StoreCatalog* catalog = State().catalog;
    if (!catalog || id.empty()) return nullptr;
    const StoreItemDefinition* def = catalog->Get(id);
    if (!def) {
        StoreLogger::Error("[StoreService.GetActiveStoneSkin] catalog 中找不到物品定义: " + id);
        return nullptr;
    }
    const StoneSkinAsset* skin = def->StoneSkin();
    if (!skin) StoreLogger::Error("[StoreService.GetActiveStoneSkin] 物品没有棋子皮肤: " + id);
    return skin;
}

const BoardSkinAsset* StoreService::GetActiveBoardSkin() {
    const std::string id = GetActiveBoardSkinId();
    const StoreCatalog* catalog = State().catalog;
    if (!catalog || id.empty()) return nullptr;
    const StoreItemDefinition* def = catalog->Get(id);
    if (!def) {
        StoreLogger::Error("[StoreService.GetActiveBoardSkin] catalog 中找不到物品定义: " + id);
        return nullptr;
    }
    const BoardSkinAsset* skin = def->BoardSkin();
    if (!skin) StoreLogger::Error("[StoreService.GetActiveBoardSkin] 物品没有棋盘皮肤: " + id);
    return skin;
}

void StoreService::RaiseActiveChanged(StoreItemType type, const std::string& itemId) {
    if (type == StoreItemType::Stone) {
        OnActiveStoneChanged.Raise(itemId);
    } else {
        OnActiveBoardChanged.Raise(itemId);
    }
}

// Repeats the event for each kind that has an item in use; a kind on its default look gets none.
void StoreService::TriggerSkinReapply() {
    const std::string stone = GetActiveStoneSkinId();
    if (!stone.empty()) OnActiveStoneChanged.Raise(stone);
    const std::string board = GetActiveBoardSkinId();
    if (!board.empty()) OnActiveBoardChanged.Raise(board);
}

void StoreService::NotifyInventoryChanged() {
    {
        Guard guard(State().lock);
        // Replaces the cache as a whole, so a change made only in memory is lost; writers must
        // save first.
        State().data = StoreInventoryPrefs::Load();
        CleanupExpired();
    }
    OnInventoryChanged.Raise();
    TriggerSkinReapply();
}

void StoreService::InitTick() { State().nextTick = engine::Time::realtimeSinceStartup + 1; }

void StoreService::AppendTick(engine::World& world) {
    // The object survives scene loads, so one call per world is enough. The driver added to it
    // sets the first tick time when it wakes.
    engine::SceneObject* object = world.CreateObject("StoreServiceTick");
    object->DontDestroyOnLoad();
    object->AddComponent<StoreTickDriver>();
}

void StoreService::Tick() {
    ServiceState& state = State();
    const double now = engine::Time::realtimeSinceStartup;
    if (now < state.nextTick) return;
    // The next tick is set from now, not from the missed time: due at 10.0 and called at 10.3, it
    // raises once and is next due at 11.3. A long stall also gives a single raise, so listeners
    // must not count raises as seconds.
    state.nextTick = now + 1;
    OnSecondTick.Raise();
}

double StoreService::NextTickTime() { return State().nextTick; }

void StoreService::GrantFromAd(const StoreItemDefinition& def, int days) {
    const engine::DateTime now = engine::Calendar::UtcNow();
    const std::int64_t granted =
        days > 0 ? ExpiryAfterDays(days, now) : StoreInventoryRecord::PERMANENT_TICKS;
    {
        Guard guard(State().lock);
        StoreInventoryRecord* record = GetRecord(def.itemId);
        if (!record) {
            Data().records.push_back({def.itemId, 0, false});
            record = &Data().records.back();
            // A fresh record takes the grant as it is. It must not go through the comparison
            // below, where its initial 0 would count as permanent and win over any number of days.
            record->expireTicks = granted;
        } else if (record->IsExpired(now) || granted > LatestForm(record->expireTicks)) {
            // A time already owned is never cut short: the later expiry wins.
            record->expireTicks = granted;
        }
        const StoreCatalog* catalog = State().catalog;
        for (StoreInventoryRecord& other : Data().records) {
            if (&other == record || !other.isActive || !catalog) continue;
            const StoreItemDefinition* otherDef = catalog->Get(other.itemId);
            if (otherDef && otherDef->itemType == def.itemType) other.isActive = false;
        }
        record->isActive = true;
        // Must come before NotifyInventoryChanged(), which reads the inventory back from the store
        // and would otherwise discard the grant. `record` is not to be used after that reload.
        StoreInventoryPrefs::Save(Data());
    }
    NotifyInventoryChanged();
    TriggerSkinReapply();
}

}  // namespace game::store
