#pragma once

#include <cstdint>

namespace game::ads {

// Kind of ad a slot shows; carried in the configuration, nothing depends on it.
enum class AdType : std::int32_t { RewardedVideo = 0, Interstitial = 1 };

}  // namespace game::ads
