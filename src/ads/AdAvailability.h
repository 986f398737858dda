#pragma once

#include <cstdint>

namespace game::ads {

enum class AdAvailability : std::int32_t {
    Available = 0,
    Cooldown = 1,
    LimitExceeded = 2,
    NotFound = 3,
    Disabled = 4,
};

// The enumeration's name ("Cooldown"), as failure messages show it.
const char* ToString(AdAvailability availability);

}  // namespace game::ads
