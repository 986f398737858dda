#include "ads/AdSkinGrant.h"

namespace game::ads {

std::string GrantAdSkin(const std::string& skinId, int) {
    // The store's catalog is not part of the game yet.
    return "[AdRewardManager] 无法发放皮肤奖励，Catalog 未加载: " + skinId;
}

}  // namespace game::ads
