/*
 * Paints board pictures in two stages. The constructor runs PaintBase once, which fills base_ with
 * wood, frame, inlay and shadow in straight-alpha bytes; Paint then copies those bytes into a new
 * sprite and engraves the grid for the requested dimension, leaving base_ as it was. Slow-changing
 * noise is sampled from a coarse field, while fine fibre is computed per pixel. Both stages split
 * the rows through ParallelRanges and write only to the rows they were given. PaintCellBackground
 * stands apart and draws its tile on a Canvas.
 */
#include "art/BoardPainter.h"

#include <cmath>
#include <string>

#include "art/ArtNames.h"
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

// Low-frequency parts of the look (grain warp, ring phase offset, spacing jitter, sheen), on a
// coarse lattice, because fractal sums per pixel would dominate the start-up time.
struct Warp {
    // The order matches the four outputs in MakeWarpField, because samples are copied over by
    // position.
    float a, b, jitter, sheen;
};

// Takes u and v as fractions of the picture, so the pattern scales with the painted size.
// Subtracting 0.5 lets the first two channels push the grain either way.
SmoothField MakeWarpField(const Noise& noise) {
    return SmoothField(64, 4, [&](float u, float v, float* out) {
        out[0] = noise.Fbm(u * 3.1f, v * 0.8f, 4) - 0.5f;
        out[1] = noise.Fbm(u * 5.3f + 13, v * 2.1f + 7, 3) - 0.5f;
        out[2] = noise.Value(u * 11.f, 3.5f + v * 0.6f);
        // Broad varnish sheen from the upper left.
        const float du = u - 0.22f, dv = v - 0.18f;
        // Falls from 1.05 at the bright spot to 0.96 at a distance of 1.15, which is about as far
        // as the lower right corner.
        out[3] = 0.96f + 0.09f * (1 - SmoothStep(0.f, 1.15f, std::sqrt(du * du + dv * dv)));
    });
}

// sin(2 pi turns), to about 1e-3; enough for wood figure and several times faster than sin.
float SinTurns(float turns) {
    // A whole number of turns is dropped first, then a parabola is bent towards the sine. For
    // turns = 1/12, y is 0.5556 and the last line brings it to 0.5, the sine of 30 degrees.
    const float x = turns - std::floor(turns + 0.5f);  // -0.5 .. 0.5
    const float y = 8 * x - 16 * x * std::fabs(x);
    return 0.225f * (y * std::fabs(y) - y) + y;
}

// rings is the number of growth lines across the full picture side: 26 puts them about 39 pixels
// apart at 1024, before warping.
struct WoodColors {
    Color light, mid, line;
    float rings;
};

const WoodColors kFieldWood = {Hex(0xE3B678), Hex(0xCC9654), Hex(0x9C6535), 26};
const WoodColors kFrameWood = {Hex(0x7E4225), Hex(0x5F2E18), Hex(0x3A1A0D), 40};

// Wood at a point: across is the coordinate across the grain, along the one along it (pixels).
Color Wood(const WoodColors& w, const Noise& noise, float across, float along, const Warp& warp,
           float s) {
    // Position across the grain as a fraction of the side, bent by the warp so the lines wander
    // instead of running straight.
    const float g = across / s + 0.035f * warp.a + 0.004f * SinTurns(along / s * 0.8f + warp.b);
    // Uneven spacing between growth lines comes from the jitter channel.
    const float phase = g * w.rings + 2.4f * warp.jitter + 1.2f * warp.b;
    // The sixth power narrows the wave into thin dark lines: halfway up, 0.5 becomes 0.016, so
    // only the crests take on the line colour.
    const float wave = 0.5f + 0.5f * SinTurns(phase);
    const float wave2 = wave * wave;
    const float line = wave2 * wave2 * wave2;
    const float broad = 0.5f + 0.5f * SinTurns(phase * 0.21f + 0.2f + warp.a * 0.48f);
    // Noise runs at 0.85 per pixel across the grain but only 9 per picture along it, which draws
    // it out into long streaks.
    const float fiber = noise.Value(g * s * 0.85f, along / s * 9.f);
    // A negative warp can take the mix slightly past w.light, since Mix does not limit its factor;
    // PaintBase clamps the result before storing it.
    Color c = Mix(w.light, w.mid, broad * 0.6f + warp.a * 0.6f);
    c = Mix(c, w.line, line * 0.42f);
    return Scale(c, 0.93f + 0.13f * fiber);
}

std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

// Colour is zeroed once alpha rounds to 0, the same convention as Canvas::ToSprite, so invisible
// pixels hold identical bytes.
void Store(std::uint8_t* out, const Color& c) {
    const std::uint8_t a = ToByte(c.a);
    out[0] = a ? ToByte(c.r) : 0;
    out[1] = a ? ToByte(c.g) : 0;
    out[2] = a ? ToByte(c.b) : 0;
    out[3] = a;
}

}  // namespace

