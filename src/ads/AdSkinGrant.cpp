/*
 * Looks the skin up in the catalog and hands its definition to the store service with a number of
 * days. A missing catalog or an unknown id ends the grant before the store is touched.
 */
#include "ads/AdSkinGrant.h"

#include <algorithm>

#include "economy/SkinManager.h"
#include "economy/StoreCatalog.h"
#include "economy/StoreItemDefinition.h"
#include "economy/StoreService.h"

namespace game::ads {

std::string GrantAdSkin(const std::string& skinId, int skinDays) {
    const SkinManager* skins = SkinManager::Instance();
    const store::StoreCatalog* catalog = skins ? skins->GetCatalog() : nullptr;
    if (!catalog) return "[AdRewardManager] 无法发放皮肤奖励，Catalog 未加载: " + skinId;
    const store::StoreItemDefinition* def = catalog->Get(skinId);
    if (!def) return "[AdRewardManager] Catalog 中未找到皮肤定义: " + skinId;
    // A configured skinDays of 7 wins over an item's own 30 days, while 0 takes the 30. Other
    // duration types pass 0.
    int days = 0;
    if (skinDays > 0) {
        days = skinDays;
    } else if (def->durationType == store::StoreDurationType::Days) {
        days = std::max(def->durationDays, 0);
    }
    store::StoreService::GrantFromAd(*def, days);
    return {};
}

}  // namespace game::ads
