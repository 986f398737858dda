/*
 * Gives each way an ad request can end a fixed number.
 */
#pragma once

#include <cstdint>

namespace game::ads {

enum class AdStatus : std::int32_t { Success = 0, Failed = 1, Skipped = 2, Cancelled = 3 };

const char* ToString(AdStatus status);

}  // namespace game::ads
