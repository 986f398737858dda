#pragma once

#include "engine/Component.h"
#include "engine/Screen.h"
#include "engine/Sequence.h"
#include "engine/Vector2.h"

namespace engine::ui {
class Canvas;
class RectTransform;
}  // namespace engine::ui

namespace game {

// Keeps its object's rectangle on the screen's safe area (the part a notch or rounded corners
// leave fully visible), checking it periodically or every frame. The lower inset can be scaled,
// capped and reduced; an unusable safe area falls back to the full screen. Rectangles are in
// pixels from the screen's lower-left corner, y growing upwards.
class SafeAreaController : public engine::Component {
public:
    enum class UpdateMode { EveryFrame = 0, Periodic = 1 };

    static constexpr float MIN_SCREEN_SIZE = 1;
    static constexpr float MIN_SAFE_AREA_SIZE = 1;

    UpdateMode updateMode = UpdateMode::Periodic;
    float checkInterval = 0.5f;  // seconds; 0 or less checks once a frame
    bool fallbackToFullScreen = true;
    bool applyTopSafeArea = true;
    float topInsetScale = 1;
    float maxTopInsetPixels = 200;
    float topInsetReductionPixels = 0;
    bool showDebugInfo = false;

    // Re-fits the rectangle when the safe area, the screen size or the orientation changed since
    // the last fit, or always when forced.
    void Refresh(bool forceUpdate);
    void ForceRefresh() { Refresh(true); }
    // The safe area last applied (after the inset adjustment); all zero before the first.
    engine::Rect GetCurrentSafeArea() const { return lastSafeArea; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Rect GetSafeArea() const;
    bool IsValidSafeArea(const engine::Rect& r) const;
    engine::Rect AdjustTopInset(const engine::Rect& r) const;
    void ApplySafeArea(const engine::Rect& a);
    void ResetToFullScreen();
    void LogDebugInfo(const engine::Rect& a) const;
    engine::Sequence PeriodicCheck();

    engine::ui::RectTransform* rectTransform = nullptr;
    engine::ui::Canvas* parentCanvas = nullptr;
    engine::Rect lastSafeArea{0, 0, 0, 0};
    engine::Vector2 lastScreenSize{0, 0};
    // Matches no real orientation until the first fit.
    engine::ScreenOrientation lastOrientation = static_cast<engine::ScreenOrientation>(-1);
    engine::SequenceHandle periodicCheck;
};

}  // namespace game
