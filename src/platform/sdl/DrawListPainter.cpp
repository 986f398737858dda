/*
 * Turns draw commands into renderer calls and works out which pixels those calls can touch. A
 * command sets its clip, then takes the image or the text path by its kind; text looks up its runs
 * in the list by index range. Bounds follows the same branches as painting, and BackdropLayer
 * relies on its boxes to decide what may be drawn out of order, so a change to where something is
 * drawn belongs in both.
 */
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
        // A backdrop is drawn once into its layer: no copy at its size is worth keeping.
        renderer.DrawImage(cmd.sprite, cmd.rect, cmd.uv, cmd.color, !cmd.backdrop);
    }
}

void PaintRun(const DrawList& list, const TextRun& run, engine::Color color, engine::Vector2 offset,
              SdlRenderer& renderer) {
    // The renderer takes the baseline, not the top of the run: y 10 with ascent 8 draws at 18.
    renderer.DrawTextRun(list.RunText(run), run.fontSize, FontStyle{run.bold, run.italic}, color,
                         run.x + offset.x, run.y + run.ascent + offset.y);
}

void PaintText(const DrawList& list, const DrawCommand& cmd, SdlRenderer& renderer) {
    const std::uint32_t end = cmd.firstRun + cmd.runCount;
    // A range that passes the end draws nothing at all, not the part that fits: with 5 runs, first
    // 3 and count 2 is drawn, count 3 is not.
    if (end > list.runs.size()) return;
    if (cmd.outline) {
        const float dx = cmd.outlineDistance.x, dy = cmd.outlineDistance.y;
        // A distance of (1, 2) gives copies at (1, 2), (-1, 2), (1, -2) and (-1, -2), all drawn
        // before the fill so that it lies on top.
        const engine::Vector2 offsets[4] = {{dx, dy}, {-dx, dy}, {dx, -dy}, {-dx, -dy}};
        for (const engine::Vector2 offset : offsets)
            for (std::uint32_t i = cmd.firstRun; i < end; ++i)
                PaintRun(list, list.runs[i], cmd.outlineColor, offset, renderer);
    }
    for (std::uint32_t i = cmd.firstRun; i < end; ++i)
        PaintRun(list, list.runs[i], list.runs[i].color, {0, 0}, renderer);
}

// The runs with their outline copies.
PixelBox TextBounds(const DrawList& list, const DrawCommand& cmd, SdlRenderer& renderer) {
    const std::uint32_t end = cmd.firstRun + cmd.runCount;
    // The same test as in PaintText, so text that is not drawn claims no pixels.
    if (end > list.runs.size()) return {};
    PixelBox box;
    for (std::uint32_t i = cmd.firstRun; i < end; ++i) {
        const TextRun& run = list.runs[i];
        const FontStyle style{run.bold, run.italic};
        const float x = run.x, baseline = run.y + run.ascent;
        box =
            box.Union(renderer.TextRunBounds(list.RunText(run), run.fontSize, style, x, baseline));
        if (!cmd.outline) continue;
        // The same four offsets PaintText draws at.
        for (const float dx : {cmd.outlineDistance.x, -cmd.outlineDistance.x})
            for (const float dy : {cmd.outlineDistance.y, -cmd.outlineDistance.y})
                box = box.Union(renderer.TextRunBounds(list.RunText(run), run.fontSize, style,
                                                       x + dx, baseline + dy));
    }
    return box;
}

}  // namespace

void DrawListPainter::PaintCommand(const DrawList& list, const DrawCommand& cmd,
                                   SdlRenderer& renderer) {
    // Set even without a clip, or the one of the command before would still apply.
    renderer.SetClip(cmd.clipped ? std::optional<engine::Rect>(cmd.clip) : std::nullopt);
    if (cmd.kind == engine::ui::DrawKind::Image) {
        PaintImage(cmd, renderer);
    } else {
        PaintText(list, cmd, renderer);
    }
}

void DrawListPainter::Paint(const DrawList& list, SdlRenderer& renderer) {
    for (const DrawCommand& cmd : list.commands)
        PaintCommand(list, cmd, renderer);
    renderer.SetClip(std::nullopt);
}

void DrawListPainter::Paint(const DrawList& list, SdlRenderer& renderer,
                            const std::vector<std::uint8_t>& skip) {
    // Commands past the end of `skip` are drawn, so an empty `skip` paints the whole list.
    for (std::size_t i = 0; i < list.commands.size(); ++i)
        if (i >= skip.size() || !skip[i]) PaintCommand(list, list.commands[i], renderer);
    renderer.SetClip(std::nullopt);
}

PixelBox DrawListPainter::Bounds(const DrawList& list, const DrawCommand& cmd,
                                 SdlRenderer& renderer) {
    PixelBox box;
    if (cmd.kind == engine::ui::DrawKind::Text) {
        box = TextBounds(list, cmd, renderer);
    } else if (cmd.radial) {
        box = SdlRenderer::SectorBounds(cmd.rect);
    } else {
        box = SdlRenderer::ImageBounds(cmd.rect);
    }
    return cmd.clipped ? box.Intersection(SdlRenderer::ClipBounds(cmd.clip)) : box;
}

}  // namespace platform
