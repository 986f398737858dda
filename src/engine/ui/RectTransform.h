#pragma once

#include "engine/Component.h"
#include "engine/Vector2.h"

namespace engine::ui {

// Where an object sits on screen, relative to its parent's rectangle. Screen units, y grows
// downwards; anchors and pivot are fractions of the parent's rectangle from its top-left corner.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};  // pivot's offset from the anchor reference point
    Vector2 sizeDelta{100, 100};     // size beyond the anchors' span
    Vector3 localScale{1, 1, 1};
};

}  // namespace engine::ui
