#pragma once

#include "engine/Component.h"
#include "engine/Vector2.h"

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

    // What the last fit was made for; nothing is redone while it stays the same.
    bool fitted = false;
    engine::Rect fittedRoom;
    engine::Vector2 fittedWhole;
};

}  // namespace game::scene
