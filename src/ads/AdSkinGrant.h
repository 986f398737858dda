#pragma once

#include <string>

namespace game::ads {

// Gives the store item `skinId` for `skinDays` days (0 or less: the item's own duration) and
// puts it into use. Empty on success, else the warning that says why it was not given.
std::string GrantAdSkin(const std::string& skinId, int skinDays);

}  // namespace game::ads
