/*
 * Floors a wait to whole seconds and splits it: 125.9 becomes 125 and reads "02:05".
 */
#include "ads/CooldownText.h"

#include <cmath>
#include <cstdint>

#include "engine/Format.h"

namespace game::ads {

std::string FormatCooldown(double remainingSeconds) {
    // NaN and infinity become 0, since casting them to an integer is undefined.
    const auto whole = static_cast<std::int64_t>(
        std::isfinite(remainingSeconds) && remainingSeconds > 0 ? std::floor(remainingSeconds) : 0);
    return engine::Format("{0:D2}:{1:D2}", whole / 60, whole % 60);
}

}  // namespace game::ads
