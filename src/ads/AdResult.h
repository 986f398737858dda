#pragma once

#include <string>

#include "ads/AdStatus.h"
#include "engine/Calendar.h"
#include "engine/DateTime.h"

namespace game::ads {

// The outcome of one ad request, passed by copy.
struct AdResult {
    AdStatus Status = AdStatus::Failed;
    std::string AdSlotId;
    bool Completed = false;
    std::string ErrorMessage;
    engine::DateTime Timestamp;  // local time of creation

    AdResult() = default;
    AdResult(AdStatus status, std::string adSlotId, bool completed, std::string errorMessage = "")
        : Status(status),
          AdSlotId(std::move(adSlotId)),
          Completed(completed),
          ErrorMessage(std::move(errorMessage)),
          Timestamp(engine::Calendar::Now()) {}

    // Only an ad watched to its end earns its reward.
    bool EarnsReward() const { return Status == AdStatus::Success && Completed; }
};

}  // namespace game::ads
