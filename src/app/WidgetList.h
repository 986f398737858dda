#pragma once

#include <iosfwd>

namespace app {

// `fangzhen --list-widgets`: the names a script can tap or wait for, from the game's real scene
// built headless: one line per screen or overlay (the canvas's children) and per control in it,
// "NAME  KIND  SCREEN". Board cells are left out: scripts reach them with tap-cell ROW COL.
class WidgetList {
public:
    static int Print(std::ostream& out);
};

}  // namespace app
