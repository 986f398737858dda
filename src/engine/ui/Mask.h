#pragma once

#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

// Clips the object's children, for drawing and for taps, to the object's rectangle. The
// object's own graphic is drawn only with showMaskGraphic (it still catches taps).
class Mask : public UiBehaviour {
public:
    bool showMaskGraphic = true;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace engine::ui
