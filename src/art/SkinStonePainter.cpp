/*
 * Renders stone pictures one pixel at a time, using signed distances for shapes and noise for
 * texture. Paint takes a Material from the table, tints it for the variant, samples a coarse
 * texture lattice, and then lets Surface colour each point before lighting is applied to the
 * result. The side, style and variant seed the noise, so painting the same stone again gives the
 * same picture. Icons reuse Paint at a smaller size and draw the two results over a tile.
 */
#include "art/SkinStonePainter.h"

#include <cmath>

#include "art/Canvas.h"
#include "art/ColorMath.h"
#include "art/Noise.h"
#include "art/PaintKit.h"
#include "art/Sdf.h"
#include "art/SmoothField.h"
#include "art/StoneShading.h"

namespace game::art {
namespace {

using engine::Color;
using engine::Vector2;
using namespace sdf;
using namespace stone;

enum class Pattern { Cloud, Glass, Brushed, Lacquer, Petals, Mark };

// Surface blends base and accent according to pattern. Paint then multiplies by ambient plus
// diffuse light and adds the sheen (a broad highlight) and the specular one, which a higher
// specPower makes tighter.
struct Material {
    Color base;
    Color accent;
    Pattern pattern;
    float ambient;
    float diffuse;
    float specular;
    unsigned specPower;
    float sheen;
};

Material MaterialOf(StoneStyle style, bool black) {
    switch (style) {
        case StoneStyle::Jade:
            return black
                       ? Material{Hex(0x15251C),
                                  Hex(0x3A6B50),
                                  Pattern::Cloud,
                                  0.55f,
                                  0.6f,
                                  0.45f,
                                  90,
                                  0.10f}
                       : Material{
                             Hex(0xEFE7D0), Hex(0xCFC196), Pattern::Cloud, 0.72f, 0.32f, 0.40f, 90,
                             0.06f};
        case StoneStyle::Glass:
            return black ? Material{Hex(0x131C48), Hex(0x5B82E0), Pattern::Glass, 0.55f, 0.5f,
                                    0.85f,         260,           0.10f}
                         : Material{Hex(0xCFE3EA), Hex(0xFFFFFF), Pattern::Glass, 0.74f, 0.3f,
                                    0.75f,         260,           0.08f};
        case StoneStyle::Metal:
            return black
                       ? Material{Hex(0x2E2623),
                                  Hex(0x8A6A48),
                                  Pattern::Brushed,
                                  0.5f,
                                  0.7f,
                                  0.55f,
                                  36,
                                  0.18f}
                       : Material{
                             Hex(0xBFC3CA), Hex(0xF6F8FC), Pattern::Brushed, 0.62f, 0.5f, 0.55f, 36,
                             0.16f};
        case StoneStyle::Lacquer:
            return black
                       ? Material{Hex(0x120E0D), Hex(0xD9A93E), Pattern::Lacquer, 0.6f, 0.5f, 0.9f,
                                  320,           0.12f}
                       : Material{Hex(0xB3261A), Hex(0xD9A93E), Pattern::Lacquer, 0.6f, 0.5f, 0.9f,
                                  320,           0.12f};
        case StoneStyle::Porcelain:
            return black
                       ? Material{Hex(0x1E3D8C), Hex(0xE9EEF6), Pattern::Petals, 0.6f, 0.5f, 0.7f,
                                  180,           0.08f}
                       : Material{Hex(0xF4F5F1), Hex(0x2A4C9A), Pattern::Petals, 0.74f, 0.3f, 0.7f,
                                  180,           0.06f};
        case StoneStyle::Contrast:
            return black ? Material{Hex(0x1C1C1C),
                                    Hex(0xF2F2F2),
                                    Pattern::Mark,
                                    0.7f,
                                    0.35f,
                                    0.18f,
                                    40,
                                    0.f}
                         : Material{Hex(0xF6F6F4),
                                    Hex(0x151515),
                                    Pattern::Mark,
                                    0.82f,
                                    0.2f,
                                    0.18f,
                                    40,
                                    0.f};
    }
    // Reached only for a value outside the enum. Each enumerator has its own case above.
    return {};
}

// The pattern's own colour at a point of the disc, before lighting. q: disc coordinates (-1..1),
// t: q turned per variant, tex: smooth channels.
Color Surface(const Material& m, bool black, Vector2 q, Vector2 t, const float* tex, float r) {
    switch (m.pattern) {
        case Pattern::Cloud: {
            // The accent's share runs from 0.15 to 0.65 as the vein channel goes from 0 to 1.
            Color c = Mix(m.base, m.accent, 0.15f + tex[0] * 0.5f);
            // Light scattered inside the stone glows on the side away from the light.
            const float glow = SmoothStep(1.f, 0.1f, Length(q - Vector2{0.3f, 0.38f}));
            return AddRgb(c, m.accent, (black ? 0.35f : 0.12f) * glow);
        }
        case Pattern::Glass: {
            Color c = Mix(m.base, m.accent, 0.15f * tex[1]);
            // Light focused through the glass lands opposite the highlight.
            const float caustic =
                std::exp(-Dot(q - Vector2{0.34f, 0.42f}, q - Vector2{0.34f, 0.42f}) / 0.07f);
            // The spot has full strength at (0.34, 0.42) and falls to 1/e about 0.26 radii away,
            // where the squared distance is 0.07.
            c = Mix(c, Mix(m.base, m.accent, 0.8f), caustic * (black ? 0.75f : 0.5f));
            return Mix(c, m.accent, 0.35f * SmoothStep(0.7f, 1.f, r));
        }
        case Pattern::Brushed: {
            // Fine concentric turning marks, unevenly deep.
            const float rings = 0.5f + 0.5f * std::sin(r * 150 + tex[0] * 14);
            // The sine's 150 radians per radius give about 24 rings from centre to edge; tex[0]
            // shifts their phase, so they waver. Brightness swings between 0.9 and 1.06.
            return Scale(Mix(m.base, m.accent, 0.12f * tex[1]), 0.9f + 0.16f * rings);
        }
        case Pattern::Lacquer: {
            // A gold ring from r = 0.795 to 0.885. Coverage gets pixel distances at the stone's
            // edge; here the factor 60 scales disc units instead, so the softness of the line is a
            // fixed share of the radius at every picture size.
            const float band = Coverage((std::fabs(r - 0.84f) - 0.045f) * 60);
            Color c = Scale(m.base, 0.95f + 0.1f * tex[1]);
            // Uses q rather than the turned t, so the gold's shading keeps its direction on every
            // variant.
            return Mix(c, kit::Gold(-q.x * 0.6f - q.y * 0.8f), band);
        }
        case Pattern::Petals: {
            const float angle = std::atan2(t.y, t.x);
            // Negative inside the flower. The cosine makes five lobes, with the edge moving
            // between r = 0.29 and r = 0.55; taking the angle from t turns the flower with the
            // variant.
            const float petal = r - (0.42f + 0.13f * std::cos(5 * angle));
            const float outline = Coverage((std::fabs(petal) - 0.035f) * 70);
            const float heart = Coverage((r - 0.12f) * 70);
            const float rim = Coverage((std::fabs(r - 0.78f) - 0.025f) * 70);
            // Taking the maximum joins the three shapes without doubling the ink where they
            // overlap.
            const float ink = std::max({outline, heart, rim}) * (0.82f + 0.18f * tex[1]);
            return Mix(m.base, m.accent, ink);
        }
        case Pattern::Mark: {
            // Upright marks, the same on every variant: shape, not hue, tells the sides apart.
            const float mark = black ? Coverage((std::fabs(r - 0.5f) - 0.07f) * 70)
                                     : Coverage((std::fabs(q.x) + std::fabs(q.y) - 0.3f) * 70);
            return Mix(Scale(m.base, 1 + 0.03f * (tex[1] - 0.5f)), m.accent, mark);
        }
    }
    return m.base;
}

}  // namespace

std::string SkinStonePainter::Name(StoneStyle style, bool black, int variant) {
    return std::string(IdOf(style)) + (black ? "_black_" : "_white_") + std::to_string(variant);
}

// Takes the size from into.width alone, so the picture must be square. Only its pixels are
// replaced: the name stays, and version is left for the caller to advance.
void SkinStonePainter::Paint(StoneStyle style, bool black, int variant, engine::Sprite& into) {
    Material m = MaterialOf(style, black);
    // Side, style and variant all enter the seed, so each stone draws its own noise. The unsigned
    // arithmetic wraps instead of overflowing.
    const Noise noise(0x51E7u * (static_cast<std::uint32_t>(style) + 3) +
                      static_cast<std::uint32_t>(variant) * 977u + (black ? 0u : 131u));
    // Subtle per-variant tint: a little lighter or darker, a little towards the accent.
    const float shade = 1 + 0.05f * (noise.Hash(variant, 1) - 0.5f);
    m.base = Mix(Scale(m.base, shade), m.accent, 0.04f * noise.Hash(variant, 2));
    // Marks stay upright. Other patterns turn by 1.13 radians per variant, so variants 0 to 5 go
    // from 0.4 to 6.05, within one full circle. For the five-lobed flower, which repeats every
    // 1.257 radians, each step still shows as a shift of about 0.127.
    const float angle = m.pattern == Pattern::Mark ? 0.f : 1.13f * variant + 0.4f;
    const float ca = std::cos(angle), sa = std::sin(angle);

    const int size = into.width;
    const float s = static_cast<float>(size);
    const Vector2 center = {StonePainter::kCenterX * s, StonePainter::kCenterY * s};
    const float radius = StonePainter::kRadius * s;

    Canvas canvas(size, size);
    ShadowLayer(canvas, center, radius, s, 0.40f, 0.32f);
    // Noise is evaluated at only 41 x 41 lattice points, whatever the picture's size. The lattice
    // spans the whole picture, so u and v are first converted to disc coordinates and turned.
    const SmoothField texture(40, 2, [&](float u, float v, float* out) {
        const Vector2 q = (Vector2{u * s, v * s} - center) * (1 / radius);
        const Vector2 t = {q.x * ca - q.y * sa, q.x * sa + q.y * ca};
        const float w = noise.Fbm(t.x * 1.7f + 5, t.y * 1.7f + 9, 2);
        // Folding the noise makes ridges: a value of 0.5 gives 1, while 0 and 1 both give 0.
        // Offsetting the coordinates by w bends the ridges so they look like veins.
        const float fold =
            1 - std::fabs(2 * noise.Fbm(t.x * 1.4f + w * 1.6f, t.y * 1.4f + w * 1.2f, 3) - 1);
        out[0] = SmoothStep(0.35f, 1.f, fold);
        // The offsets read a different region of the noise, which keeps this mottling independent
        // of the veins in channel 0.
        out[1] = noise.Fbm(t.x * 3 + 20, t.y * 3 + 4, 2);
    });
    canvas.Layer([&](float x, float y) {
        const Vector2 p = {x, y};
        const float coverage = Coverage(Length(p - center) - radius);
        if (coverage <= 0) return Color::Clear();
        const Vector2 q = (p - center) * (1 / radius);
        // Pixels on the softened edge can lie slightly outside the disc, hence the limit at 1.
        const float r = std::min(Length(q), 1.f);
        const float roll = SmoothStep(0.7f, 1.f, r);
        // Shapes a shallow dome with a rounded rim. Up to r = 0.7 the tilt is 0.5; at r = 1 it
        // reaches 0.5 * 3.8 = 1.9, so the normal leans about 62 degrees there.
        const float tilt = 0.5f * (1 + 2.8f * roll * roll);
        const Vec3 n = Normalized({q.x * tilt, q.y * tilt, 1});
        const float lambert = std::max(Dot3(n, kLight), 0.f);
        const float nh = std::max(Dot3(n, kHalf), 0.f);
        const Vector2 t = {q.x * ca - q.y * sa, q.x * sa + q.y * ca};
        float tex[2];
        // Sampled by picture position, not by t: the turn was already applied when the lattice was
        // filled, and doing it here would turn the pattern twice.
        texture.Sample(x / s, y / s, tex);

        Color c = Surface(m, black, q, t, tex, r);
        if (m.pattern == Pattern::Brushed) {
            // Metal mirrors its surroundings: bright above, dark below.
            const float sky = SmoothStep(0.7f, -0.7f, n.y + 0.3f * n.x);
            c = Scale(c, 0.55f + 0.75f * sky);
        }
        c = Scale(c, m.ambient + m.diffuse * lambert);
        // Highlights are added after the multiplication by light, so they show at full strength
        // even on a nearly black stone.
        c = Add(c, m.sheen * PowInt(nh, 10) + m.specular * PowInt(nh, m.specPower));
        c = Scale(c, 1 - 0.18f * SmoothStep(0.8f, 1.f, r));
        // Keyed to whole pixels rather than disc coordinates, so the grain stays one pixel fine at
        // any size.
        const float grain = noise.Hash(static_cast<int>(x), static_cast<int>(y)) - 0.5f;
        c = Scale(c, 1 + grain * 0.02f);
        // The added highlights can push channels past 1, so they are limited before the colour is
        // stored. Alpha comes last, replacing whatever the colour arithmetic left in it.
        c = Clamped(c);
        c.a = coverage;
        return c;
    });
    std::unique_ptr<engine::Sprite> painted = canvas.ToSprite(into.name);
    into.pixels = std::move(painted->pixels);
}

std::unique_ptr<engine::Sprite> SkinStonePainter::Paint(StoneStyle style, bool black, int variant,
                                                        int size) {
    auto sprite = std::make_unique<engine::Sprite>(Name(style, black, variant), size, size);
    Paint(style, black, variant, *sprite);
    // Marks the new pixels as a change; the overload that paints into an existing picture does not
    // do this.
    ++sprite->version;
    return sprite;
}

void SkinStonePainter::PaintIcon(StoneStyle style, engine::Sprite& into) {
    const int size = into.width;
    const float s = static_cast<float>(size);
    Canvas canvas(size, size);
    const Vector2 center = {s / 2, s / 2};
    // A pale rounded tile, so dark and light stones both stand out.
    kit::Fill(
        canvas,
        [&](float x, float y) {
            return RoundBox({x, y}, center, {0.47f * s, 0.47f * s}, 0.14f * s);
        },
        [&](float, float y, float) { return Mix(Hex(0xF3E6C8), Hex(0xDCC59A), y / s); },
        Hex(0xB08A52), 0.012f * s);
    // For a 100-pixel icon each stone's picture is 62 pixels wide: the dark one starts at (4, 5)
    // and the light one at (34, 36). They overlap in the middle, and the light one, drawn second,
    // lies on top.
    const int stone = static_cast<int>(0.62f * s);
    engine::Sprite dark("", stone, stone), light("", stone, stone);
    Paint(style, true, 0, dark);
    Paint(style, false, 0, light);
    canvas.DrawSprite(dark, static_cast<int>(0.04f * s), static_cast<int>(0.05f * s));
    canvas.DrawSprite(light, size - stone - static_cast<int>(0.04f * s),
                      size - stone - static_cast<int>(0.02f * s));
    into.pixels = std::move(canvas.ToSprite(into.name)->pixels);
}

}  // namespace game::art
