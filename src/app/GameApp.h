#pragma once

#include <chrono>
#include <iosfwd>

#include "app/AppOptions.h"

namespace app {

// The game in a window: the preference store, the platform (window, font, sound), the generated
// art and sound, the scene, and the frame loop (with a script, when one was given).
class GameApp {
public:
    // Returns the exit status: 0; 1 when the window, the font or the data folder cannot be used,
    // or a script step failed; 2 for a malformed script.
    static int Run(const AppOptions& options, std::chrono::steady_clock::time_point startTime,
                   std::ostream& out, std::ostream& err);
};

}  // namespace app
