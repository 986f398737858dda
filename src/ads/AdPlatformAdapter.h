#pragma once

#include <string_view>

#include "ads/IAdService.h"

namespace game::ads {

// The shape of an adapter for a concrete ad network. Nothing implements it: a real provider is
// better written as one more IAdService.
class AdPlatformAdapter {
public:
    virtual ~AdPlatformAdapter() = default;
    virtual void InitializePlatform() = 0;
    virtual void LoadAd(std::string_view adSlotId) = 0;
    virtual void ShowAd(std::string_view adSlotId, IAdService::Callback callback) = 0;
    virtual void CleanupPlatform() = 0;
};

}  // namespace game::ads
