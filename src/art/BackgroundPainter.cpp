/*
 * Builds one opaque picture from formulas and seeded noise. Paint first works out, for every
 * column, where the top of each of three mountain ranges lies, then fills the rows through
 * ParallelRanges: paper gradient, sun, ranges from far to near, grain. The column heights must be
 * complete before the rows start, because the rows only read them. A row writes just its own
 * pixels, so bands of rows do not depend on one another.
 */
#include "art/BackgroundPainter.h"

#include <cmath>
#include <vector>

#include "art/ArtNames.h"
#include "art/ColorMath.h"
#include "art/Noise.h"
#include "art/Parallel.h"
#include "art/Sdf.h"

namespace game::art {
namespace {

using engine::Color;
using namespace sdf;

struct Ridge {
    float base;  // height of the ridge line, fraction of the picture's height
    float amplitude;
    float frequency;  // number of peaks
    Color ink;
    float opacity;
    float fade;  // depth over which the wash fades into mist, fraction of the height
};

std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

}  // namespace

std::unique_ptr<engine::Sprite> BackgroundPainter::Paint(std::uint32_t seed, int width,
                                                         int height) {
    auto sprite =
        std::make_unique<engine::Sprite>(std::string(names::kMenuBackground), width, height);
    // BoardPainter mixes its seed with a different constant, so one seed given to both does not
    // start them from the same noise.
    const Noise noise(seed ^ 0x4D157u);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const Ridge ridges[] = {
        {0.62f, 0.20f, 5, Hex(0xB4C4BC), 0.50f, 0.07f},
        {0.74f, 0.17f, 4, Hex(0x8FA99E), 0.55f, 0.06f},
        {0.88f, 0.13f, 3, Hex(0x668376), 0.60f, 0.05f},
    };
    // Must equal the number of entries in ridges, since it sizes heights and bounds both loops
    // over the ranges.
    constexpr int kRidges = 3;
    // Ridge heights per column, computed once: a few rounded peaks per range with brush-like
    // unevenness along the top.
    std::vector<float> heights(static_cast<std::size_t>(width) * kRidges);
    for (int r = 0; r < kRidges; ++r) {
        const int peaks = static_cast<int>(ridges[r].frequency);
        for (int x = 0; x < width; ++x) {
            const float u = x / w;
            float shape = 0;
            // The tallest bump wins instead of the sum, so overlapping peaks do not pile up. With
            // hashes from 0 to 1, the 1.2 stretch and 0.1 shift let the centres of five peaks fall
            // between -0.064 and 1.064, just past both sides.
            for (int k = 0; k < peaks; ++k) {
                const float at =
                    (k + 0.15f + 0.7f * noise.Hash(k, r * 5 + 1)) / peaks * 1.2f - 0.1f;
                const float spread = (0.10f + 0.08f * noise.Hash(k, r * 5 + 2)) * (1.4f - 0.2f * r);
                const float tall = 0.55f + 0.45f * noise.Hash(k, r * 5 + 3);
                const float g = (u - at) / spread;
                shape = std::max(shape, tall * std::exp(-g * g));
            }
            shape += 0.12f * (noise.Fbm(u * 14 + r * 7.3f, r * 3.1f, 3) - 0.5f);
            // Rows count downwards, so a larger shape gives a smaller y: at h = 640 the first
            // range goes from 396.8 at shape 0 up to 268.8 at shape 1.
            heights[r * width + x] = (ridges[r].base - ridges[r].amplitude * shape) * h;
        }
    }
    const Color paperTop = Hex(0xF5ECDA), paperMid = Hex(0xEDE3CF), paperLow = Hex(0xD6E0D3);
    const float sunX = 0.76f * w, sunY = 0.13f * h, sunR = 0.075f * w;

    ParallelRanges(
        height,
        [&](int y0, int y1) {
            for (int y = y0; y < y1; ++y) {
                const float v = (y + 0.5f) / h;
                // Both branches give paperMid at v = 0.55, so the two gradients join without a
                // step.
                const Color paper = v < 0.55f ? Mix(paperTop, paperMid, v / 0.55f)
                                              : Mix(paperMid, paperLow, (v - 0.55f) / 0.45f);
                for (int x = 0; x < width; ++x) {
                    const float px = x + 0.5f, py = y + 0.5f;
                    Color c = paper;
                    // A pale vermilion sun with a soft halo.
                    const float ds =
                        std::sqrt((px - sunX) * (px - sunX) + (py - sunY) * (py - sunY));
                    // At 8 radii the halo is down to 0.25 * exp(-10.24), about 0.00001 and far
                    // below a byte step of 1/255, so leaving it out farther away does not show.
                    if (ds < 8 * sunR) {
                        const float halo = ds / (2.5f * sunR);
                        c = Mix(c, Hex(0xF2C9A8), 0.25f * std::exp(-halo * halo));
                        c = Mix(c, Hex(0xEBAA8C), 0.38f * Coverage(ds - sunR));
                    }
                    // Order matters: each range is mixed over the earlier ones, so the lowest and
                    // darkest, last in the table, ends up in front.
                    for (int r = 0; r < kRidges; ++r) {
                        const float top = heights[r * width + x];
                        const float depth = (py - top) / h;
                        // Two pixels above the line are kept so that the soft edge from Coverage
                        // is not cut off.
                        if (depth < -2 / h) continue;
                        const Ridge& ridge = ridges[r];
                        // Ink is densest along the ridge and washes out downwards into mist.
                        const float edge = Coverage(top - py);
                        // The clamp holds wash at 1 on edge pixels above the line; at a depth
                        // equal to fade it has dropped to 0.37.
                        const float wash = std::exp(-std::max(depth, 0.f) / ridge.fade);
                        const float texture =
                            0.9f + 0.2f * noise.Value(px * 0.015f + r * 11, py * 0.05f);
                        const float a = ridge.opacity * edge * (0.12f + 0.88f * wash) * texture;
                        c = Mix(c, ridge.ink, std::min(a, 1.f));
                    }
                    // Paper grain.
                    c = Scale(c, 0.985f + 0.03f * noise.Hash(x, y));
                    std::uint8_t* out =
                        &sprite->pixels[(static_cast<std::size_t>(y) * width + x) * 4];
                    out[0] = ToByte(c.r);
                    out[1] = ToByte(c.g);
                    out[2] = ToByte(c.b);
                    out[3] = 255;
                }
            }
        },
        64);
    ++sprite->version;
    return sprite;
}

}  // namespace game::art
