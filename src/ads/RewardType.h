#pragma once

#include <cstdint>

namespace game::ads {

// What a completed watch of a slot grants (not the match's reward kinds).
enum class RewardType : std::int32_t { None = 0, Coin = 1, Skin = 2 };

}  // namespace game::ads
