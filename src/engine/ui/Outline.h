#pragma once

#include "engine/Color.h"
#include "engine/Vector2.h"
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

// Draws the text of the same object four more times behind it, offset by +-effectDistance,
// in effectColor: an outline.
class Outline : public UiBehaviour {
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{1, 1};
    // Multiply effectColor's alpha by the text's own alpha.
    bool useGraphicAlpha = true;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace engine::ui
