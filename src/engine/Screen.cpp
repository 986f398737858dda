/*
 * Holds one process-wide set of display values that the setters write and the getters read.
 * Orientation and safe area fall back to values derived from the current size until they are set.
 */
#include "engine/Screen.h"

namespace engine {
namespace {

struct ScreenState {
    int width = 1080;
    int height = 1920;
    float dpi = 160;
    ScreenOrientation orientation = ScreenOrientation::Unknown;  // Unknown: derive from size
    bool hasSafeArea = false;
    Rect safeArea;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

}  // namespace

int Screen::Width() { return State().width; }
int Screen::Height() { return State().height; }
float Screen::Dpi() { return State().dpi; }

ScreenOrientation Screen::Orientation() {
    const ScreenState& s = State();
    // Setting Unknown therefore returns to deriving the orientation from the size.
    if (s.orientation != ScreenOrientation::Unknown) return s.orientation;
    return s.height >= s.width ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

Rect Screen::SafeArea() {
    const ScreenState& s = State();
    if (s.hasSafeArea) return s.safeArea;
    return {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
}

// A safe area or orientation set earlier is kept and not adjusted to the new size.
void Screen::SetSize(int width, int height) {
    State().width = width;
    State().height = height;
}

void Screen::SetDpi(float dpi) { State().dpi = dpi; }

void Screen::SetOrientation(ScreenOrientation orientation) { State().orientation = orientation; }

void Screen::SetSafeArea(Rect bottomUpArea) {
    State().hasSafeArea = true;
    State().safeArea = bottomUpArea;
}

void Screen::ClearSafeArea() { State().hasSafeArea = false; }

void Screen::Reset() { State() = ScreenState{}; }

Rect Screen::ToTopDown(Rect bottomUp) {
    // The new y is the gap above the rectangle. On a 1920 high screen, y 100 and height 1700 give
    // 1920 - 100 - 1700 = 120.
    return {bottomUp.x, static_cast<float>(State().height) - bottomUp.y - bottomUp.height,
            bottomUp.width, bottomUp.height};
}

}  // namespace engine
