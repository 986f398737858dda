/*
 * Shows a popup and hides it again from a timed sequence, whose handle is kept so that a later
 * Reveal or Hide can stop the pending one.
 */
#include "economy/AutoHidePopup.h"

#include "engine/SceneObject.h"

namespace game {

void AutoHidePopup::Reveal() {
    GetSceneObject()->SetActive(true);
    if (autoHideSeconds <= 0) return;
    StopSequence(hideSequence);
    hideSequence = StartSequence(HideAfterDelay());
}

void AutoHidePopup::Hide() {
    StopSequence(hideSequence);
    hideSequence = {};
    GetSceneObject()->SetActive(false);
}

engine::Sequence AutoHidePopup::HideAfterDelay() {
    co_await engine::WaitSeconds(autoHideSeconds);
    // The sequence is finishing by itself, so its handle is dropped.
    hideSequence = {};
    GetSceneObject()->SetActive(false);
}

}  // namespace game
