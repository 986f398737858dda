#pragma once

#include "engine/ui/RectTransform.h"

namespace engine {
class World;
}

namespace engine::ui::detail {

// What the walk knows about an object: where it is, its opacity and whether taps may stop
// there (from the CanvasGroups above), and the clip of the masks above it.
struct WalkState {
    RectSpace space;
    float alpha = 1;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;
};

class CanvasVisitor {
public:
    virtual ~CanvasVisitor() = default;
    // Called for each active object in drawing order; false skips its children.
    virtual bool Visit(SceneObject& object, const WalkState& state) = 0;
};

// Visits the trees of every enabled root canvas of `world` in drawing order: canvases (and
// nested canvases that override sorting) by sorting order, parents before children, earlier
// siblings first. Not reentrant.
void WalkCanvases(const World& world, CanvasVisitor& visitor);

}  // namespace engine::ui::detail
