#pragma once

#include <functional>
#include <string_view>

#include "ads/AdAvailability.h"
#include "ads/AdResult.h"

namespace game::ads {

// The seam between the game and whatever shows ads: the simulated service here, a real ad
// network as another implementation.
class IAdService {
public:
    using Callback = std::function<void(const AdResult&)>;

    virtual ~IAdService() = default;
    virtual AdAvailability CheckAvailability(std::string_view adSlotId) = 0;
    // Shows the slot's ad; `callback` is called exactly once with the outcome, possibly before
    // this returns.
    virtual void RequestAd(std::string_view adSlotId, Callback callback) = 0;
    virtual void Initialize() = 0;
    virtual void Cleanup() = 0;
};

}  // namespace game::ads
