#pragma once

#include <string>

namespace game::ads {

// "MM:SS" of a remaining wait: whole minutes in total (a 90-minute wait reads "90:00"), then
// the seconds, each at least two digits. Negative waits read "00:00".
std::string FormatCooldown(double remainingSeconds);

}  // namespace game::ads
