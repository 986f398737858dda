#pragma once

#include "engine/Component.h"

namespace game {

// A popup that hides itself `autoHideSeconds` after it was last shown (never when the delay is
// 0 or less). Showing it again restarts the delay.
class AutoHidePopup : public engine::Component {
public:
    float autoHideSeconds = 1.5f;

    // Stops the delay and hides the popup at once.
    void Hide();

protected:
    // Makes the popup visible and restarts the delay.
    void Reveal();

private:
    engine::Sequence HideAfterDelay();

    engine::SequenceHandle hideSequence;
};

}  // namespace game
