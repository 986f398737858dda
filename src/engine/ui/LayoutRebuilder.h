#pragma once

namespace engine {
class World;
}

namespace engine::ui {

class Canvas;
class RectTransform;

// The layout pass: refreshes the controls' driven rectangles and graphics, asks layout groups
// and graphics for their sizes bottom-up, and lets layout groups and content size fitters set
// rectangles top-down; horizontally first, then vertically (so wrapped text knows its width).
// Root canvases run it after every frame's updates; the draw list and the event system run it
// again before they look at rectangles.
class LayoutRebuilder {
public:
    static void Run(Canvas& rootCanvas);
    static void RunAll(const World& world);
    // Lays out the tree that holds `rect` now (its root canvas's tree).
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    // Layout runs every frame anyway; kept for callers that mark a rebuild.
    static void MarkLayoutForRebuild(RectTransform*) {}
};

}  // namespace engine::ui
