/*
 * Fits a widget to the usable part of the screen by turning a pixel rectangle into anchors.
 * Refresh reads the safe area, compares it with the remembered values, validates it, adjusts the
 * lower inset, validates the result and applies it. Awake has to find the transform first, since
 * Refresh does nothing without it. After that OnEnable forces one fit, and either Update or the
 * periodic sequence repeats the check, depending on updateMode.
 */
#include "ui/SafeAreaController.h"

#include <algorithm>
#include <cmath>

#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

using engine::Rect;
using engine::Screen;

namespace {

// Comparisons with NaN are false, so tests that look for a bad value, such as `r.width <
// MIN_SAFE_AREA_SIZE`, would let it through.
bool AllNumbers(const Rect& r) {
    return !std::isnan(r.x) && !std::isnan(r.y) && !std::isnan(r.width) && !std::isnan(r.height);
}

engine::Vector2 ScreenSize() {
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

}  // namespace

void SafeAreaController::Awake() {
    rectTransform = GetSceneObject()->Transform();
    if (!rectTransform) {
        SetEnabled(false);
        return;
    }
    parentCanvas = rectTransform->GetRootCanvas();
    // Gives the rectangle a defined size even if the first Refresh finds nothing it can apply.
    if (fallbackToFullScreen) ResetToFullScreen();
}

void SafeAreaController::OnEnable() {
    Refresh(true);
    if (updateMode == UpdateMode::Periodic) {
        // Stopping a sequence that may still run keeps it to one periodic check at a time.
        StopSequence(periodicCheck);
        periodicCheck = StartSequence(PeriodicCheck());
    }
}

void SafeAreaController::OnDisable() { StopSequence(periodicCheck); }

void SafeAreaController::Update() {
    if (updateMode == UpdateMode::EveryFrame) Refresh(false);
}

engine::Sequence SafeAreaController::PeriodicCheck() {
    while (true) {
        // A period of 0 or less (or not a number) must not spin: one check a frame at most.
        if (checkInterval > 0) {
            co_await engine::WaitSeconds(checkInterval);
        } else {
            co_await engine::NextFrame();
        }
        Refresh(false);
    }
}

Rect SafeAreaController::GetSafeArea() const {
    const Rect r = Screen::SafeArea();
    const engine::Vector2 screen = ScreenSize();
    const bool unusable = !AllNumbers(r) || r.width < MIN_SAFE_AREA_SIZE ||
                          r.height < MIN_SAFE_AREA_SIZE || r.x < 0 || r.y < 0 ||
                          r.x + r.width > screen.x || r.y + r.height > screen.y;
    // The whole screen stands in for an unusable area whatever fallbackToFullScreen says. The
    // first validity check in Refresh therefore fails only when the screen itself is below the
    // minimum, such as 0 by 0.
    if (unusable) return {0, 0, screen.x, screen.y};
    return r;
}

// Unlike GetSafeArea this also demands a minimum screen size, which keeps ApplySafeArea from
// dividing by zero.
bool SafeAreaController::IsValidSafeArea(const Rect& r) const {
    const engine::Vector2 screen = ScreenSize();
    return screen.x >= MIN_SCREEN_SIZE && screen.y >= MIN_SCREEN_SIZE && AllNumbers(r) &&
           r.width >= MIN_SAFE_AREA_SIZE && r.height >= MIN_SAFE_AREA_SIZE && r.x >= 0 &&
           r.y >= 0 && r.x + r.width <= screen.x && r.y + r.height <= screen.y;
}

// Works on r.y, the rectangle's lower edge in these y-up coordinates.
Rect SafeAreaController::AdjustTopInset(const Rect& r) const {
    // Only the lower edge moves; the upper edge stays. With y 100, height 2000, scale 0.5, cap 200
    // and reduction 20, m is 50 - 20 = 30 and the new height 2100 - 30 = 2070.
    if (!applyTopSafeArea) return r;
    float m = std::clamp(r.y * topInsetScale, 0.f, std::max(0.f, maxTopInsetPixels)) -
              topInsetReductionPixels;
    // Written as a negation so that a NaN from the settings becomes 0 as well.
    if (!(m > 0)) m = 0;
    // Leaves at least one pixel of height below the upper edge.
    m = std::min(m, r.y + r.height - 1);
    return {r.x, m, r.width, (r.y + r.height) - m};
}

void SafeAreaController::Refresh(bool forceUpdate) {
    if (!rectTransform) return;
    const Rect r = GetSafeArea();
    const engine::Vector2 screen = ScreenSize();
    const engine::ScreenOrientation orientation = Screen::Orientation();
    if (!forceUpdate && r == lastSafeArea && screen.x == lastScreenSize.x &&
        screen.y == lastScreenSize.y && orientation == lastOrientation) {
        return;
    }
    if (IsValidSafeArea(r)) {
        const Rect a = AdjustTopInset(r);
        if (IsValidSafeArea(a)) {
            // Remembered only once both checks have passed; a fallback to the full screen leaves
            // these values as they were.
            lastSafeArea = a;
            lastScreenSize = screen;
            lastOrientation = orientation;
            ApplySafeArea(a);
            if (showDebugInfo) LogDebugInfo(a);
        } else if (fallbackToFullScreen) {
            ResetToFullScreen();
        }
    } else if (fallbackToFullScreen) {
        ResetToFullScreen();
    }
}

void SafeAreaController::ApplySafeArea(const Rect& a) {
    const engine::Vector2 screen = ScreenSize();
    // On a 1000 by 2000 screen the area (0, 100, 1000, 1700) gives y fractions 0.05 and 0.9.
    // Flipped for the widgets, they become anchorMin.y 0.1 and anchorMax.y 0.95.
    const engine::Vector2 min{a.x / screen.x, a.y / screen.y};
    const engine::Vector2 max{(a.x + a.width) / screen.x, (a.y + a.height) / screen.y};
    const bool usable = !std::isnan(min.x) && !std::isnan(min.y) && !std::isnan(max.x) &&
                        !std::isnan(max.y) && min.x >= 0 && min.y >= 0 && max.x <= 1 &&
                        max.y <= 1 && min.x < max.x && min.y < max.y;
    if (!usable) return;
    // The widgets' anchors run from the top-left corner, y downwards.
    rectTransform->anchorMin = {min.x, 1 - max.y};
    rectTransform->anchorMax = {max.x, 1 - min.y};
    // With no offset and no extra size, the anchors alone decide the rectangle.
    rectTransform->anchoredPosition = {0, 0};
    rectTransform->sizeDelta = {0, 0};
}

void SafeAreaController::ResetToFullScreen() {
    if (rectTransform) rectTransform->Stretch();
}

// The anchors logged are the y-up fractions, before the flip that ApplySafeArea makes.
void SafeAreaController::LogDebugInfo(const Rect& a) const {
    const engine::Vector2 screen = ScreenSize();
    engine::Log::Debug(engine::Format(
        "[SafeAreaController] screen {0}x{1}, orientation {2}, safe area ({3}, {4}, {5}, {6}), "
        "anchors ({7:F3}, {8:F3}) - ({9:F3}, {10:F3})",
        screen.x, screen.y, static_cast<int>(Screen::Orientation()), a.x, a.y, a.width, a.height,
        a.x / screen.x, a.y / screen.y, (a.x + a.width) / screen.x, (a.y + a.height) / screen.y));
}

}  // namespace game
