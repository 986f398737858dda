#pragma once

namespace engine::ui {
struct DrawList;
}

namespace platform {

class SdlRenderer;

// Draws the widgets' frame (a draw list) with the renderer, command by command, in order.
class DrawListPainter {
public:
    static void Paint(const engine::ui::DrawList& list, SdlRenderer& renderer);
};

}  // namespace platform
