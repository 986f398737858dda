#pragma once

#include "engine/Component.h"

namespace game::scene {

// Keeps the whole reference area of the canvas on screen: a window taller than the reference
// matches its width, a wider one its height, so the content is never cut and the extra room
// goes to the backgrounds around it.
class CanvasAspectFit : public engine::Component {
protected:
    void Awake() override { Fit(); }
    void Update() override { Fit(); }

private:
    void Fit();
};

}  // namespace game::scene
