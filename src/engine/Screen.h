#pragma once

#include "engine/Vector2.h"

namespace engine {

enum class ScreenOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
};

// The display, as the platform reports it (tests set it directly). Sizes are in pixels.
// The safe area follows the phone platforms' convention: origin at the screen's lower-left
// corner, y growing upwards; ToTopDown converts it to the widgets' y-down space.
class Screen {
public:
    static int Width();
    static int Height();
    static float Dpi();
    // As set by the platform; otherwise portrait when the screen is at least as tall as wide.
    static ScreenOrientation Orientation();
    // As set by the platform (verbatim, even when unusable); otherwise the whole screen.
    static Rect SafeArea();

    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    static void SetOrientation(ScreenOrientation orientation);
    static void SetSafeArea(Rect bottomUpArea);
    static void ClearSafeArea();
    // 1080 x 1920 portrait at 160 dpi, no safe area of its own.
    static void Reset();

    // A lower-left-origin rectangle as a top-left-origin one, on the current screen.
    static Rect ToTopDown(Rect bottomUp);
};

}  // namespace engine
