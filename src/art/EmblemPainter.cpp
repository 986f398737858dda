/*
 * Paints square pictures from signed distance functions: a victory wreath, a torn banner and a
 * round logo. Each method creates its own canvas, lays shapes on it from back to front and finally
 * converts it to a named sprite, so moving a step earlier lets later ones cover it. A shape is
 * usually a lambda giving a distance in pixels, negative inside, paired with a second lambda that
 * colours it. Positions and lengths are fractions of the canvas side, with y growing downwards, so
 * the drawings scale with the requested size.
 */
#include "art/EmblemPainter.h"

#include <cmath>
#include <vector>

#include "art/ArtNames.h"
#include "art/Noise.h"
#include "art/PaintKit.h"
#include "art/StonePainter.h"

namespace game::art {
namespace {

using engine::Color;
using engine::Vector2;
using namespace sdf;
using kit::Facing;

// A leaf pointing along `angle`, with a lit side and a midrib.
void Leaf(Canvas& canvas, Vector2 at, float length, float width, float angle, Color light,
          Color dark, Color outline, float outlineWidth) {
    const Vector2 half = {length, width};
    kit::Fill(
        canvas,
        [&](float x, float y) {
            // Pointed ends: an ellipse pinched towards its tips.
            const Vector2 q = Rotate(Vector2{x, y} - at, -angle);
            // Runs from -1 at one tip to 1 at the other, because the point has been turned into
            // the leaf's own axes.
            const float along = q.x / length;
            // Halfway to a tip the width factor is 1 - 0.55 * 0.25 = 0.86, and at the tip 0.45.
            // The floor of 0.2 matters for points far beyond the leaf, where the formula would
            // reach zero or below and break the division.
            const float pinch = std::max(1 - 0.55f * along * along, 0.2f);
            // Scaled back by the pinch so the distance never overstates.
            return Ellipse({q.x, q.y / pinch}, {0, 0}, half) * pinch;
        },
        [&](float x, float y, float) {
            const Vector2 q = Rotate(Vector2{x, y} - at, -angle);
            // The sign of q.y picks the half of the leaf. Its sideways normal is turned back into
            // canvas axes before it is compared with the light, so a leaf is lit correctly
            // whatever its angle.
            const float facing = Dot(Rotate({0, q.y < 0 ? -1.f : 1.f}, angle), kit::kTowardLight);
            Color c = Mix(dark, light, Clamp01(0.45f + 0.45f * facing - q.x / length * 0.15f));
            // The midrib covers 6% of the width on either side of the axis and fades to nothing at
            // both tips.
            const float rib =
                Coverage(std::fabs(q.y) - width * 0.06f) * (1 - std::fabs(q.x) / length);
            return Mix(c, Scale(dark, 0.8f), rib * 0.6f);
        },
        outline, outlineWidth);
}

}  // namespace

std::unique_ptr<engine::Sprite> EmblemPainter::PaintVictory(int size) {
    Canvas canvas(size, size);
    const float s = static_cast<float>(size);
    // The centre sits below the middle to make room for the crown. Its top ball ends near 0.07 of
    // the height, while the ribbon tails end at 0.54 + 0.305 + 0.125 = 0.97.
    const Vector2 c = {s / 2, s * 0.54f};

    // Sunburst behind everything.
    canvas.Layer([&](float x, float y) {
        const Vector2 q = Vector2{x, y} - c;
        const float r = Length(q) / s;
        const float angle = std::atan2(q.y, q.x);
        // The absolute cosine of eight times the angle peaks 16 times per turn, giving 16 rays.
        // Cubing it below narrows the bright part of each.
        const float cs = std::fabs(std::cos(angle * 8));
        const float ray = 0.55f + 0.45f * cs * cs * cs;
        // The fade reaches zero at half the canvas side from the centre. Its base stays within 0
        // to 1, as the fractional power needs.
        const float a = ray * std::pow(1 - SmoothStep(0.05f, 0.5f, r), 1.5f) * 0.75f;
        return WithAlpha(Mix(Hex(0xFFF6D0), Hex(0xFFC44A), SmoothStep(0.f, 0.4f, r)), a);
    });

    // Two laurel branches from the bottom up to either side of the crown.
    const float wreathR = 0.295f * s;
    // Multiplying x by side mirrors one set of formulas, so both branches come from the same
    // numbers.
    for (int side = -1; side <= 1; side += 2) {
        kit::Fill(
            canvas,
            [&](float x, float y) {
                const Vector2 q = Vector2{x, y} - c;
                // A distance of 1e3 means far outside, which keeps this branch out of the other
                // one's lower quarter.
                if (q.x * side < 0 && q.y > 0) return 1e3f;
                const float angle = std::atan2(q.x * side, q.y);  // 0 at the bottom
                // The stem runs from about 9 to 146 degrees, measured from the bottom. The gaps
                // left at the ends are where the bow and the crown go.
                if (angle < 0.15f || angle > 2.55f) return 1e3f;
                return std::fabs(Length(q) - wreathR) - 0.008f * s;
            },
            [](float, float, float) { return Hex(0x8A5E14); });
        // Eleven pairs of leaves climb the stem. The last sits at 0.3 + 0.215 * 10 = 2.45 radians,
        // just short of the stem's end at 2.55.
        for (int i = 0; i < 11; ++i) {
            const float theta = 0.3f + 0.215f * i;
            // One leaf of the pair goes inside the stem at 0.26 of the canvas side, the other
            // outside at 0.33.
            for (int k = -1; k <= 1; k += 2) {
                const float reach = wreathR + k * 0.035f * s;
                const Vector2 at = c + Vector2{side * std::sin(theta), std::cos(theta)} * reach;
                // Direction of travel up the branch: the derivative of the position above with
                // respect to theta.
                const float tangent = std::atan2(-std::sin(theta), side * std::cos(theta));
                // Leaves shrink towards the top, from 0.062 to 0.037 of the canvas side.
                const float length = (0.062f - 0.0025f * i) * s;
                // The leaf is pushed forward along the stem and tilted by 0.55 radians, with
                // opposite signs for the inner and outer leaf. The factor side flips the tilt too,
                // without which the branches would not mirror each other.
                Leaf(canvas,
                     at + Vector2{side * std::cos(theta), -std::sin(theta)} * (length * 0.6f),
                     length, 0.023f * s, tangent + k * side * -0.55f, Hex(0xFFE9A0), Hex(0xA8741E),
                     Hex(0x5A3A08), 0.004f * s);
            }
        }
    }

    // A big star in the middle.
    {
        const Vector2 m = c + Vector2{0, 0.01f * s};
        const auto pts = kit::StarPoints(m, 0.18f * s, 0.075f * s);
        // The 10 must match the corners StarPoints returns: five tips and five notches.
        auto star = [&](float x, float y) { return Polygon({x, y}, pts.data(), 10); };
        kit::Shadow(canvas, star, {0, 0.01f * s}, 0.015f * s, 0.35f);
        kit::Fill(
            canvas, star,
            [&](float x, float y, float) {
                // Bevelled: each point has a lit and a shaded half.
                const Vector2 q = Vector2{x, y} - m;
                // Zero is straight up and angles grow clockwise.
                const float angle = std::atan2(q.x, -q.y);
                const float sector = 2 * kPi / 5;
                // Folds the angle into one 72 degree sector, with zero on the sector's centre
                // line. Adding ten whole sectors keeps fmod's argument positive, since its result
                // takes the argument's sign. For 60 degrees: 60 + 756 = 816, the remainder by 72
                // is 24, and minus 36 gives -12, so the next centre line is 12 degrees on.
                const float local = std::fmod(angle + sector * 10.5f, sector) - sector / 2;
                // A fixed contrast between the halves keeps the ridge visible even where the light
                // term would treat both alike.
                const float sideLit = local < 0 ? 0.55f : -0.25f;
                const float facing =
                    Dot(Rotate({local < 0 ? -1.f : 1.f, 0}, angle), kit::kTowardLight);
                return kit::Gold(sideLit * 0.5f + facing * 0.5f);
            },
            Hex(0x5A3A08), 0.006f * s);
    }

    // A red ribbon bow where the branches meet.
    {
        const Vector2 b = c + Vector2{0, wreathR + 0.01f * s};
        for (int side = -1; side <= 1; side += 2) {
            // The third corner is pulled back between the second and fourth, which cuts the notch
            // in the ribbon's end.
            const Vector2 tail[] = {{b.x, b.y},
                                    {b.x + side * 0.10f * s, b.y + 0.075f * s},
                                    {b.x + side * 0.075f * s, b.y + 0.10f * s},
                                    {b.x + side * 0.11f * s, b.y + 0.125f * s},
                                    {b.x + side * 0.04f * s, b.y + 0.125f * s}};
            kit::Fill(
                canvas,
                [&](float x, float y) {
                    return Polygon({x, y}, tail, 5);
                },
                [&](float x, float y, float) {
                    return Mix(Hex(0xE0483A), Hex(0x8E1A14),
                               Clamp01((y - b.y) / (0.15f * s) + 0.1f * x / s));
                },
                Hex(0x3E0804), 0.005f * s);
            // Drawn after the tail, so the loop hides the tail's upper end. The knot then covers
            // the inner ends of both loops.
            kit::Fill(
                canvas,
                [&](float x, float y) {
                    return RotatedEllipse({x, y}, b + Vector2{side * 0.05f * s, -0.005f * s},
                                          {0.055f * s, 0.03f * s}, side * -0.3f);
                },
                [&](float x, float y, float) {
                    return Mix(
                        Hex(0x8E1A14), Hex(0xF06A58),
                        Clamp01(0.5f + Facing({x, y}, b + Vector2{side * 0.05f * s, 0}) * 0.6f));
                },
                Hex(0x3E0804), 0.005f * s);
        }
        kit::Fill(
            canvas,
            [&](float x, float y) {
                return Circle({x, y}, b, 0.024f * s);
            },
            [&](float x, float y, float) {
                return Mix(Hex(0x9A1E16), Hex(0xF27A66), Clamp01(0.5f + Facing({x, y}, b)));
            },
            Hex(0x3E0804), 0.005f * s);
    }

    // The crown on top.
    {
        const Vector2 m = c + Vector2{0, -0.33f * s};
        const float w = 0.14f * s;
        auto crown = [&](float x, float y) {
            const Vector2 p = {x, y};
            const Vector2 band[] = {
                {m.x - w, m.y + 0.4f * w},          {m.x - w * 1.1f, m.y - 0.6f * w},
                {m.x - 0.52f * w, m.y - 0.05f * w}, {m.x, m.y - 0.8f * w},
                {m.x + 0.52f * w, m.y - 0.05f * w}, {m.x + w * 1.1f, m.y - 0.6f * w},
                {m.x + w, m.y + 0.4f * w}};
            // Taking the minimum joins the spikes, base and three balls into one shape, so they
            // share a single outline and shadow with no seams.
            float d = Polygon(p, band, 7);
            d = std::min(d, RoundBox(p, {m.x, m.y + 0.5f * w}, {w * 1.05f, 0.16f * w}, 0.06f * w));
            d = std::min(d, Circle(p, {m.x - w * 1.1f, m.y - 0.68f * w}, 0.12f * w));
            d = std::min(d, Circle(p, {m.x, m.y - 0.9f * w}, 0.13f * w));
            d = std::min(d, Circle(p, {m.x + w * 1.1f, m.y - 0.68f * w}, 0.12f * w));
            return d;
        };
        kit::Shadow(canvas, crown, {0, 0.01f * s}, 0.012f * s, 0.4f);
        kit::Fill(
            canvas, crown,
            [&](float x, float y, float d) {
                // Inside the crown d is negative, so the second term grows from 0 at the edge to
                // 0.45 at a depth of 2% of the canvas side. This makes a darker bevel along the
                // outline.
                return kit::Gold(Facing({x, y}, m) * 0.5f + Clamp01(-d / (0.02f * s)) * 0.45f -
                                 0.1f);
            },
            Hex(0x4A2E06), 0.006f * s);
        const Color jewels[] = {Hex(0x2FB873), Hex(0xD8322A), Hex(0x2FB873)};
        for (int i = -1; i <= 1; ++i) {
            // The jewels lie on the centre line of the crown's base. Their radius of 0.1 w fits
            // within its half height of 0.16 w.
            const Vector2 j = m + Vector2{i * 0.5f * w, 0.5f * w};
            const Color base = jewels[i + 1];
            kit::Fill(
                canvas,
                [&](float x, float y) {
                    return Circle({x, y}, j, 0.1f * w);
                },
                [&](float x, float y, float) {
                    return Mix(Scale(base, 0.6f), Mix(base, Color::White(), 0.6f),
                               Clamp01(0.5f + Facing({x, y}, j)));
                },
                Hex(0x3A2404), 0.004f * s);
        }
    }
    return canvas.ToSprite(std::string(names::kVictory));
}

std::unique_ptr<engine::Sprite> EmblemPainter::PaintDefeat(std::uint32_t seed, int size) {
    Canvas canvas(size, size);
    const float s = static_cast<float>(size);
    // The seed reaches only this noise, which tints the cloth. Staff, tears and tassel have the
    // same shape for any seed.
    const Noise noise(seed ^ 0xDEFEA7u);
    // Turns fractions of the canvas into pixels, for sizes as well as positions.
    auto P = [&](float x, float y) { return Vector2{x * s, y * s}; };

    // A pale ground shadow.
    auto ground = [&](float x, float y) {
        return Ellipse({x, y}, P(0.5f, 0.9f), P(0.32f, 0.035f));
    };
    // The margin equals the outer half of the fade, so the shadow has reached zero where the layer
    // stops. On the ellipse's edge the alpha is half of 0.3.
    canvas.ShapeLayer(ground, 0.03f * s, [&](float x, float y) {
        return Color{0.2f, 0.22f, 0.25f,
                     0.3f * (1 - SmoothStep(-0.03f * s, 0.03f * s, ground(x, y)))};
    });

    // The staff: upright, snapped near the top, the broken piece leaning away.
    const Color wood = Hex(0x6B625A);
    // Also draws the crossbar and the tassel's cord. The two ends must differ, because the axis is
    // divided by their distance. Their order decides which side is lit: the staff runs upwards, so
    // its normal points right and the left side is bright, while the bars run rightwards and are
    // bright on top.
    auto staffFill = [&](Vector2 a, Vector2 b, float r) {
        kit::Fill(
            canvas,
            [&](float x, float y) {
                return Capsule({x, y}, a, b, r);
            },
            [&](float x, float y, float) {
                const Vector2 axis = (b - a) * (1 / Length(b - a));
                const Vector2 normal = {-axis.y, axis.x};
                const float across = Dot(Vector2{x, y} - a, normal) / r;
                return Mix(Scale(wood, 0.6f), Mix(wood, Color::White(), 0.25f),
                           Clamp01(0.5f - across * 0.5f));
            },
            Hex(0x2A2622), 0.006f * s);
    };
    staffFill(P(0.27f, 0.9f), P(0.27f, 0.2f), 0.02f * s);
    staffFill(P(0.255f, 0.165f), P(0.17f, 0.05f), 0.017f * s);
    // The crossbar, snapped in two; the outer half droops.
    staffFill(P(0.27f, 0.22f), P(0.53f, 0.235f), 0.013f * s);
    staffFill(P(0.57f, 0.255f), P(0.8f, 0.35f), 0.013f * s);

    // Banner cloth, torn: each piece hangs from its part of the bar.
    auto bannerColor = [&](float x, float y) {
        // The sine makes about 34 / 6.28 = 5.4 folds across the full canvas width, and the noise
        // shifts its phase so that they are not evenly spaced.
        const float fold =
            0.5f + 0.5f * std::sin(x / s * 34 + noise.Value(x / s * 6, y / s * 3) * 2);
        Color c = Mix(Hex(0x88909A), Hex(0x59616B), fold * 0.55f + y / s * 0.35f);
        c = Scale(c, 0.94f + 0.12f * noise.Fbm(x / s * 40, y / s * 40, 2));
        return c;
    };
    // The first two corners follow the bar, and the rest trace the torn edge back to the staff.
    // The second piece is built the same way along the drooping half.
    std::vector<Vector2> left = {P(0.28f, 0.23f), P(0.53f, 0.245f), P(0.52f, 0.36f),
                                 P(0.47f, 0.42f), P(0.51f, 0.5f),   P(0.46f, 0.58f),
                                 P(0.5f, 0.66f),  P(0.44f, 0.74f),  P(0.41f, 0.68f),
                                 P(0.37f, 0.8f),  P(0.33f, 0.72f),  P(0.28f, 0.78f)};
    std::vector<Vector2> right = {P(0.575f, 0.265f), P(0.79f, 0.355f), P(0.77f, 0.5f),
                                  P(0.74f, 0.6f),    P(0.7f, 0.54f),   P(0.665f, 0.66f),
                                  P(0.62f, 0.57f),   P(0.59f, 0.5f),   P(0.555f, 0.41f)};
    for (const auto* piece : {&left, &right}) {
        auto shape = [&](float x, float y) {
            return Polygon({x, y}, piece->data(), static_cast<int>(piece->size()));
        };
        kit::Shadow(canvas, shape, {0.01f * s, 0.014f * s}, 0.014f * s, 0.3f);
        // The stitched line is centred where d is -0.02 s, that is 2% of the canvas side inside
        // the edge, so it follows the tears as well.
        kit::Fill(
            canvas, shape,
            [&](float x, float y, float d) {
                // A faded border stitched along the edge.
                return Mix(bannerColor(x, y), Hex(0xA6AEB6),
                           0.4f * Coverage(std::fabs(d + 0.02f * s) - 0.004f * s));
            },
            Hex(0x2E3338), 0.006f * s);
    }
    // A faded emblem on the larger piece.
    const Vector2 emblem = P(0.405f, 0.42f);
    auto mark = [&](float x, float y) {
        const Vector2 p = {x, y};
        return std::min(Ring(p, emblem, 0.07f * s, 0.011f * s), Circle(p, emblem, 0.028f * s));
    };
    canvas.ShapeLayer(mark, 1, [&](float x, float y) {
        // Clears pixels less than one pixel inside the cloth. The ring reaches x = 0.405 + 0.081 =
        // 0.486, past the tear at 0.47 on that height, and would otherwise hang in the air.
        if (Polygon({x, y}, left.data(), static_cast<int>(left.size())) > -1) return Color::Clear();
        return Color{0.8f, 0.82f, 0.84f, 0.5f * Coverage(mark(x, y))};
    });
    // A tassel hanging from the drooping bar end.
    staffFill(P(0.8f, 0.355f), P(0.805f, 0.43f), 0.004f * s);
    kit::Fill(
        canvas,
        [&](float x, float y) {
            // The top corner lies slightly above the cord's lower end, so the two overlap without
            // a gap.
            return Triangle({x, y}, P(0.805f, 0.42f), P(0.78f, 0.52f), P(0.83f, 0.52f));
        },
        [&](float x, float, float) {
            // Goes from 0 at the left corner to 0.05 * 20 = 1 at the right one.
            return Mix(Hex(0x8A6A6A), Hex(0x5A4444), (x / s - 0.78f) * 20);
        },
        Hex(0x2E2222), 0.004f * s);
    return canvas.ToSprite(std::string(names::kDefeat));
}

std::unique_ptr<engine::Sprite> EmblemPainter::PaintLogo(std::uint32_t seed, int size) {
    Canvas canvas(size, size);
    const float s = static_cast<float>(size);
    const Vector2 c = {s / 2, s * 0.49f};
    const float R = 0.44f * s;
    auto disc = [&](float x, float y) { return Circle({x, y}, c, R); };
    kit::Shadow(canvas, disc, {0, 0.02f * s}, 0.025f * s, 0.45f);
    const float rimIn = R - 0.045f * s;
    // Half the side of the square. Its corners lie 0.25 * 1.414 = 0.354 of the canvas side from
    // the centre, just inside the engraved circle at 0.365.
    const float square = 0.25f * s;
    kit::Fill(
        canvas, disc,
        [&](float x, float y, float) {
            const Vector2 p = {x, y};
            const float r = Length(p - c);
            const float t = (y - (c.y - R)) / (2 * R);
            Color lacquer = Mix(Hex(0x7A2A1C), Hex(0x3E120C), t);
            // Darkens the lacquer towards the rim: to 65% where they meet, and to about 87% a
            // further 0.03 s inwards.
            lacquer = Scale(lacquer, 1 - 0.35f * std::exp(-(rimIn - r) / (0.03f * s)));
            // A fine engraved circle between the rim and the square.
            lacquer = Mix(lacquer, Hex(0xC99A3E),
                          0.6f * Coverage(std::fabs(r - (rimIn - 0.03f * s)) - 0.002f * s));
            const float across = Clamp01((r - rimIn) / (R - rimIn));
            // The light factor changes sign across the rim's width, so its inner and outer slopes
            // are lit from opposite sides and the rim looks raised.
            const Color rim =
                kit::Gold(Facing(p, c) * Mix(-0.7f, 0.9f, SmoothStep(0.35f, 0.65f, across)));
            // The reversed difference selects what lies outside rimIn, putting gold over the
            // lacquer there.
            return Mix(lacquer, rim, Coverage(rimIn - r));
        },
        Hex(0x3A2404), 0.006f * s);
    // Square frame in gold.
    auto frame = [&](float x, float y) {
        // The absolute value turns the filled box into a band along its edge, 0.012 s to either
        // side.
        return std::fabs(RoundBox({x, y}, c, {square, square}, 0.02f * s)) - 0.012f * s;
    };
    kit::Fill(
        canvas, frame,
        [&](float x, float y, float) {
            return kit::Gold(Facing({x, y}, c) * 0.8f);
        },
        Hex(0x3A2404), 0.004f * s);
    // Cross lines of the 2x2 grid.
    kit::Fill(
        canvas,
        [&](float x, float y) {
            const float vx = std::fabs(x - c.x) - 0.005f * s, vy = std::fabs(y - c.y) - 0.005f * s;
            // The lines stop on the frame's centre line, so they run into the gold without a gap
            // or an overshoot.
            const bool inside = std::fabs(x - c.x) < square && std::fabs(y - c.y) < square;
            return inside ? std::min(vx, vy) : 1e3f;
        },
        [](float, float, float) { return Hex(0xD9AE4E); });
    // Four corner dots between the circle and the square (the four directions).
    for (int i = 0; i < 4; ++i) {
        // Quarter turns from the right put the dots beyond the middles of the square's sides. They
        // span 0.297 to 0.333 s from the centre, between the frame at 0.262 and the engraved
        // circle.
        const float angle = kPi / 2 * i;
        const Vector2 m = c + Vector2{std::cos(angle), std::sin(angle)} * (0.315f * s);
        kit::Fill(
            canvas,
            [&](float x, float y) {
                return Circle({x, y}, m, 0.018f * s);
            },
            [&](float x, float y, float) {
                return kit::Gold(Facing({x, y}, m));
            },
            Hex(0x3A2404), 0.003f * s);
    }
    // At 512 pixels this gives 143.36, rounded to 143. The stones are painted at their final size,
    // since they are placed below by position only.
    const int stoneSize = static_cast<int>(std::lround(0.28f * s));
    const auto black = StonePainter::Paint(StoneKind::Black, 1, seed, stoneSize);
    const auto white = StonePainter::Paint(StoneKind::White, 2, seed, stoneSize);
    for (int i = 0; i < 4; ++i) {
        // The low bit of i picks the column and i / 2 the row, so 0 is the upper left cell and 3
        // the lower right. Those two get the black stone, which puts equal colours on the
        // diagonals.
        const float cx = c.x + (i % 2 ? 1 : -1) * square * 0.5f;
        const float cy = c.y + (i / 2 ? 1 : -1) * square * 0.5f;
        const auto& stone = (i == 0 || i == 3) ? *black : *white;
        // Using 0.48 instead of 0.5 lowers the stone by 2% of its size, about 3 pixels at the
        // default size.
        canvas.DrawSprite(stone, static_cast<int>(std::lround(cx - stoneSize * 0.5f)),
                          static_cast<int>(std::lround(cy - stoneSize * 0.48f)));
    }
    return canvas.ToSprite(std::string(names::kLogo));
}

}  // namespace game::art
