#include "ads/AdSkinGrant.h"

#include "economy/StoreCatalog.h"
#include "economy/StoreInventoryPrefs.h"
#include "economy/StoreService.h"

namespace game::ads {

using store::StoreService;

std::string GrantAdSkin(const std::string& skinId, int skinDays) {
    const store::StoreCatalog* catalog =
        StoreService::HasCatalog() ? StoreService::GetCatalog() : nullptr;
    if (!catalog) return "[AdRewardManager] 无法发放皮肤奖励，Catalog 未加载: " + skinId;
    const store::StoreItemDefinition* def = catalog->Get(skinId);
    if (!def) return "[AdRewardManager] Catalog 中未找到皮肤定义: " + skinId;

    int days = skinDays;
    if (days <= 0)
        days = def->durationType == store::StoreDurationType::Days ? std::max(def->durationDays, 0)
                                                                   : 0;
    // The inventory as stored (the service's copy of it); the grant replaces a remaining time.
    store::StoreInventorySave inventory = StoreService::Data();
    store::StoreInventoryRecord* record = nullptr;
    for (auto& entry : inventory.records) {
        if (entry.itemId == def->itemId) record = &entry;
    }
    if (!record) {
        inventory.records.push_back({def->itemId, 0, false});
        record = &inventory.records.back();
    }
    record->expireTicks = StoreService::ExpiryAfterDays(days);
    for (auto& entry : inventory.records) {
        const store::StoreItemDefinition* other = catalog->Get(entry.itemId);
        if (&entry != record && other && other->itemType == def->itemType) entry.isActive = false;
    }
    record->isActive = true;
    store::StoreInventoryPrefs::Save(inventory);
    StoreService::NotifyInventoryChanged();
    StoreService::TriggerSkinReapply();
    return {};
}

}  // namespace game::ads
