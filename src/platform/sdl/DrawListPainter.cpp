#include "platform/sdl/DrawListPainter.h"

#include <optional>

#include "engine/ui/DrawList.h"
#include "platform/sdl/SdlRenderer.h"

namespace platform {
namespace {

using engine::ui::DrawCommand;
using engine::ui::DrawList;
using engine::ui::TextRun;

void PaintImage(const DrawCommand& cmd, SdlRenderer& renderer) {
    if (cmd.radial) {
        // A radial fill shows the whole picture; only linear fills crop it.
        renderer.DrawSector(cmd.sprite, cmd.rect, cmd.color, cmd.radialStartDegrees,
                            cmd.radialSweepDegrees);
    } else {
        renderer.DrawImage(cmd.sprite, cmd.rect, cmd.uv, cmd.color);
    }
}

void PaintRun(const DrawList& list, const TextRun& run, engine::Color color, engine::Vector2 offset,
              SdlRenderer& renderer) {
    renderer.DrawTextRun(list.RunText(run), run.fontSize, FontStyle{run.bold, run.italic}, color,
                         run.x + offset.x, run.y + run.ascent + offset.y);
}

void PaintText(const DrawList& list, const DrawCommand& cmd, SdlRenderer& renderer) {
    const std::uint32_t end = cmd.firstRun + cmd.runCount;
    if (end > list.runs.size()) return;
    if (cmd.outline) {
        const float dx = cmd.outlineDistance.x, dy = cmd.outlineDistance.y;
        const engine::Vector2 offsets[4] = {{dx, dy}, {-dx, dy}, {dx, -dy}, {-dx, -dy}};
        for (const engine::Vector2 offset : offsets)
            for (std::uint32_t i = cmd.firstRun; i < end; ++i)
                PaintRun(list, list.runs[i], cmd.outlineColor, offset, renderer);
    }
    for (std::uint32_t i = cmd.firstRun; i < end; ++i)
        PaintRun(list, list.runs[i], list.runs[i].color, {0, 0}, renderer);
}

}  // namespace

void DrawListPainter::Paint(const DrawList& list, SdlRenderer& renderer) {
    for (const DrawCommand& cmd : list.commands) {
        renderer.SetClip(cmd.clipped ? std::optional<engine::Rect>(cmd.clip) : std::nullopt);
        if (cmd.kind == engine::ui::DrawKind::Image) {
            PaintImage(cmd, renderer);
        } else {
            PaintText(list, cmd, renderer);
        }
    }
    renderer.SetClip(std::nullopt);
}

}  // namespace platform
