/*
 * Paints the board pictures and cell tiles pixel by pixel from distances, noise and a colour table
 * per style. Paint first prepares the shared inputs, which are the palette, the seeded noise, two
 * smooth channels and the grid geometry, and then fills bands of rows in parallel. Each pixel is
 * sorted by its distance from the board's edge into shadow, frame, inlay or playing field, and
 * Field supplies the style's material under the grid lines. Sizes are fractions of the picture, so
 * the design scales with it.
 */
#include "art/SkinBoardPainter.h"

#include <cmath>
#include <vector>

#include "art/Canvas.h"
#include "art/ColorMath.h"
#include "art/Noise.h"
#include "art/Parallel.h"
#include "art/Sdf.h"
#include "art/SmoothField.h"

namespace game::art {
namespace {

using engine::Color;
using engine::Vector2;
using namespace sdf;

struct BoardLook {
    Color fieldLight, fieldDark;
    Color line;
    Color frameLight, frameDark;
    Color inlay;
    float lineWidth;  // fraction of the picture, inner lines
};

BoardLook LookOf(BoardStyle style) {
    switch (style) {
        case BoardStyle::Slate:
            return {Hex(0x5E6B76), Hex(0x3E4952), Hex(0xD5DEE6), Hex(0x39424A),
                    Hex(0x1F252B), Hex(0x9FB0BE), 0.0030f};
        case BoardStyle::Bamboo:
            return {Hex(0xE4D394), Hex(0xC9B46E), Hex(0x4C5A22), Hex(0x6F8F3E),
                    Hex(0x3E5A22), Hex(0xE9DFA8), 0.0034f};
        case BoardStyle::Lacquer:
            return {Hex(0x2A1614), Hex(0x120908), Hex(0xE2BE66), Hex(0xA32C1E),
                    Hex(0x5E140C), Hex(0xF0D27E), 0.0030f};
        case BoardStyle::Marble:
            return {Hex(0xF1EFEA), Hex(0x9C9EA3), Hex(0x4A4B52), Hex(0x2F4D41),
                    Hex(0x15271F), Hex(0xC8A45A), 0.0026f};
    }
    return {};
}

std::uint8_t ToByte(float v) {
    // Adding a half rounds to nearest: 0.5 becomes 128, and 1 becomes 255.
    return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

float Fraction(float v) { return v - std::floor(v); }

// The field's own colour at (u, v) of the unit square; ch: the smooth channels there.
Color Field(BoardStyle style, const BoardLook& look, const Noise& noise, float u, float v,
            const float* ch, int px, int py) {
    // Centred on zero, so the grain lightens as often as it darkens.
    const float speck = noise.Hash(px, py) - 0.5f;
    switch (style) {
        case BoardStyle::Slate: {
            Color c = Mix(look.fieldLight, look.fieldDark, ch[0]);
            // The sine gives about 11 level ripples from top to bottom (70 / 2 pi), and the second
            // channel bends them so they don't look ruled.
            c = Scale(c, 1 + 0.03f * std::sin(v * 70 + ch[1] * 9) + 0.07f * speck);
            return c;
        }
        case BoardStyle::Bamboo: {
            // Upright slats with seams, fibres along them and a node now and then.
            const float slats = 13;
            const int k = static_cast<int>(u * slats);
            const float f = Fraction(u * slats);
            // The seam is 1 at a slat's edge and fades to 0 at 5% of its width.
            const float seam = 1 - SmoothStep(0.f, 0.05f, std::min(f, 1 - f));
            Color c = Mix(look.fieldLight, look.fieldDark, 0.35f * noise.Hash(k, 7) + 0.4f * ch[0]);
            // The noise runs far faster across than along, which stretches it into upright fibres.
            // Adding k * 3.1 gives neighbouring slats different fibres.
            const float fibre = noise.Value(u * 900, v * 6 + k * 3.1f);
            c = Scale(c, 0.94f + 0.1f * fibre + 0.03f * speck);
            // Nodes repeat every 1/2.2, or about 0.45, of the height, and the hash shifts them per
            // slat so they don't line up across the board.
            const float node = std::fabs(Fraction(v * 2.2f + noise.Hash(k, 3)) - 0.5f);
            const float band = 1 - SmoothStep(0.004f, 0.012f, node);
            c = Mix(c, Scale(look.fieldDark, 0.8f), 0.5f * band);
            return Scale(c, 1 - 0.45f * seam);
        }
        case BoardStyle::Lacquer: {
            Color c = Mix(look.fieldLight, look.fieldDark, 0.5f + 0.5f * ch[0]);
            // A diagonal sheen, strongest where u + v is 0.7, so it lies towards the upper left.
            const float gloss = std::exp(-std::pow((u + v - 0.7f) / 0.25f, 2.f));
            return Add(c, 0.05f * gloss + 0.01f * speck);
        }
        case BoardStyle::Marble: {
            Color c = Mix(look.fieldLight, Hex(0xE2DDD3), ch[1]);
            // The first channel is the vein strength, so even a full vein keeps a quarter of the
            // stone's colour.
            c = Mix(c, look.fieldDark, 0.75f * ch[0]);
            return Scale(c, 1 + 0.02f * speck);
        }
    }
    return look.fieldLight;
}

}  // namespace

std::string SkinBoardPainter::Name(BoardStyle style, int dimension) {
    return std::string(IdOf(style)) + "_" + std::to_string(dimension) + "x" +
           std::to_string(dimension);
}

std::string SkinBoardPainter::TileName(BoardStyle style) {
    // Drops the first six characters of the id; substr throws if an id is shorter than that.
    return "cell_" + std::string(IdOf(style).substr(6));
}

SkinBoardPainter::CellStyle SkinBoardPainter::CellStyleOf(BoardStyle style) {
    switch (style) {
        case BoardStyle::Slate:
            return {false, false, Hex(0xDCE8F2), 0.32f};
        case BoardStyle::Bamboo:
            return {false, true, Hex(0xFFF6D8), 0.10f};
        case BoardStyle::Lacquer:
            return {true, false, Hex(0xF3D27A), 0.55f};
        case BoardStyle::Marble:
            return {true, false, Hex(0xFFFFFF), 0.45f};
    }
    return {};
}

void SkinBoardPainter::Paint(BoardStyle style, int dimension, engine::Sprite& into) {
    const int size = into.width;
    const float s = static_cast<float>(size);
    const BoardLook look = LookOf(style);
    // The seed depends on the style alone, so the 6x6 and 8x8 boards of a style share the same
    // material pattern.
    const Noise noise(0xB0A7Du + static_cast<std::uint32_t>(style) * 7919u);
    const SmoothField field(96, 2, [&](float u, float v, float* out) {
        if (style == BoardStyle::Marble) {
            const float w = noise.Fbm(u * 2.5f + 3, v * 2.5f + 1, 3);
            // Shifting the coordinates by w makes the veins wander. The fold peaks at 1 where the
            // noise is 0.5, which draws thin lines along that contour; noise below 0.275 or above
            // 0.725 folds to under 0.55 and leaves no vein.
            const float fold =
                1 - std::fabs(2 * noise.Fbm(u * 3 + w * 2.2f, v * 2 + w * 1.8f, 4) - 1);
            out[0] = std::pow(SmoothStep(0.55f, 1.f, fold), 2.5f);
            out[1] = noise.Fbm(u * 5 + 9, v * 5 + 2, 2);
        } else {
            out[0] = noise.Fbm(u * 4 + 1, v * 4 + 2, 4);
            out[1] = noise.Fbm(u * 2 + 8, v * 7 + 5, 2);
        }
    });

    const BoardGeometry geometry = BoardGeometry::For(dimension);
    const float origin = geometry.marginFraction * s;
    const float cell = geometry.cellFraction * s;
    const float end = origin + cell * dimension;
    // The floor keeps thin lines visible on small pictures: at 0.0030 it takes over below 200
    // pixels.
    const float innerHalf = std::max(look.lineWidth * s, 0.6f);
    const float outerHalf = innerHalf * 1.6f;
    const float pad = 0.012f * s;
    const float half = s / 2 - pad;
    const float cornerRadius = 0.028f * s;
    const float frameWidth = 0.046f * s;
    const float inlayWidth = 0.006f * s;
    const Vector2 center = {s / 2, s / 2};

    // Coverage by the lines that cross the coord axis; across is the position along them. Points
    // past the ends of the grid return 0, so lines don't run on towards the frame. The nearest
    // line index is clamped, so a point just outside is measured to the thicker border line.
    auto lineCover = [&](float coord, float across) {
        if (across < origin - outerHalf - 1 || across > end + outerHalf + 1) return 0.f;
        const float k =
            std::clamp(std::round((coord - origin) / cell), 0.f, static_cast<float>(dimension));
        const float halfWidth = (k == 0 || k == dimension) ? outerHalf : innerHalf;
        return Coverage(std::fabs(coord - (origin + k * cell)) - halfWidth);
    };

    // Sized before the threads start, because the bands write into this buffer at once and it must
    // not reallocate.
    into.pixels.assign(static_cast<std::size_t>(size) * size * 4, 0);
    ParallelRanges(
        size,
        [&](int y0, int y1) {
            // Each band has its own row buffer, as sharing one would let threads overwrite each
            // other's samples.
            std::vector<float> row;
            for (int y = y0; y < y1; ++y) {
                const float py = y + 0.5f, v = py / s;
                field.RowAt(v, row);
                for (int x = 0; x < size; ++x) {
                    const float px = x + 0.5f, u = px / s;
                    const float ex = half - std::fabs(px - center.x);
                    const float ey = half - std::fabs(py - center.y);
                    // Away from the corner squares the distance to the nearest side equals the
                    // rounded box's distance, so the square root is needed only in the corners.
                    const float body = (ex > cornerRadius || ey > cornerRadius)
                                           ? -std::min(ex, ey)
                                           : RoundBox({px, py}, center, {half, half}, cornerRadius);
                    std::uint8_t* out = &into.pixels[(static_cast<std::size_t>(y) * size + x) * 4];
                    const float coverage = Coverage(body);
                    if (coverage <= 0) {
                        // Outside the board only a dark, fading shadow is written, and the
                        // material work is skipped.
                        const float shadow =
                            0.35f * (1 - SmoothStep(-0.004f * s, 0.014f * s, body));
                        out[0] = 12, out[1] = 8, out[2] = 5, out[3] = ToByte(shadow);
                        continue;
                    }
                    float ch[2];
                    field.SampleRow(row, u, ch);
                    const float edge = -body;
                    Color c;
                    if (edge < frameWidth) {
                        const float t = edge / frameWidth;
                        // The nearer side decides which frame piece a pixel belongs to, so the
                        // pieces meet in mitred corners. Left and top get a positive facing,
                        // towards the light.
                        const bool vertical = ex < ey;
                        const float facing = vertical ? (px < center.x ? 0.6f : -0.6f)
                                                      : (py < center.y ? 0.8f : -0.8f);
                        c = Mix(look.frameLight, look.frameDark, 0.5f * ch[0] + 0.25f);
                        // The outer edge is lit and the inner edge shaded in reverse, which makes
                        // the frame look raised. On the left side the factor goes from 1.24
                        // outside to 0.82 at the inlay.
                        c = Scale(c, 1 + 0.4f * facing * (1 - SmoothStep(0.f, 0.5f, t)) -
                                         0.3f * facing * SmoothStep(0.7f, 1.f, t));
                        c = Scale(c, 0.96f + 0.06f * (noise.Hash(x, y) - 0.5f));
                    } else if (edge < frameWidth + inlayWidth) {
                        const float w = (edge - frameWidth) / inlayWidth;
                        // Rounds the inlay like a bead: 0.75 at both edges, 1.15 in the middle.
                        c = Scale(look.inlay, 0.75f + 0.4f * std::sin(w * kPi));
                    } else {
                        c = Field(style, look, noise, u, v, ch, x, y);
                        const float inset = edge - frameWidth - inlayWidth;
                        // Past this inset the frame's shadow is under 0.1%, so the exponential can
                        // be skipped.
                        if (inset < 0.05f * s)
                            c = Scale(c, 1 - 0.28f * std::exp(-inset / (0.008f * s)));
                        // Taking the maximum rather than the sum keeps crossings as dark as a
                        // single line.
                        const float line = std::max(lineCover(px, py), lineCover(py, px));
                        if (line > 0) {
                            Color ink = look.line;
                            if (style == BoardStyle::Lacquer) ink = Scale(ink, 0.9f + 0.2f * ch[1]);
                            c = Mix(c, ink, line * 0.92f);
                        }
                    }
                    c = Clamped(c);
                    if (coverage < 1) {
                        // Blends the edge over the 0.35 shadow, treated as black, and divides by
                        // the joint alpha because the pixels store unmultiplied colour. At
                        // coverage 0.5 the alpha is 0.675 and the colour is scaled by 0.74.
                        const float a = coverage + 0.35f * (1 - coverage);
                        c = {c.r * coverage / a, c.g * coverage / a, c.b * coverage / a, a};
                    } else {
                        c.a = 1;
                    }
                    out[0] = ToByte(c.r), out[1] = ToByte(c.g), out[2] = ToByte(c.b);
                    out[3] = ToByte(c.a);
                }
            }
        },
        32);
}

std::unique_ptr<engine::Sprite> SkinBoardPainter::Paint(BoardStyle style, int dimension, int size) {
    auto sprite = std::make_unique<engine::Sprite>(Name(style, dimension), size, size);
    // The sprite must already have its size, since the other overload reads it from into.width.
    // That overload leaves version alone, so it is raised here.
    Paint(style, dimension, *sprite);
    ++sprite->version;
    return sprite;
}

void SkinBoardPainter::PaintTile(BoardStyle style, engine::Sprite& into) {
    const int size = into.width;
    const float s = static_cast<float>(size);
    const Vector2 center = {s / 2, s / 2};
    const bool rimmed = style == BoardStyle::Lacquer;
    Canvas canvas(size, size);
    canvas.Layer([&](float x, float y) {
        // A half size of 0.43 leaves a 7% margin on each side of the tile.
        const float d = RoundBox({x, y}, center, {0.43f * s, 0.43f * s}, 0.10f * s);
        const float coverage = Coverage(d);
        if (coverage <= 0) return Color::Clear();
        if (rimmed) {
            // A thin bright rim and a clear middle: the colour turns it gold.
            const float rim = std::exp(-std::fabs(d + 0.03f * s) / (0.012f * s));
            return Color{1, 1, 1, coverage * (0.05f + 0.6f * rim)};
        }
        // A soft polished inset, brighter at the top left.
        const float lit = SmoothStep(s, 0.f, x + y);
        return Color{1, 1, 1, coverage * (0.18f + 0.25f * lit + 0.3f * std::exp(d / (0.05f * s)))};
    });
    // Only the pixels are taken over, so into keeps its own name, size and version.
    into.pixels = std::move(canvas.ToSprite(into.name)->pixels);
}

}  // namespace game::art
