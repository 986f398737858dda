/*
 * Turns the graphics of a world's canvases into draw commands in screen pixels. BuildDrawList
 * empties the list, brings layouts up to date and hands a visitor to the canvas walk, which
 * appends commands in the order objects are visited. An image becomes one command, or up to nine
 * when sliced; a text becomes one command over a range of runs, with its characters copied into
 * the shared buffer, plus a caret when visible. Layouts must be settled first, because the
 * rectangles and line widths are read during the walk.
 */
#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/UiMath.h"
#include "engine/ui/UiWalker.h"

namespace engine::ui {
namespace {

using detail::WalkState;

// Angles grow clockwise from the right because y points down, so Top is 270 and Bottom 90. An
// origin outside the enum also starts at the bottom.
float RadialStart(int origin) {
    switch (static_cast<Origin360>(origin)) {
        case Origin360::Right:
            return 0;
        case Origin360::Top:
            return 270;
        case Origin360::Left:
            return 180;
        case Origin360::Bottom:
        default:
            return 90;
    }
}

// Fits the sprite's aspect ratio inside `r`, placed by the pivot.
Rect PreserveAspect(Rect r, const Sprite& sprite, Vector2 pivot) {
    // Either an empty sprite or an empty rectangle would lead to a division by zero below, so the
    // rectangle stays as it is.
    if (sprite.width <= 0 || sprite.height <= 0 || r.width <= 0 || r.height <= 0) return r;
    const float spriteAspect = static_cast<float>(sprite.width) / static_cast<float>(sprite.height);
    // A 200x100 sprite in a 100x100 rectangle has aspect 2 against 1, so it keeps the width and
    // becomes 50 high; a pivot.y of 0.5 then moves it down by 25.
    if (spriteAspect > r.width / r.height) {
        const float h = r.width / spriteAspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        const float w = r.height * spriteAspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

class DrawVisitor : public detail::CanvasVisitor {
public:
    explicit DrawVisitor(DrawList& out) : out_(out) {}

    // Every path returns true: a missing, disabled or mask-hidden graphic only leaves out its own
    // commands.
    bool Visit(SceneObject& o, const WalkState& state) override {
        const UiLinks& links = o.Transform()->Links();
        Graphic* graphic = links.graphic;
        if (!graphic || !graphic->Enabled()) return true;
        if (links.mask && links.mask->Enabled() && !links.mask->showMaskGraphic) return true;
        if (auto* image = dynamic_cast<Image*>(graphic)) {
            EmitImage(o, *image, state);
        } else if (auto* text = dynamic_cast<Text*>(graphic)) {
            EmitText(o, *text, links.outline, state);
        }
        return true;
    }

private:
    DrawCommand Begin(const SceneObject& o, const WalkState& state, Rect rect) const {
        DrawCommand cmd;
        cmd.source = &o;
        cmd.rect = rect;
        cmd.clipped = state.clipped;
        cmd.clip = state.clip;
        return cmd;
    }

    // Empty rectangles count as culled too, which also drops the zero-width patches of a sliced
    // image. The clip is consulted only while clipping is on.
    bool Culled(const Rect& r, const WalkState& state) const {
        return r.width <= 0 || r.height <= 0 || (state.clipped && !detail::Overlaps(r, state.clip));
    }

    void EmitImage(const SceneObject& o, const Image& image, const WalkState& state) {
        Color color = image.EffectiveColor();
        color.a *= state.alpha;
        Rect r = state.space.ScreenRect();
        if (color.a <= 0 || Culled(r, state)) return;
        const Sprite* sprite = image.sprite;
        // EmitSliced divides by the sprite's size, so it needs a sprite with one. Without that, or
        // without a border, a Sliced image is drawn as one stretched rectangle.
        if (image.type == ImageType::Sliced && sprite && sprite->width > 0 && sprite->height > 0 &&
            image.sliceBorder != RectOffset{}) {
            EmitSliced(o, image, state, r, color);
            return;
        }
        if (image.preserveAspect && sprite && image.type != ImageType::Sliced) {
            r = PreserveAspect(r, *sprite, o.Transform()->pivot);
        }
        DrawCommand cmd = Begin(o, state, r);
        cmd.kind = DrawKind::Image;
        cmd.color = color;
        cmd.sprite = sprite;
        cmd.backdrop = image.backdrop;
        if (image.type == ImageType::Filled) {
            const float amount = detail::Clamp01(image.fillAmount);
            // An empty fill leaves before the push at the end, so it adds no command at all.
            if (amount <= 0) return;
            cmd.fillAmount = amount;
            switch (image.fillMethod) {
                case FillMethod::Horizontal:
                    // Rectangle and uv are cropped by the same share, so the picture is uncovered
                    // and not squeezed. With x 100, width 200 and amount 0.25, filling from the
                    // right gives x 250, width 50 and uv from 0.75 to 1.
                    if (image.fillOrigin == static_cast<int>(OriginHorizontal::Right)) {
                        cmd.rect = {r.x + r.width * (1 - amount), r.y, r.width * amount, r.height};
                        cmd.uv = {1 - amount, 0, amount, 1};
                    } else {
                        cmd.rect = {r.x, r.y, r.width * amount, r.height};
                        cmd.uv = {0, 0, amount, 1};
                    }
                    break;
                case FillMethod::Vertical:
                    // With y pointing down, a fill from the top keeps r.y, and one from the bottom
                    // has to move it.
                    if (image.fillOrigin == static_cast<int>(OriginVertical::Top)) {
                        cmd.rect = {r.x, r.y, r.width, r.height * amount};
                        cmd.uv = {0, 0, 1, amount};
                    } else {
                        cmd.rect = {r.x, r.y + r.height * (1 - amount), r.width, r.height * amount};
                        cmd.uv = {0, 1 - amount, 1, amount};
                    }
                    break;
                case FillMethod::Radial360:
                    cmd.radial = true;
                    cmd.radialStartDegrees = RadialStart(image.fillOrigin);
                    // The rectangle and uv stay whole here; only the sweep shrinks. An amount of
                    // 0.25 gives 90 degrees, or -90 when counter-clockwise.
                    cmd.radialSweepDegrees = 360 * amount * (image.fillClockwise ? 1.f : -1.f);
                    break;
            }
        }
        out_.commands.push_back(cmd);
    }

    // Nine patches: fixed corners, edges stretched along one axis, the centre along both.
    void EmitSliced(const SceneObject& o, const Image& image, const WalkState& state, Rect r,
                    Color color) {
        const Sprite& sprite = *image.sprite;
        // A multiplier of zero or less counts as 1, which keeps the divisions below valid.
        const float ppu = image.pixelsPerUnitMultiplier > 0 ? image.pixelsPerUnitMultiplier : 1;
        const RectOffset& b = image.sliceBorder;
        float left = b.left / ppu * state.space.scale.x,
              right = b.right / ppu * state.space.scale.x;
        float top = b.top / ppu * state.space.scale.y,
              bottom = b.bottom / ppu * state.space.scale.y;
        // Borders wider than the rectangle shrink in proportion instead of overlapping. Borders of
        // 30 and 10 in a width of 20 give k = 0.5, so 15 and 5, and the centre column is left
        // empty.
        if (left + right > r.width && left + right > 0) {
            const float k = r.width / (left + right);
            left *= k;
            right *= k;
        }
        if (top + bottom > r.height && top + bottom > 0) {
            const float k = r.height / (top + bottom);
            top *= k;
            bottom *= k;
        }
        const float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
        const float ys[4] = {r.y, r.y + top, r.y + r.height - bottom, r.y + r.height};
        const float sw = static_cast<float>(sprite.width), sh = static_cast<float>(sprite.height);
        // The uv cuts use the sprite's own border, not the scaled one, so a shrunken corner still
        // shows its whole picture. Borders of 20 and 10 on a sprite 100 wide cut at 0.2 and 0.9.
        const float us[4] = {0, b.left / sw, 1 - b.right / sw, 1};
        const float vs[4] = {0, b.top / sh, 1 - b.bottom / sh, 1};
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                if (row == 1 && col == 1 && !image.fillCenter) continue;
                const Rect patch{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
                if (Culled(patch, state)) continue;
                DrawCommand cmd = Begin(o, state, patch);
                cmd.color = color;
                cmd.sprite = &sprite;
                cmd.backdrop = image.backdrop;
                cmd.uv = {us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]};
                out_.commands.push_back(cmd);
            }
        }
    }

    void EmitText(const SceneObject& o, const Text& text, const Outline* outline,
                  const WalkState& state) {
        const Rect r = state.space.ScreenRect();
        // Unlike an image, a text is not rejected for an empty rectangle, since its lines may run
        // past it.
        if (state.clipped && !detail::Overlaps(r, state.clip)) return;
        const Vector2 size = state.space.size;
        const float sx = state.space.scale.x, sy = state.space.scale.y;
        // The layout works in the rectangle's unscaled units; sx and sy turn its results into
        // pixels as the runs are written.
        const TextLayout& layout = text.Layout(size.x);
        const std::string& plain = text.PlainText();
        const auto& lines = layout.Lines();
        const auto& runs = layout.Runs();

        std::size_t visible = lines.size();
        if (text.verticalOverflow == VerticalWrapMode::Truncate) {
            // Truncation keeps the first line even when it is too tall, then adds lines that fit
            // whole. In a height of 50, three lines of 20 leave two, as the third would end at 60.
            // The small tolerance absorbs rounding.
            visible = std::min<std::size_t>(1, lines.size());
            while (visible < lines.size() &&
                   lines[visible].y + lines[visible].height <= size.y + 1e-3f) {
                ++visible;
            }
        }
        const float blockHeight =
            visible > 0 ? lines[visible - 1].y + lines[visible - 1].height : 0;
        // A block of 40 in a height of 100 with fraction 0.5 starts at 30. The offset turns
        // negative when the block is taller than the rectangle, so the overflow is shared out by
        // the alignment.
        const float offsetY = (size.y - blockHeight) * VerticalFraction(text.alignment);

        const Color tint = text.StateTint();
        const float alpha = text.VisibleAlpha() * state.alpha;
        Color base = text.color * tint;
        base.a *= alpha;

        DrawCommand cmd = Begin(o, state, r);
        cmd.kind = DrawKind::Text;
        cmd.color = base;
        // Taken before any run is added; the run count below is the growth since this point.
        cmd.firstRun = static_cast<std::uint32_t>(out_.runs.size());
        cmd.lineCount = static_cast<std::uint32_t>(visible);
        cmd.fontSize = text.fontSize * sy;
        cmd.alignment = text.alignment;
        for (std::size_t l = 0; l < visible; ++l) {
            const LaidLine& line = lines[l];
            for (std::uint32_t i = line.firstRun; i < line.firstRun + line.runCount; ++i) {
                const LaidRun& run = runs[i];
                TextRun out;
                // Stored as an offset and not a pointer, because the buffer may move as later text
                // is appended.
                out.textOffset = static_cast<std::uint32_t>(out_.chars.size());
                out.textLength = run.end - run.begin;
                out_.chars.append(plain, run.begin, run.end - run.begin);
                out.x = r.x + run.x * sx;
                // Runs of different sizes share one baseline: with a line ascent of 30, a run of
                // ascent 20 starts 10 units below the line's top.
                out.y = r.y + (offsetY + line.y + line.ascent - run.ascent) * sy;
                out.width = run.width * sx;
                out.fontSize = run.fontSize * sy;
                out.ascent = run.ascent * sy;
                // The base colour already holds the tint and the alpha, so only a run with its own
                // colour needs them applied.
                Color c = run.hasColor ? run.color * tint : base;
                if (run.hasColor) c.a *= alpha;
                out.color = c;
                out.bold = run.bold;
                out.italic = run.italic;
                out_.runs.push_back(out);
            }
        }
        cmd.runCount = static_cast<std::uint32_t>(out_.runs.size()) - cmd.firstRun;
        if (outline && outline->Enabled()) {
            cmd.outline = true;
            cmd.outlineColor = outline->effectColor;
            // base.a already contains state.alpha, so the group's alpha is applied once in either
            // case.
            cmd.outlineColor.a *= outline->useGraphicAlpha ? base.a : state.alpha;
            cmd.outlineDistance = {outline->effectDistance.x * sx, outline->effectDistance.y * sy};
        }
        // A text without runs adds no command, but its caret can still follow below.
        if (cmd.runCount > 0) out_.commands.push_back(cmd);

        if (text.CaretVisible() && base.a > 0) {
            const TextMeasurer& m = TextMeasurer::Current();
            Rect caret;
            caret.width = std::max(2.f, 3 * sx);
            // With no line to stand after, the caret goes where the alignment would put an empty
            // line.
            if (visible == 0) {
                const float lineHeight = m.LineHeight(text.fontSize) * text.lineSpacing;
                caret.x = r.x + size.x * HorizontalFraction(text.alignment) * sx;
                caret.y = r.y + (size.y - lineHeight) * VerticalFraction(text.alignment) * sy;
                caret.height = lineHeight * sy;
            } else {
                const LaidLine& line = lines[visible - 1];
                caret.x = r.x + (line.x + line.width) * sx;
                caret.y = r.y + (offsetY + line.y) * sy;
                caret.height = line.height * sy;
            }
            // The kind stays at its default, Image, and there is no sprite, so the caret is a
            // plain rectangle drawn over the text.
            DrawCommand c = Begin(o, state, caret);
            c.color = base;
            out_.commands.push_back(c);
        }
    }

    DrawList& out_;
};

}  // namespace

void BuildDrawList(World& world, DrawList& out) {
    // Clearing keeps the vectors' capacity, so passing the same list every frame saves allocations
    // that the overload returning a list has to repeat.
    out.Clear();
    LayoutRebuilder::RunAll(world);
    DrawVisitor visitor(out);
    detail::WalkCanvases(world, visitor);
}

DrawList BuildDrawList(World& world) {
    DrawList list;
    BuildDrawList(world, list);
    return list;
}

}  // namespace engine::ui
