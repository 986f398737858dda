#pragma once

#include <string>

#include "economy/StoreEnums.h"
#include "engine/Json.h"

namespace engine {
struct Sprite;
}

namespace game {
struct BoardSkinAsset;
struct StoneSkinAsset;
}  // namespace game

namespace game::store {

// One item of the store's catalog. The icon and the skins are named by resource path and looked
// up when needed, so a catalog never holds a picture that was replaced or freed.
struct StoreItemDefinition {
    std::string itemId;
    StoreItemType itemType = StoreItemType::Stone;
    std::string title;
    std::string subtitle;
    int price = 0;
    StoreAcquireType acquireType = StoreAcquireType::Purchase;
    // Not read by the game: the ad slot's own settings decide.
    int adWatchCount = 1;
    int adDurationDays = 1;
    std::string adSlotId;
    StoreDurationType durationType = StoreDurationType::Days;
    int durationDays = 1;
    std::string icon;
    std::string stoneSkin;
    std::string boardSkin;

    const engine::Sprite* Icon() const;
    // Null when the path is empty or names nothing of that type.
    const StoneSkinAsset* StoneSkin() const;
    const BoardSkinAsset* BoardSkin() const;
    bool IsPermanent() const { return durationType == StoreDurationType::Permanent; }
};

FZ_JSON_RECORD(StoreItemDefinition, itemId, itemType, title, subtitle, price, acquireType,
               adWatchCount, adDurationDays, adSlotId, durationType, durationDays, icon, stoneSkin,
               boardSkin)

}  // namespace game::store