BoardPainter::BoardPainter(std::uint32_t seed, int size)
    : size_(size), base_(static_cast<std::size_t>(size) * size * 4, 0) {
    PaintBase(seed);
}

// All measures are fractions of the side, so both picture sizes look alike. At 1024 the padding,
// frame and inlay end 63 pixels in, leaving a strip of bare field before the grid starts at 80.
void BoardPainter::PaintBase(std::uint32_t seed) {
    const Noise noise(seed ^ 0xB0A4Du);
    const SmoothField warp = MakeWarpField(noise);
    const float s = static_cast<float>(size_);
    const float pad = 0.012f * s;
    const float half = s / 2 - pad;
    const float cornerRadius = 0.028f * s;
    const float frameWidth = 0.044f * s;
    const float inlayWidth = 0.0055f * s;
    const Vector2 center = {s / 2, s / 2};
    // Points up and left, as y grows downwards; the length is close to 1, so the dot product with
    // a unit normal acts as a cosine.
    const Vector2 towardLight = {-0.57f, -0.82f};
    // Distance in from the outer edge beyond which only the field's wood shows.
    const float openField = frameWidth + inlayWidth + 0.06f * s;

    ParallelRanges(
        size_,
        [&](int y0, int y1) {
            // Local to the band, so bands running at the same time do not share it, and reused
            // from row to row.
            std::vector<float> warpRow;
            for (int y = y0; y < y1; ++y) {
                const float v = (y + 0.5f) / s;
                warp.RowAt(v, warpRow);
                // Most of the picture is open field, away from the frame and its shadow: those
                // pixels take a short path.
                const float ey = half - std::fabs(y + 0.5f - center.y);
                // An empty span at the right end means no short path: the second loop then covers
                // the whole row.
                int openFrom = size_, openTo = size_;
                // At 1024 the open span covers x from 125 to 898, and the second loop handles the
                // columns on both sides of it.
                if (ey > openField) {
                    openFrom = static_cast<int>(std::ceil(center.x - (half - openField)));
                    openTo = static_cast<int>(std::floor(center.x + (half - openField)));
                }
                for (int x = openFrom; x < openTo; ++x) {
                    float sample[4];
                    warp.SampleRow(warpRow, (x + 0.5f) / s, sample);
                    const Warp w = {sample[0], sample[1], sample[2], sample[3]};
                    const Color c = Wood(kFieldWood, noise, x + 0.5f, y + 0.5f, w, s);
                    Store(&base_[(static_cast<std::size_t>(y) * size_ + x) * 4],
                          Clamped(WithAlpha(Scale(c, w.sheen), 1)));
                }
                for (int x = 0; x < size_; ++x) {
                    if (x == openFrom) x = openTo;
                    if (x >= size_) break;
                    const Vector2 p = {x + 0.5f, y + 0.5f};
                    // Away from the corners the distance to the rounded outline is the distance
                    // to the nearest straight edge, which is much cheaper.
                    const float ex = half - std::fabs(p.x - center.x),
                                ey = half - std::fabs(p.y - center.y);
                    // Negative inside the outline: a pixel 20 in from the left and 300 from the
                    // top gets -20.
                    const float body = (ex > cornerRadius || ey > cornerRadius)
                                           ? -std::min(ex, ey)
                                           : RoundBox(p, center, {half, half}, cornerRadius);
                    float shadow = 0;
                    // Deeper inside, the opaque body hides the shadow, so its distance is worked
                    // out only at the rim and beyond.
                    if (body > -1.5f) {
                        const float shadowDist = RoundBox(p, center + Vector2{0, 0.006f * s},
                                                          {half, half}, cornerRadius);
                        shadow = 0.38f * (1 - SmoothStep(-0.006f * s, 0.016f * s, shadowDist));
                    }
                    const float coverage = Coverage(body);
                    std::uint8_t* out = &base_[(static_cast<std::size_t>(y) * size_ + x) * 4];
                    // Outside the body only the shadow is stored, in near-black brown; where it
                    // has faded out, Store writes zeros.
                    if (coverage <= 0) {
                        Store(out, {0.05f, 0.03f, 0.02f, shadow});
                        continue;
                    }
                    float sample[4];
                    warp.SampleRow(warpRow, p.x / s, sample);
                    const Warp w = {sample[0], sample[1], sample[2], sample[3]};
                    const float edge = -body;  // distance in from the outer edge
                    Color c;
                    if (edge < frameWidth) {
                        // Mitred frame: the nearest outer edge decides the piece and its grain.
                        const float dx = ex, dy = ey;
                        const bool vertical = dx < dy;
                        const Vector2 outward = vertical ? Vector2{p.x < center.x ? -1.f : 1.f, 0}
                                                         : Vector2{0, p.y < center.y ? -1.f : 1.f};
                        // The offset makes the horizontal pieces take their grain from another
                        // part of the pattern than the vertical ones.
                        const float across = vertical ? p.x : p.y + 0.37f * s;
                        const float along = vertical ? p.y : p.x;
                        c = Wood(kFrameWood, noise, across, along, w, s);
                        const float t = edge / frameWidth;
                        // 0.82 for the top piece, 0.57 for the left, and the same values negated
                        // for the bottom and right.
                        const float facing = Dot(outward, towardLight);
                        const float outerTilt = 1 - SmoothStep(0.f, 0.38f, t);
                        const float innerTilt = SmoothStep(0.74f, 1.f, t);
                        // The outer slope leans outward and the inner one towards the field, hence
                        // the opposite signs. On the top piece the factor is about 1.45 at the
                        // outer edge and 0.63 at the inner one; the next line then darkens the
                        // outermost rim.
                        float shade = 1 + 0.55f * outerTilt * facing - 0.45f * innerTilt * facing;
                        shade *= 0.8f + 0.2f * SmoothStep(0.f, 0.08f, t);
                        c = Scale(c, shade);
                        const float g = (t - 0.16f) / 0.06f;
                        const float gloss = std::exp(-g * g);
                        // The highlight sits 16% of the way in and appears on the top and left
                        // pieces, whose facing is positive.
                        c = Add(c, 0.10f * gloss * std::max(facing, 0.f));
                        // The factor 0.7071 turns the difference into the distance from the
                        // diagonal, giving a dark joint that fades out within 1.3 pixels.
                        const float seam = 1 - SmoothStep(0.f, 1.3f, std::fabs(dx - dy) * 0.7071f);
                        c = Scale(c, 1 - 0.45f * seam);
                    } else if (edge < frameWidth + inlayWidth) {
                        // Gold inlay with a rounded profile catching the light.
                        const float w = (edge - frameWidth) / inlayWidth;
                        // Brightest 30% of the way across, at 1, and down to about 0.21 at the
                        // inner edge.
                        const float lit = 0.5f + 0.5f * std::cos((w - 0.3f) * kPi);
                        c = Mix(Hex(0x7A5518), Hex(0xF6DE92), lit);
                        c = Scale(c, 1 - 0.35f * SmoothStep(0.6f, 1.f, w));
                    } else {
                        // Must use the same arguments as the short path above, or a border would
                        // show where the two meet.
                        c = Wood(kFieldWood, noise, p.x, p.y, w, s);
                        const float inset = edge - frameWidth - inlayWidth;
                        // At this limit the darkening is about 0.0004, under one byte step, so it
                        // meets the short path without a visible edge.
                        if (inset < 0.06f * s)
                            c = Scale(c, 1 - 0.30f * std::exp(-inset / (0.009f * s)));
                    }
                    c = Clamped(Scale(c, w.sheen));
                    if (coverage < 1) {
                        // Blend the body over its own shadow along the anti-aliased rim.
                        const float a = coverage + shadow * (1 - coverage);
                        // Dividing by a returns the blend to straight alpha. With coverage 0.5 and
                        // shadow 0.3, a is 0.65 and the weights are 0.77 for the body and 0.23 for
                        // the shadow.
                        const float under = shadow * (1 - coverage) / a, over = coverage / a;
                        c = {c.r * over + 0.05f * under, c.g * over + 0.03f * under,
                             c.b * over + 0.02f * under, a};
                    }
                    Store(out, c);
                }
            }
        },
        64);
}

