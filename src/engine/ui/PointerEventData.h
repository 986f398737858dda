#pragma once

#include "engine/Vector2.h"

namespace engine {
class SceneObject;
}

namespace engine::ui {

// What a handler learns about a pointer event. Positions are screen pixels.
struct PointerEventData {
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta;                     // since the previous event of this press
    Vector2 scrollDelta;               // wheel notches: y > 0 up, x > 0 right
    SceneObject* hitObject = nullptr;  // the raycast target under the pointer, if any
    bool dragging = false;
    // A handler may switch this off in OnInitializePotentialDrag to drag at once.
    bool useDragThreshold = true;
};

}  // namespace engine::ui
