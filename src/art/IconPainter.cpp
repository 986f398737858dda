/*
 * Draws square icons by layering shapes on a size by size canvas and returning each as a named
 * sprite. A shape is a distance function, negative inside and positive outside, so std::min joins
 * two shapes, std::max keeps their overlap and Coverage turns a distance into a soft-edged mask.
 * kit::Fill takes such a function with a colour callback that also receives the distance d, and
 * later layers cover earlier ones, so the order of calls decides what is seen. Nearly every length
 * is a fraction of the side, so the pictures scale with size; y grows downwards. The methods share
 * only constant tables and helpers, so they can be called in any order.
 */
#include "art/IconPainter.h"

#include <cmath>
#include <string>

#include "art/ArtNames.h"
#include "art/PaintKit.h"

namespace game::art {
namespace {

using engine::Color;
using engine::Vector2;
using namespace sdf;
using kit::Facing;

// The colours of the title ranks, lowest first.
const Color kTitleColors[IconPainter::kTitleCount] = {
    {0.635f, 0.635f, 0.655f, 1}, {1, 0.584f, 0, 1}, {0.204f, 0.78f, 0.349f, 1}, {0, 0.478f, 1, 1},
    {0.686f, 0.322f, 0.871f, 1}, {1, 0.8f, 0, 1},   {1, 0.231f, 0.188f, 1}};

// The half-pixel corner radius is in pixels, not a fraction of the side, so the corners stay sharp
// at any size.
float SquareBox(Vector2 p, Vector2 c, float half) { return RoundBox(p, c, {half, half}, 0.5f); }

// A crown: a band with five points, each tipped with a ball.
float Crown(Vector2 p, Vector2 c, float w) {
    // w is half the crown's width and all else scales with it. The seven vertices run from the
    // lower left over tip, valley, centre tip, valley and tip to the lower right; the polygon
    // closes itself along the bottom.
    const Vector2 band[] = {{c.x - w, c.y + 0.35f * w},        {c.x - w * 1.05f, c.y - 0.55f * w},
                            {c.x - 0.5f * w, c.y - 0.05f * w}, {c.x, c.y - 0.75f * w},
                            {c.x + 0.5f * w, c.y - 0.05f * w}, {c.x + w * 1.05f, c.y - 0.55f * w},
                            {c.x + w, c.y + 0.35f * w}};
    float d = Polygon(p, band, 7);
    // The bar starts at 0.28w, above the polygon's bottom edge at 0.35w, so the two overlap and
    // min leaves no seam between them.
    d = std::min(d, RoundBox(p, {c.x, c.y + 0.42f * w}, {w * 1.02f, 0.14f * w}, 0.05f * w));
    // Each ball's centre lies slightly above its tip, 0.07w at the sides and 0.09w in the middle,
    // which is less than its radius, so the ball swallows the sharp tip.
    d = std::min(d, Circle(p, {c.x - w * 1.05f, c.y - 0.62f * w}, 0.13f * w));
    d = std::min(d, Circle(p, {c.x, c.y - 0.84f * w}, 0.14f * w));
    d = std::min(d, Circle(p, {c.x + w * 1.05f, c.y - 0.62f * w}, 0.13f * w));
    return d;
}

}  // namespace

// The shadow is cast by the full disc, without the hole, so the hole has to be erased last; cut
// any earlier, later layers could fill it again. The centre sits at 0.48 of the height: the coin
// ends at 0.91s and leaves 0.09s below for the shadow.
std::unique_ptr<engine::Sprite> IconPainter::PaintCoin(int size) {
    Canvas canvas(size, size);
    const float s = static_cast<float>(size);
    const Vector2 c = {s / 2, s * 0.48f};
    // The zones from the middle outwards are hole, square rim, field and round rim. At size 128, R
    // is about 55 pixels, the round rim starts at about 45, and the square rim runs from about 8
    // to 16.
    const float R = 0.43f * s, rimIn = 0.82f * R, hole = 0.15f * R, holeRim = 0.29f * R;
    auto outer = [&](float x, float y) { return Circle({x, y}, c, R); };
    kit::Shadow(canvas, outer, {0.015f * s, 0.035f * s}, 0.04f * s, 0.45f);
    kit::Fill(
        canvas, outer,
        [&](float x, float y, float) {
            const Vector2 p = {x, y};
            const float r = Length(p - c);
            const float facing = Facing(p, c);
            // The larger of the two axis distances is constant along a square round c, so
            // comparing it with hole and holeRim gives square zones, as r gives round ones.
            const float sq = std::max(std::fabs(p.x - c.x), std::fabs(p.y - c.y));
            // Rounded outer rim: its outer half faces out, its inner half faces in.
            const float across = Clamp01((r - rimIn) / (R - rimIn));
            // The factor on facing changes sign across the rim, from -0.6 at its inner edge to 1
            // from 60% of its width outwards. Opposite slopes thus get opposite light, which makes
            // the flat ring look rounded.
            const Color rim =
                kit::Gold(facing * Mix(-0.6f, 1.f, SmoothStep(0.3f, 0.6f, across)) * 0.9f + 0.1f);
            // Raised square rim round the hole, lit on the side away from the light.
            const float holeAcross = Clamp01((sq - hole) / (holeRim - hole));
            const Color square = kit::Gold(
                -facing * 0.5f + 0.25f * Mix(-1.f, 1.f, SmoothStep(0.3f, 0.7f, holeAcross)));
            // Recessed field, a little darker with a soft sheen.
            const Color field = Scale(
                kit::Gold(-0.15f +
                          0.35f *
                              Clamp01(1 - Length(p - (c + Vector2{-0.3f * R, -0.35f * R})) / R)),
                0.94f);
            // Coverage(rimIn - r) is 1 where r exceeds rimIn, so the rim replaces the field
            // outside that radius. The square rim's corners reach only 0.41R, well short of 0.82R,
            // so the two rims never meet.
            Color col = Mix(field, rim, Coverage(rimIn - r));
            col = Mix(col, square, Coverage(sq - holeRim));
            return col;
        },
        Hex(0x4A2E06), 0.012f * s);
    // Four raised marks, like the characters of a cash coin.
    for (int i = 0; i < 4; ++i) {
        // With y downwards, (sin, -cos) starts at the top and goes clockwise: top, right, bottom,
        // left.
        const float angle = kPi / 2 * i;
        const Vector2 m = c + Vector2{std::sin(angle), -std::cos(angle)} * (0.56f * R);
        const bool upright = i % 2 == 0;
        // The longer side lies across the radius at each of the four places. A mark spans 0.48R to
        // 0.64R, clear of the square rim and of the round one.
        const Vector2 half =
            upright ? Vector2{0.11f * R, 0.08f * R} : Vector2{0.08f * R, 0.11f * R};
        kit::Fill(
            canvas,
            [&](float x, float y) {
                return RoundBox({x, y}, m, half, 0.03f * R);
            },
            [&](float x, float y, float d) {
                // lit rises from 0 at the edge to 1 at 0.03R inside. The edge is shaded by its
                // direction like a bevel, while the top is an even Gold(0.4).
                const float lit = Clamp01(-d / (0.03f * R));
                return kit::Gold(0.6f * lit - 0.2f + 0.4f * Facing({x, y}, m) * (1 - lit));
            },
            Hex(0x6A4510, 0.7f), 0.01f * s);
    }
    // The square hole goes through.
    canvas.Erase([&](float x, float y) { return Coverage(SquareBox({x, y}, c, hole)); });
    return canvas.ToSprite(std::string(names::kCoinIcon));
}

// Here s is the scale from a 128-unit grid to pixels, not the side as in the other methods; P
// converts grid points, so the coordinates below can be read as on a 128 by 128 picture.
std::unique_ptr<engine::Sprite> IconPainter::PaintGem(int size) {
    Canvas canvas(size, size);
    const float s = static_cast<float>(size) / 128.f;
    auto P = [&](float x, float y) { return Vector2{x * s, y * s}; };
    const Vector2 outline[] = {P(36, 28), P(92, 28), P(114, 50), P(64, 112), P(14, 50)};
    auto shape = [&](float x, float y) { return Polygon({x, y}, outline, 5); };
    kit::Shadow(canvas, shape, {2 * s, 5 * s}, 5 * s, 0.4f);
    // n is the number of corners used: triangles fill three of the four slots, and Polygon must be
    // given n so that it leaves out the fourth.
    struct Facet {
        Vector2 v[4];
        int n;
        float light;
    };
    // Neighbouring facets repeat the same corner points and together cover the outline exactly.
    // When moving a corner, change it in every facet that uses it and, on the rim, in outline too,
    // or a gap will show.
    const Facet facets[] = {
        {{P(36, 28), P(54, 28), P(42, 50), P(14, 50)}, 4, 0.85f},
        {{P(54, 28), P(74, 28), P(86, 50), P(42, 50)}, 4, 1.0f},
        {{P(74, 28), P(92, 28), P(114, 50), P(86, 50)}, 4, 0.55f},
        {{P(14, 50), P(42, 50), P(64, 112)}, 3, 0.5f},
        {{P(42, 50), P(86, 50), P(64, 112)}, 3, 0.72f},
        {{P(86, 50), P(114, 50), P(64, 112)}, 3, 0.3f},
    };
    for (const Facet& f : facets) {
        kit::Fill(
            canvas,
            [&](float x, float y) {
                return Polygon({x, y}, f.v, f.n);
            },
            [&](float x, float y, float d) {
                // Each facet is flat, with a faint gradient and a bright edge where facets meet.
                const float grad = (x + y) / (240 * s);
                // The gradient darkens a facet towards the lower right. On the top middle facet,
                // the corner (54, 28) gives grad 82 / 240 = 0.34, so its light drops from 1.0 to
                // about 0.90.
                Color c = Mix(Hex(0x0B5A34), Hex(0x9CF7C9), Clamp01(f.light - grad * 0.3f));
                // The bright line lies about 0.2 to 1.4 pixels inside the facet's edge. These are
                // real pixels, so the line stays equally thin at every size.
                return Mix(c, Hex(0xD8FFEA), 0.5f * Coverage(std::fabs(d + 0.8f) - 0.6f));
            });
    }
    // The clear fill leaves the facets visible and adds just the outline. It comes after them so
    // that it covers their bright lines along the outer edge.
    kit::Fill(
        canvas, shape, [](float, float, float) { return Color::Clear(); }, Hex(0x06331D), 2.f * s);
    // A sparkle on the table.
    canvas.Layer([&](float x, float y) {
        const Vector2 q = Vector2{x, y} - P(58, 36);
        const float star =
            std::min(std::fabs(q.x) * 6 + std::fabs(q.y), std::fabs(q.y) * 6 + std::fabs(q.x));
        // star grows by 1 per pixel along either axis but by 7 along the diagonal, where x equals
        // y. The fade that ends at 11 units on the axes therefore ends at 11 / 7, about 1.6 units
        // each way, on the diagonal, which gives four thin points.
        return Color{1, 1, 1, 0.95f * (1 - SmoothStep(3 * s, 11 * s, star))};
    });
    return canvas.ToSprite(std::string(names::kGemIcon));
}

// Layers go from back to front: rays, ribbon tails, laurel, medallion, emblem. The disc is painted
// after the decorations, so it hides the parts that reach under it.
std::unique_ptr<engine::Sprite> IconPainter::PaintTitle(int rank, int size) {
    // Keeps the index into kTitleColors valid: -1 is drawn as rank 0 and 7 as rank 6. The sprite's
    // name is built from the clamped rank as well.
    rank = std::clamp(rank, 0, kTitleCount - 1);
    const Color tone = kTitleColors[rank];
    Canvas canvas(size, size);
    const float s = static_cast<float>(size);
    const Vector2 c = {s / 2, s * 0.47f};
    // The smaller disc makes room for the laurel, whose leaves come in to about 0.375s from the
    // centre; a disc of 0.38s would cover their inner edges.
    const float R = (rank >= 5 ? 0.34f : 0.38f) * s;

    // Rays behind the highest rank.
    if (rank == 6) {
        canvas.Layer([&](float x, float y) {
            const Vector2 q = Vector2{x, y} - c;
            const float angle = std::atan2(q.y, q.x);
            // The absolute cosine of six times the angle peaks twelve times a turn, one ray every
            // 30 degrees; the sixth power narrows the rays.
            const float ray = std::pow(std::fabs(std::cos(angle * 6)), 6.f);
            const float r = Length(q) / s;
            // The fade reaches zero at half the side, so the rays left and right end before the
            // picture's edge does.
            const float a = ray * (1 - SmoothStep(0.3f, 0.5f, r)) * 0.85f;
            return WithAlpha(Hex(0xFFD45A), a);
        });
    }
    // Ribbon tails from rank 3 on.
    if (rank >= 3) {
        for (int side = -1; side <= 1; side += 2) {
            // The fourth point sits higher than its neighbours, 0.42s against 0.48s and 0.47s,
            // which cuts the notch in the ribbon's end. side mirrors the shape about the centre
            // line.
            const Vector2 tail[] = {{c.x + side * 0.10f * s, c.y + 0.2f * s},
                                    {c.x + side * 0.30f * s, c.y + 0.22f * s},
                                    {c.x + side * 0.27f * s, c.y + 0.48f * s},
                                    {c.x + side * 0.20f * s, c.y + 0.42f * s},
                                    {c.x + side * 0.13f * s, c.y + 0.47f * s}};
            kit::Fill(
                canvas,
                [&](float x, float y) {
                    return Polygon({x, y}, tail, 5);
                },
                [&](float, float y, float) {
                    return Mix(tone, Hex(0x2A1406), 0.3f + 0.25f * (y - c.y) / (0.5f * s));
                },
                Mix(tone, Hex(0x1A0C04), 0.7f), 0.012f * s);
        }
    }
    // Laurel branches from rank 5 on, climbing both sides of the medallion.
    if (rank >= 5) {
        for (int side = -1; side <= 1; side += 2) {
            for (int i = 0; i < 6; ++i) {
                // theta is measured from straight down, so the six leaves run from about 43 to 129
                // degrees, from low on the medallion to above its middle.
                const float theta = 0.75f + 0.3f * i;
                const float reach = 0.415f * s + (i % 2 ? 0.025f * s : 0);
                const Vector2 at = c + Vector2{side * std::sin(theta), std::cos(theta)} * reach;
                // The atan2 gives the direction along the circle at this leaf. Adding 0.35 radians
                // one way or the other turns alternate leaves inwards and outwards, matching the
                // alternating reach.
                const float tilt = std::atan2(-std::sin(theta), side * std::cos(theta)) +
                                   side * (i % 2 ? 0.35f : -0.35f);
                kit::Fill(
                    canvas,
                    [&](float x, float y) {
                        return RotatedEllipse({x, y}, at, {0.075f * s, 0.032f * s}, tilt);
                    },
                    [&](float x, float y, float) {
                        return kit::Gold(Facing({x, y}, at) * 0.8f);
                    },
                    Hex(0x5A3A08), 0.01f * s);
            }
        }
    }
    auto disc = [&](float x, float y) { return Circle({x, y}, c, R); };
    kit::Shadow(canvas, disc, {0, 0.025f * s}, 0.035f * s, 0.4f);
    kit::Fill(
        canvas, disc,
        [&](float x, float y, float d) {
            const Vector2 p = {x, y};
            const float facing = Facing(p, c);
            const Color rim = kit::Metal(tone, facing * 0.9f);
            const float t = (y - (c.y - R)) / (2 * R);
            Color inner = Mix(Mix(tone, Hex(0x2A1406), 0.2f), Mix(tone, Hex(0x2A1406), 0.5f), t);
            // Darkens the field next to the rim so that it looks sunken: brightness is 0.7 at the
            // rim's inner edge, where d is -0.16R, and about 0.89 another 0.08R further in. The
            // min holds the exponent at 0 under the rim.
            inner = Scale(inner, 1 - 0.3f * std::exp(std::min(d + 0.16f * R, 0.f) / (0.08f * R)));
            return Mix(inner, rim, Coverage(-(d + 0.16f * R)));
        },
        Mix(tone, Hex(0x1A0C04), 0.72f), 0.014f * s);

    // The emblem in the middle: a stone for the apprentice, stars, then a crown.
    auto goldFill = [&](auto dist, Vector2 centre) {
        kit::Fill(
            canvas, dist,
            [&](float x, float y, float d) {
                // The light is taken from the emblem's own centre, not the medallion's, so each of
                // several stars is shaded as a separate piece.
                return kit::Gold(Facing({x, y}, centre) * 0.6f + Clamp01(-d / (0.05f * s)) * 0.4f);
            },
            Hex(0x4A2E06), 0.012f * s);
    };
    if (rank == 0) {
        const Vector2 m = c;
        kit::Fill(
            canvas,
            [&](float x, float y) {
                return Circle({x, y}, m, 0.16f * s);
            },
            [&](float x, float y, float) {
                return Mix(Hex(0xF4F2EA), Hex(0x9A9AA0), Clamp01(0.5f - Facing({x, y}, m) * 0.6f));
            },
            Hex(0x3A3A40), 0.012f * s);
    } else if (rank <= 3) {
        const float starR = rank == 1 ? 0.2f * s : rank == 2 ? 0.15f * s : 0.13f * s;
        for (int i = 0; i < rank; ++i) {
            // Centres the row whatever the count. For rank 3 the offsets are -0.2s, 0 and 0.2s,
            // for rank 2 about -0.116s and 0.116s, and for rank 1 zero.
            const float offset = (i - (rank - 1) / 2.f) * starR * 1.55f;
            const float lift = rank == 3 && i == 1 ? -0.05f * s : 0;
            const Vector2 m = c + Vector2{offset, lift + 0.01f * s};
            // Five outer and five inner corners make the ten points passed to Polygon below.
            const auto pts = kit::StarPoints(m, starR, starR * 0.45f);
            goldFill([&](float x, float y) { return Polygon({x, y}, pts.data(), 10); }, m);
        }
    } else {
        const Vector2 m = c + Vector2{0, 0.03f * s};
        // At this width the crown's farthest parts, the side balls, reach about 0.24s from c,
        // inside the field of the smaller disc, which ends at 0.84 x 0.34s = 0.29s.
        goldFill([&](float x, float y) { return Crown({x, y}, m, 0.19f * s); }, m);
        // Jewels on the band.
        for (int i = -1; i <= 1; ++i) {
            // 0.08s matches the middle of the crown's bar, 0.42 x 0.19s; if the crown's width
            // changes, these offsets must change with it.
            const Vector2 j = m + Vector2{i * 0.11f * s, 0.08f * s};
            kit::Fill(
                canvas,
                [&](float x, float y) {
                    return Circle({x, y}, j, 0.025f * s);
                },
                [&](float x, float y, float) {
                    return Mix(Hex(0xB01E1E), Hex(0xFF9C8C), Clamp01(0.5f + Facing({x, y}, j)));
                });
        }
    }
    return canvas.ToSprite(names::TitleIcon(rank));
}

std::unique_ptr<engine::Sprite> IconPainter::PaintCasual(int size) {
    Canvas canvas(size, size);
    const float s = static_cast<float>(size);
    const Vector2 c = {s * 0.5f, s * 0.5f};
    const float angle = -kPi / 4;
    // A leaf as the overlap of two discs, turned to point to the upper right.
    auto leaf = [&](float x, float y) {
        // Turns the pixel back by the leaf's angle, so the leaf can be described lying along the x
        // axis; the colour callback does the same to line up its shading.
        const Vector2 q = Rotate(Vector2{x, y} - c, -angle);
        const float r = 0.5f * s, off = 0.31f * s;
        // The larger distance is negative only inside both discs. The overlap is 0.5s - 0.31s =
        // 0.19s to each side of the axis and about 0.39s from the centre to each tip.
        return std::max(Circle(q, {0, off}, r), Circle(q, {0, -off}, r));
    };
    kit::Shadow(canvas, leaf, {0.01f * s, 0.03f * s}, 0.03f * s, 0.35f);
    kit::Fill(
        canvas, leaf,
        [&](float x, float y, float) {
            const Vector2 q = Rotate(Vector2{x, y} - c, -angle);
            Color col = Mix(Hex(0x9BE07A), Hex(0x2E8A4A), Clamp01(0.5f + q.y / (0.3f * s)));
            // Midrib, fading towards the tip.
            const float rib =
                Coverage(std::fabs(q.y) - 0.008f * s) * (1 - SmoothStep(0.f, 0.4f * s, q.x));
            // The rib is at full strength on the stem's half, where q.x is negative, and fades to
            // nothing at 0.4s, just past the tip.
            col = Mix(col, Hex(0xE6FFD8), 0.7f * rib);
            return col;
        },
        Hex(0x1D5A2E), 0.014f * s);
    // A short stem.
    const Vector2 stemA = c + Rotate({-0.36f * s, 0}, angle),
                  stemB = c + Rotate({-0.47f * s, 0.035f * s}, angle);
    // The stem starts at 0.36s, inside the leaf's lower tip at 0.39s, so no gap shows between
    // them.
    kit::Fill(
        canvas,
        [&](float x, float y) {
            return Capsule({x, y}, stemA, stemB, 0.018f * s);
        },
        [](float, float, float) { return Hex(0x3C7A3A); }, Hex(0x1D4A22), 0.008f * s);
    return canvas.ToSprite(std::string(names::kCasualIcon));
}

std::unique_ptr<engine::Sprite> IconPainter::PaintSigned(int size) {
    Canvas canvas(size, size);
    const float s = static_cast<float>(size);
    const Vector2 c = {s / 2, s / 2};
    const float R = 0.44f * s;
    auto seal = [&](float x, float y) { return Circle({x, y}, c, R); };
    kit::Shadow(canvas, seal, {0.01f * s, 0.025f * s}, 0.03f * s, 0.35f);
    kit::Fill(
        canvas, seal,
        [&](float x, float y, float) {
            const Vector2 p{x, y};
            const float r = Length(p - c);
            // Ink pressed unevenly: a lighter inner ring and a faint grain.
            Color col = Mix(Hex(0xE0452E), Hex(0xB8281A), Clamp01(r / R));
            // The ring spans 0.765R to 0.835R. The tick drawn later stays within about 0.57R, so
            // they do not touch.
            col = Mix(col, Hex(0xF6D2C0), 0.85f * Coverage(std::fabs(r - 0.8f * R) - 0.035f * R));
            const float grain = std::sin(x * 0.9f) * std::sin(y * 1.3f + x * 0.4f);
            // The grain is a fixed function of the pixel position, so each run gives the same
            // picture; it shifts the colour by at most 0.03 either way.
            return Add(col, 0.03f * grain);
        },
        Hex(0x7A1408), 0.015f * s);
    const Vector2 a = c + Vector2{-0.32f * R, 0.02f * R}, b = c + Vector2{-0.08f * R, 0.28f * R},
                  d = c + Vector2{0.38f * R, -0.3f * R};
    kit::Fill(
        canvas,
        [&](float x, float y) {
            // Both strokes share the point b, so their round ends merge into a smooth elbow.
            return std::min(Capsule({x, y}, a, b, 0.085f * R), Capsule({x, y}, b, d, 0.085f * R));
        },
        [](float, float, float) { return Hex(0xFFF6EC); });
    return canvas.ToSprite(std::string(names::kSignedSeal));
}

std::unique_ptr<engine::Sprite> IconPainter::PaintCamera(int size) {
    Canvas canvas(size, size);
    const float s = static_cast<float>(size);
    const Vector2 c = {s * 0.5f, s * 0.5f};
    // The tile: warm ivory, lighter towards the top.
    auto tile = [&](float x, float y) {
        return RoundBox({x, y}, c, {0.46f * s, 0.46f * s}, 0.12f * s);
    };
    kit::Fill(
        canvas, tile,
        [&](float, float y, float) { return Mix(Hex(0xFBF3E2), Hex(0xE6D3B0), Clamp01(y / s)); },
        Hex(0xA8844F), 0.012f * s);
    // The body with the viewfinder's hump on top.
    const Vector2 body = {c.x, c.y + 0.06f * s};
    // The hump's lower edge is at 0.39s and the body's top at 0.36s, so they overlap and get one
    // shadow and one common outline.
    auto camera = [&](float x, float y) {
        const Vector2 p = {x, y};
        return std::min(
            RoundBox(p, body, {0.31f * s, 0.2f * s}, 0.06f * s),
            RoundBox(p, {c.x - 0.08f * s, body.y - 0.22f * s}, {0.11f * s, 0.05f * s}, 0.025f * s));
    };
    kit::Shadow(canvas, camera, {0.01f * s, 0.025f * s}, 0.025f * s, 0.4f);
    kit::Fill(
        canvas, camera,
        [&](float, float y, float) {
            return Mix(Hex(0x5A4636), Hex(0x2B2019),
                       Clamp01((y - body.y + 0.25f * s) / (0.5f * s)));
        },
        Hex(0x1A120C), 0.012f * s);
    // The lens: a gold rim round dark glass with a highlight.
    const float lensR = 0.14f * s;
    // The full gold disc goes down first; the glass, 0.1s in radius, then covers its middle and
    // leaves a rim 0.04s wide.
    kit::Fill(
        canvas,
        [&](float x, float y) {
            return Circle({x, y}, body, lensR);
        },
        [&](float x, float y, float) {
            return kit::Gold(Facing({x, y}, body));
        },
        Hex(0x4A2E06), 0.008f * s);
    kit::Fill(
        canvas,
        [&](float x, float y) {
            return Circle({x, y}, body, 0.1f * s);
        },
        [&](float x, float y, float) {
            const float shine =
                Clamp01(1 - Length(Vector2{x, y} - (body + Vector2{-0.035f * s, -0.035f * s})) /
                                (0.06f * s));
            // Squaring shine tightens the highlight: halfway to its edge the strength is 0.85 x
            // 0.25, about 0.21.
            return Mix(Mix(Hex(0x1E3A52), Hex(0x0B1620),
                           Clamp01(Length(Vector2{x, y} - body) / (0.1f * s))),
                       Hex(0xDDEEFF), 0.85f * shine * shine);
        });
    // The flash.
    kit::Fill(
        canvas,
        [&](float x, float y) {
            // Placed within the body's upper right, about 0.24s from the lens's centre, so it
            // clears the rim at 0.14s.
            return Circle({x, y}, {body.x + 0.21f * s, body.y - 0.11f * s}, 0.03f * s);
        },
        [](float, float, float) { return Hex(0xF4D58A); });
    return canvas.ToSprite(std::string(names::kCameraIcon));
}

}  // namespace game::art
