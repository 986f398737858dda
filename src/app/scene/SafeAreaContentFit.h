#pragma once

#include "engine/Component.h"

namespace engine::ui {
class RectTransform;
}

namespace game::scene {

// Scales a screen's reference-sized content down to fit inside the safe-area rectangle beside
// it (a sibling kept on the safe area), centred in it, as CanvasAspectFit fits the reference
// area to the window. Without a safe area of its own that rectangle is the whole canvas, and
// the content stays centred at scale 1.
class SafeAreaContentFit : public engine::Component {
public:
    engine::ui::RectTransform* area = nullptr;

protected:
    void OnEnable() override { Fit(); }
    void Update() override { Fit(); }

private:
    void Fit();
};

}  // namespace game::scene
