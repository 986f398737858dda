/*
 * Builds a stone sprite by stacking two canvas layers, the shared shadow first and the shaded disc
 * over it. A look picked from the variant supplies colours and pattern strengths, while a noise
 * source keyed by seed, variant and kind supplies the pattern itself. Slow-changing texture is
 * computed once on a coarse lattice, then each pixel samples it, derives a dome normal, lights it
 * and blends in its colours. Black and white stones share the geometry but fill and read the three
 * texture channels differently, so the lattice code and the pixel code must change together.
 */
#include "art/StonePainter.h"

#include <cmath>
#include <string>

#include "art/ArtNames.h"
#include "art/Canvas.h"
#include "art/ColorMath.h"
#include "art/Noise.h"
#include "art/Sdf.h"
#include "art/SmoothField.h"
#include "art/StoneShading.h"

namespace game::art {
namespace {

using engine::Color;
using engine::Vector2;
using namespace sdf;
using namespace stone;

// Per-variant look, chosen so that neighbouring stones differ without standing out.
struct StoneLook {
    Color base;
    Color vein;
    float veinStrength;
    // Strength of the shell-like banding; only the white branch reads it, and black looks set it
    // to 0.
    float striation;
    // For black this scales the smooth lattice noise (times 8); for white it scales the per-pixel
    // speckle.
    float grain;
    // Turn of the texture in radians; it moves the pattern, not the lighting.
    float angle;
};

// Looks repeat every eight variants, and the variant must not be negative because it becomes an
// array index. Variant 13 gives i = 5: vein strength 0.35 + 0.08 * 2 = 0.51 and grain 0.035 +
// 0.006 * 1 = 0.041.
StoneLook BlackLook(int variant) {
    static const Color tints[] = {Hex(0x1E2124), Hex(0x1B2126), Hex(0x1F2220), Hex(0x221F21),
                                  Hex(0x1C1F23), Hex(0x20221F), Hex(0x1D2024), Hex(0x222123)};
    const int i = variant % 8;
    return {tints[i], Hex(0x2E3338), 0.35f + 0.08f * (i % 3), 0, 0.035f + 0.006f * (i % 4),
            0.7f * i};
}

StoneLook WhiteLook(int variant) {
    static const Color bases[] = {Hex(0xF2EFE4), Hex(0xEFF0E6), Hex(0xF3EEE2), Hex(0xEEF0E8),
                                  Hex(0xF1EEE6), Hex(0xF0F1E5), Hex(0xF4EFE5), Hex(0xEDEFE6)};
    static const Color veins[] = {Hex(0xC9D8C6), Hex(0xC3D6CB), Hex(0xD9CDB8), Hex(0xC6D3CC),
                                  Hex(0xD4D0C0), Hex(0xC1D5C3), Hex(0xDCCFBE), Hex(0xC7D2D0)};
    const int i = variant % 8;
    return {bases[i], veins[i], 0.5f + 0.1f * (i % 3), (i % 2) ? 0.010f : 0.004f, 0.012f, 0.9f * i};
}

}  // namespace

std::unique_ptr<engine::Sprite> StonePainter::Paint(StoneKind kind, int variant, std::uint32_t seed,
                                                    int size) {
    const bool black = kind == StoneKind::Black;
    const StoneLook look = black ? BlackLook(variant) : WhiteLook(variant);
    // Unsigned arithmetic wraps, which is fine for a key. The full variant goes in, so variants 1
    // and 9 share a look but not a key, and the last term separates white from black.
    const Noise noise(seed * 2654435761u + static_cast<std::uint32_t>(variant) * 97u +
                      (black ? 0u : 7919u));
    const float s = static_cast<float>(size);
    // At size 128 the centre is (64, 61.44) and the radius 55.04, which leaves about 11.5 pixels
    // below the disc for the shadow.
    const Vector2 center = {kCenterX * s, kCenterY * s};
    const float radius = kRadius * s;

    Canvas canvas(size, size);
    ShadowLayer(canvas, center, radius, s, 0.42f, 0.35f);

    // The stone's texture is smooth enough to be sampled on a lattice and interpolated; the
    // per-pixel speckle adds the fine grain back. Texture coordinates are turned per variant so
    // the patterns do not repeat.
    const float ca = std::cos(look.angle), sa = std::sin(look.angle);
    // u and v are fractions of the picture's side, matching the x / s and y / s passed to Sample
    // below. Channels are grain, strata and unused for black; vein, cloud and warp for white.
    const SmoothField texture(48, 3, [&](float u, float v, float* out) {
        const Vector2 q = (Vector2{u * s, v * s} - center) * (1 / radius);
        const Vector2 t = {q.x * ca - q.y * sa, q.x * sa + q.y * ca};
        if (black) {
            out[0] = noise.Fbm(t.x * 5 + 11, t.y * 5 + 3, 2) - 0.5f;
            // The low x and high y frequencies stretch the noise into streaks along t.x.
            out[1] = SmoothStep(0.55f, 1.f, noise.Fbm(t.x * 1.5f + 30, t.y * 7 + 2, 2)) *
                     look.veinStrength;
            out[2] = 0;
        } else {
            // Soft cloudy veins from folded, warped noise.
            const float w1 = noise.Fbm(t.x * 1.6f + 4, t.y * 1.6f + 9, 2);
            const float w2 = noise.Fbm(t.x * 1.6f + 21, t.y * 1.6f + 2, 2);
            // The fold peaks at 1 where the noise is 0.5 and falls off on both sides (0.4 gives
            // 0.8), which turns a level line of the noise into a vein.
            const float fold =
                1 - std::fabs(2 * noise.Fbm(t.x * 1.3f + w1 * 1.8f, t.y * 1.3f + w2 * 1.8f, 3) - 1);
            const float folded = SmoothStep(0.4f, 1.f, fold);
            // This is folded to the power 1.5, which thins the veins: 0.25 becomes 0.125.
            out[0] = folded * std::sqrt(folded) * look.veinStrength;
            out[1] = noise.Value(t.x * 2.5f + 40, t.y * 2.5f);
            out[2] = w1;
        }
    });
    canvas.Layer([&](float x, float y) {
        const Vector2 p = {x, y};
        const float dist = Length(p - center) - radius;
        const float coverage = Coverage(dist);
        if (coverage <= 0) return Color::Clear();
        const Vector2 q = (p - center) * (1 / radius);
        // Antialiased edge pixels lie slightly outside the radius, hence the clamp.
        const float r = std::min(Length(q), 1.f);
        // A low dome whose rim rolls off more steeply, like a lens-shaped stone.
        const float roll = SmoothStep(0.72f, 1.f, r);
        // The tilt is 0.5 up to r = 0.72 and reaches 0.5 * 3.8 = 1.9 at the rim, where the
        // normal's z drops to about 0.47.
        const float tilt = 0.5f * (1 + 2.8f * roll * roll);
        const Vec3 n = Normalized({q.x * tilt, q.y * tilt, 1});
        const float diffuse = std::max(Dot3(n, kLight), 0.f);
        const float nh = std::max(Dot3(n, kHalf), 0.f);
        const float rim = (1 - n.z) * (1 - n.z);
        // Must be the same turn as in the texture callback, so the banding stays aligned with the
        // veins.
        const Vector2 t = {q.x * ca - q.y * sa, q.x * sa + q.y * ca};
        float tex[3];
        texture.Sample(x / s, y / s, tex);

        Color c;
        if (black) {
            const float grain = tex[0];
            const float speck = noise.Hash(static_cast<int>(x), static_cast<int>(y)) - 0.5f;
            const float strata = tex[1];
            c = Mix(look.base, look.vein, strata * 0.5f);
            c = Scale(c, 1 + grain * look.grain * 8 + speck * 0.03f);
            c = Scale(c, 0.62f + 0.75f * diffuse);
            // Broad satin sheen, a small highlight and a faint warm bounce from the board.
            c = Add(c, 0.10f * PowInt(nh, 10) + 0.42f * PowInt(nh, 160));
            const float bounce = rim * SmoothStep(-0.2f, 0.9f, q.x * 0.5f + q.y * 0.85f);
            c = AddRgb(c, Hex(0x6A4A2A), 0.22f * bounce);
            c = Add(c, 0.05f * rim * SmoothStep(0.2f, -0.8f, q.x + q.y));
        } else {
            const float vein = tex[0], cloud = tex[1], w1 = tex[2];
            c = Mix(look.base, look.vein, vein * 0.65f + (cloud - 0.5f) * 0.3f);
            // Fine banding, like shell.
            c = Scale(c, 1 + look.striation * std::sin(t.y * 34 + w1 * 9));
            c = Scale(
                c, 1 + (noise.Hash(static_cast<int>(x), static_cast<int>(y)) - 0.5f) * look.grain);
            // Wrapped light lets shading continue past the point where diffuse would reach zero: a
            // dot product of 0 still gives 0.31. The steepest rim reaches about -0.26, so the
            // result stays positive.
            const float wrap = (Dot3(n, kLight) + 0.45f) / 1.45f;
            c = Scale(c, 0.71f + 0.30f * wrap);
            // Darker rim away from the light keeps the stone readable on pale wood.
            const float away = SmoothStep(-0.3f, 1.f, q.x * 0.55f + q.y * 0.85f);
            // Edge darkening starts at r = 0.78 and reaches 20% on the far side but 9% on the lit
            // side.
            c = Scale(c, 1 - 0.20f * SmoothStep(0.78f, 1.f, r) * (0.45f + 0.55f * away));
            c = Add(c, 0.05f * PowInt(nh, 8) + 0.40f * PowInt(nh, 140));
            c = AddRgb(c, Hex(0x8A6A40), 0.10f * rim * away);
        }
        // Highlights can push channels past 1, so the clamp comes first; alpha is then replaced by
        // the edge coverage.
        c = Clamped(c);
        c.a = coverage;
        return c;
    });

    return canvas.ToSprite(names::Stone(black, variant));
}

}  // namespace game::art
