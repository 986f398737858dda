#pragma once

#include <cstdint>
#include <vector>

#include "platform/sdl/PixelBox.h"

namespace engine::ui {
struct DrawList;
struct DrawCommand;
}  // namespace engine::ui

namespace platform {

class SdlRenderer;

// Draws the widgets' frame (a draw list) with the renderer, command by command, in order.
class DrawListPainter {
public:
    static void Paint(const engine::ui::DrawList& list, SdlRenderer& renderer);
    // The same, leaving out command i wherever skip[i] is set (drawn already).
    static void Paint(const engine::ui::DrawList& list, SdlRenderer& renderer,
                      const std::vector<std::uint8_t>& skip);
    // One command, under its own clip.
    static void PaintCommand(const engine::ui::DrawList& list, const engine::ui::DrawCommand& cmd,
                             SdlRenderer& renderer);
    // The pixels the command can touch, its clip applied.
    static PixelBox Bounds(const engine::ui::DrawList& list, const engine::ui::DrawCommand& cmd,
                           SdlRenderer& renderer);
};

}  // namespace platform
