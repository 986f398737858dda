#pragma once

#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

// Clips the object's children, for drawing and for taps, to the object's rectangle, without
// touching the object's own graphic.
class RectMask2D : public UiBehaviour {
protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace engine::ui