// dimension must be positive, as it divides the grid. For 6 at a size of 1024, the origin is 80, a
// cell is 144 and the grid ends at 944.
std::unique_ptr<engine::Sprite> BoardPainter::Paint(int dimension) const {
    auto sprite = std::make_unique<engine::Sprite>(names::Board(dimension), size_, size_);
    sprite->pixels = base_;
    const float s = static_cast<float>(size_);
    const BoardGeometry geometry = BoardGeometry::For(dimension);
    const float origin = geometry.marginFraction * s;
    const float cell = geometry.cellFraction * s;
    const float end = origin + cell * dimension;
    const float innerHalf = 0.0021f * s;
    const float outerHalf = 0.0034f * s;
    // Bounds of the engraved area with room for the soft edges, used for rows as well as columns
    // because the grid is square.
    const int x0 = static_cast<int>(origin - outerHalf - 3),
              x1 = static_cast<int>(end + outerHalf + 4);

    // Depth of the groove at a signed offset from a line: the wall facing the light (the far
    // side) is brighter than the near one, and a faint lit lip runs along the far edge.
    auto groove = [](float offset, float halfWidth) {
        const float inside = Coverage(std::fabs(offset) - halfWidth);
        const float depth = offset < 0 ? 0.66f : 0.48f;
        const float lip = offset > 0 ? Coverage(std::fabs(offset - halfWidth - 0.8f) - 0.6f) : 0.f;
        return std::pair<float, float>{inside * depth, lip * 0.10f};
    };
    auto nearestLine = [&](float coord, float& offset, float& halfWidth) {
        const float k = std::round((coord - origin) / cell);
        const float kk = std::clamp(k, 0.f, static_cast<float>(dimension));
        offset = coord - (origin + kk * cell);
        halfWidth = (kk == 0 || kk == dimension) ? outerHalf : innerHalf;
    };

    auto engrave = [&](int x, int y) {
        const float px = x + 0.5f, py = y + 0.5f;
        float ox, hx, oy, hy;
        nearestLine(px, ox, hx);
        nearestLine(py, oy, hy);
        float darken = 0, light = 0;
        // Ends the vertical grooves at the outer border; otherwise they would stick out past it by
        // a few pixels. The next test does the same for horizontal ones.
        if (py > origin - outerHalf - 1 && py < end + outerHalf + 1) {
            const auto [d, l] = groove(ox, hx);
            darken = std::max(darken, d);
            light = std::max(light, l);
        }
        if (px > origin - outerHalf - 1 && px < end + outerHalf + 1) {
            const auto [d, l] = groove(oy, hy);
            // Taking the larger value keeps crossings from becoming darker than a single groove.
            darken = std::max(darken, d);
            light = std::max(light, l);
        }
        if (darken <= 0 && light <= 0) return;
        std::uint8_t* out = &sprite->pixels[(static_cast<std::size_t>(y) * size_ + x) * 4];
        for (int k = 0; k < 3; ++k) {
            // Grooves shade toward a deep brown rather than grey.
            static constexpr float ink[3] = {0.30f, 0.16f, 0.07f};
            float v = out[k] / 255.f;
            // A byte of 200 under full darkening of 0.66 moves from 0.784 towards 0.30 and ends at
            // 118. Alpha is left alone.
            v = v + (ink[k] - v) * darken;
            v = v + (1 - v) * (darken > 0 ? 0 : light);
            out[k] = ToByte(v);
        }
    };
    // Only the strips along the lines are touched.
    const int reach = static_cast<int>(std::ceil(outerHalf)) + 3;
    ParallelRanges(
        size_,
        [&](int ya, int yb) {
            for (int y = std::max(ya, x0); y < std::min(yb, x1); ++y) {
                float oy, hy;
                nearestLine(y + 0.5f, oy, hy);
                // Rows close to a horizontal line are engraved along their full length. The
                // continue matters: engrave reads back what it wrote, so a second visit would
                // darken a pixel again.
                if (std::fabs(oy) <= hy + 3) {
                    for (int x = x0; x < x1; ++x)
                        engrave(x, y);
                    continue;
                }
                for (int k = 0; k <= dimension; ++k) {
                    const int lx = static_cast<int>(std::lround(origin + k * cell));
                    // Strips must not overlap, for the same reason. At 1024 they are 14 pixels
                    // wide and the cells of an 8 x 8 board are 108.
                    for (int x = std::max(x0, lx - reach); x < std::min(x1, lx + reach); ++x)
                        engrave(x, y);
                }
            }
        },
        64);
    ++sprite->version;
    return sprite;
}

std::unique_ptr<engine::Sprite> BoardPainter::PaintCellBackground(int size) {
    Canvas canvas(size, size);
    const float s = static_cast<float>(size);
    const Vector2 center = {s / 2, s / 2};
    canvas.Layer([&](float x, float y) {
        // The tile spans 88% of the side, leaving a clear margin of 6% all round.
        const float d = RoundBox({x, y}, center, {0.44f * s, 0.44f * s}, 0.12f * s);
        const float coverage = Coverage(d);
        if (coverage <= 0) return Color::Clear();
        // Brighter towards the rim, nearly clear in the middle, like a shallow inset tile.
        const float rim = std::exp(d / (0.06f * s));
        // d is 0 at the edge and negative inside, so opacity runs from 0.42 at the rim to about
        // 0.10 in the middle.
        return Color{1, 1, 1, coverage * (0.10f + 0.32f * rim)};
    });
    return canvas.ToSprite(std::string(names::kCellBackground));
}

}  // namespace game::art
