#pragma once

#include <string>

namespace game::ads {

// Grants a configured slot's reward by id, outside the ad flow.
class RewardDispatcher {
public:
    static void Dispatch(const std::string& slotId);
};

}  // namespace game::ads
