#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/Sprite.h"
#include "engine/Vector2.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextAnchor.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace engine::ui {

enum class DrawKind { Image, Text };

// One run of text in one style, placed on screen: draw it from x, at fontSize pixels, with its
// baseline at y + ascent (y is the top of the run's line box, ascent as the measurer said).
struct TextRun {
    std::uint32_t textOffset = 0;  // into DrawList::chars
    std::uint32_t textLength = 0;
    float x = 0;
    float y = 0;
    float width = 0;
    float fontSize = 0;
    float ascent = 0;
    Color color;
    bool bold = false;
    bool italic = false;
};

// Everything is in screen pixels, y down. Draw the commands in order, each clipped to `clip`
// when `clipped`.
struct DrawCommand {
    DrawKind kind = DrawKind::Image;
    const SceneObject* source = nullptr;
    Rect rect;  // Image: the area to cover (after preserveAspect and a linear fill's crop)
    bool clipped = false;
    Rect clip;
    Color color;  // Image: the tint; Text: the text's own colour (runs carry their own)

    // Image. No sprite: a plain rectangle of `color`. `uv` is the part of the sprite to show,
    // in 0..1 from the sprite's top-left corner.
    const Sprite* sprite = nullptr;
    Rect uv{0, 0, 1, 1};
    // Radial360 fill: draw the sector of the ellipse inscribed in `rect` that starts at
    // radialStartDegrees and sweeps radialSweepDegrees (0 degrees points right, angles grow
    // clockwise on screen; a negative sweep runs counter-clockwise), each point textured from
    // its place in `rect` within `uv`. Not radial otherwise.
    bool radial = false;
    float radialStartDegrees = 0;
    float radialSweepDegrees = 360;
    float fillAmount = 1;
    // Image: from an Image marked as backdrop.
    bool backdrop = false;

    // Text: runs [firstRun, firstRun + runCount) of DrawList::runs.
    std::uint32_t firstRun = 0;
    std::uint32_t runCount = 0;
    std::uint32_t lineCount = 0;
    float fontSize = 0;  // the text's base size in pixels
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Draw every run four more times first, offset by (+-dx, +-dy), in outlineColor.
    bool outline = false;
    Color outlineColor;
    Vector2 outlineDistance;
};

// The frame's drawing, rebuilt every frame into the same buffers.
struct DrawList {
    std::vector<DrawCommand> commands;
    std::vector<TextRun> runs;
    std::string chars;

    std::string_view RunText(const TextRun& run) const {
        return std::string_view(chars).substr(run.textOffset, run.textLength);
    }
    void Clear() {
        commands.clear();
        runs.clear();
        chars.clear();
    }
};

// Lays out and walks every enabled root canvas of `world` in drawing order into `out`.
void BuildDrawList(World& world, DrawList& out);
DrawList BuildDrawList(World& world);

}  // namespace engine::ui
