#pragma once

namespace game::ads {

// Maintenance: forgets every ad slot's watches (the older keys too).
class AdDebugTools {
public:
    // Returns the number of slot keys deleted.
    static int ResetAdDataRuntime();
};

}  // namespace game::ads
