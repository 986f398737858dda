/*
 * Works directly on the bytes of RGBA sprites: tests opacity, shrinks, resamples, cuts sectors and
 * fills in hidden colour. Halve and Resample weight colour by alpha and divide the weight out
 * again, so their results are straight alpha like their input. MaskSector edits its picture in
 * place, while the resizing and bleeding functions return new ones. The functions share no state
 * beyond the Offset helper.
 */
#include "platform/sdl/PixelOps.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace platform {
namespace {

// Byte offset of a pixel's red value: in a picture 10 wide, (3, 2) is at (2 * 10 + 3) * 4 = 92.
// The cast comes first so that large pictures do not overflow int.
std::size_t Offset(const engine::Sprite& s, int x, int y) {
    return (static_cast<std::size_t>(y) * s.width + x) * 4;
}

}  // namespace

bool PixelOps::IsOpaque(const engine::Sprite& picture) {
    const std::size_t bytes = static_cast<std::size_t>(picture.width) * picture.height * 4;
    // Index 3 is the first alpha byte. A picture with no pixels counts as opaque.
    for (std::size_t i = 3; i < bytes; i += 4)
        if (picture.pixels[i] != 255) return false;
    return true;
}

engine::Sprite PixelOps::Halve(const engine::Sprite& picture) {
    engine::Sprite half(picture.name, std::max(1, (picture.width + 1) / 2),
                        std::max(1, (picture.height + 1) / 2));
    for (int y = 0; y < half.height; ++y) {
        for (int x = 0; x < half.width; ++x) {
            std::uint32_t r = 0, g = 0, b = 0, a = 0, n = 0;
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    const int sx = 2 * x + dx, sy = 2 * y + dy;
                    // With an odd size the last column or row has no partner: width 5 gives 3, and
                    // the third output column averages source column 4 alone. `n` counts the
                    // pixels really read.
                    if (sx >= picture.width || sy >= picture.height) continue;
                    const std::uint8_t* p = &picture.pixels[Offset(picture, sx, sy)];
                    r += p[0] * p[3];
                    g += p[1] * p[3];
                    b += p[2] * p[3];
                    a += p[3];
                    ++n;
                }
            }
            std::uint8_t* out = &half.pixels[Offset(half, x, y)];
            if (a > 0) {
                // Adding half the divisor rounds to nearest. One opaque pixel of red 255 among
                // three transparent ones gives r = 65025 and a = 255, so red stays 255 while alpha
                // becomes (255 + 2) / 4 = 64. When a is 0 there is no colour to recover and
                // dividing would fail.
                out[0] = static_cast<std::uint8_t>((r + a / 2) / a);
                out[1] = static_cast<std::uint8_t>((g + a / 2) / a);
                out[2] = static_cast<std::uint8_t>((b + a / 2) / a);
            }
            out[3] = static_cast<std::uint8_t>((a + n / 2) / n);
        }
    }
    return half;
}

engine::Sprite PixelOps::Resample(const engine::Sprite& picture, int width, int height) {
    engine::Sprite out(picture.name, std::max(1, width), std::max(1, height));
    const float sx = static_cast<float>(picture.width) / out.width;
    const float sy = static_cast<float>(picture.height) / out.height;
    for (int y = 0; y < out.height; ++y) {
        // Maps pixel centres to pixel centres. Shrinking 4 rows to 2, row 0 lands at 0.5 * 2 - 0.5
        // = 0.5, halfway between source rows 0 and 1. The clamp makes positions beyond the outer
        // centres repeat the edge row.
        const float fy = std::clamp((y + 0.5f) * sy - 0.5f, 0.f, picture.height - 1.f);
        const int y0 = static_cast<int>(fy);
        const int y1 = std::min(y0 + 1, picture.height - 1);
        const float wy = fy - y0;
        for (int x = 0; x < out.width; ++x) {
            const float fx = std::clamp((x + 0.5f) * sx - 0.5f, 0.f, picture.width - 1.f);
            const int x0 = static_cast<int>(fx);
            const int x1 = std::min(x0 + 1, picture.width - 1);
            const float wx = fx - x0;
            float r = 0, g = 0, b = 0, a = 0;
            const int xs[2] = {x0, x1};
            const int ys[2] = {y0, y1};
            const float wxs[2] = {1 - wx, wx};
            const float wys[2] = {1 - wy, wy};
            for (int j = 0; j < 2; ++j) {
                for (int i = 0; i < 2; ++i) {
                    const std::uint8_t* p = &picture.pixels[Offset(picture, xs[i], ys[j])];
                    // The position weights sum to 1, so `a` ends as the interpolated alpha on the
                    // 0 to 255 scale. Halfway between an opaque and a transparent pixel it is
                    // 127.5, stored as 128, and the colour is the opaque pixel's own.
                    const float w = wxs[i] * wys[j] * p[3];
                    r += p[0] * w;
                    g += p[1] * w;
                    b += p[2] * w;
                    a += w;
                }
            }
            std::uint8_t* o = &out.pixels[Offset(out, x, y)];
            if (a > 0) {
                o[0] = static_cast<std::uint8_t>(std::lround(std::min(255.f, r / a)));
                o[1] = static_cast<std::uint8_t>(std::lround(std::min(255.f, g / a)));
                o[2] = static_cast<std::uint8_t>(std::lround(std::min(255.f, b / a)));
            }
            o[3] = static_cast<std::uint8_t>(std::lround(std::min(255.f, a)));
        }
    }
    return out;
}

void PixelOps::MaskSector(engine::Sprite& picture, float startDegrees, float sweepDegrees) {
    // A counter-clockwise sweep covers the clockwise one that ends where it starts.
    float sweep = std::min(std::abs(sweepDegrees), 360.f);
    // Start 90 with sweep -90 becomes start 0 with sweep 90, so the rest handles clockwise sweeps
    // only.
    const float start = sweepDegrees >= 0 ? startDegrees : startDegrees - sweep;
    const float rx = picture.width / 2.f, ry = picture.height / 2.f;
    const float radius = std::min(rx, ry);
    constexpr float RADIANS = std::numbers::pi_v<float> / 180.f;
    // The cuts' directions in pixels (the ellipse stretches the circle's), as unit vectors:
    // the cross product with one is the signed distance from that cut, positive clockwise.
    auto direction = [&](float degrees) {
        const float x = std::cos(degrees * RADIANS) * rx, y = std::sin(degrees * RADIANS) * ry;
        // The lower bound keeps the division below from dividing by zero.
        const float length = std::max(std::sqrt(x * x + y * y), 1e-6f);
        return std::pair{x / length, y / length};
    };
    const auto [ax, ay] = direction(start);
    const auto [bx, by] = direction(start + sweep);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            std::uint8_t* p = &picture.pixels[Offset(picture, x, y)];
            if (p[3] == 0) continue;
            const float qx = x + 0.5f - rx, qy = y + 0.5f - ry;
            const float nx = qx / rx, ny = qy / ry;
            // The distance from the centre is 1 on the rim, which gives a coverage of 0.5.
            // Multiplying by the smaller radius turns the remainder into roughly pixels, so the
            // fade is about one pixel wide.
            float coverage =
                std::clamp((1 - std::sqrt(nx * nx + ny * ny)) * radius + 0.5f, 0.f, 1.f);
            // At a full turn both cuts lie on the same line, and testing them would leave a faint
            // seam through the ellipse.
            if (coverage > 0 && sweep < 360) {
                // For start 0 and sweep 90 in a square picture the cuts are (1, 0) and (0, 1), so
                // these become qy and qx: both are positive in the lower right quarter.
                const float afterStart = ax * qy - ay * qx;
                const float beforeEnd = qx * by - qy * bx;
                // Up to a half turn the sector is where both hold, beyond it where either does.
                const float inside = sweep <= 180 ? std::min(afterStart, beforeEnd)
                                                  : std::max(afterStart, beforeEnd);
                coverage *= std::clamp(inside + 0.5f, 0.f, 1.f);
            }
            // Scales the existing alpha, so pixels that were already translucent stay so; colour
            // is untouched.
            p[3] = static_cast<std::uint8_t>(std::lround(p[3] * coverage));
        }
    }
}

std::optional<engine::Sprite> PixelOps::BleedIntoTransparent(const engine::Sprite& picture) {
    const std::size_t bytes = static_cast<std::size_t>(picture.width) * picture.height * 4;
    std::size_t first = 3;
    // Looks for a transparent pixel before copying, so pictures without one cost only this scan.
    while (first < bytes && picture.pixels[first] != 0)
        first += 4;
    if (first >= bytes) return std::nullopt;

    engine::Sprite out = picture;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            std::uint8_t* px = &out.pixels[Offset(out, x, y)];
            // Only colour changes below. Alpha stays 0, so a filled pixel never serves as a
            // visible neighbour and colour spreads just one pixel outwards.
            if (px[3] != 0) continue;
            int r = 0, g = 0, b = 0, n = 0;
            for (int ny = std::max(0, y - 1); ny <= std::min(picture.height - 1, y + 1); ++ny) {
                for (int nx = std::max(0, x - 1); nx <= std::min(picture.width - 1, x + 1); ++nx) {
                    const std::uint8_t* q = &picture.pixels[Offset(picture, nx, ny)];
                    // Visible neighbours count equally, whatever their alpha: reds of 200 and 100
                    // give 150.
                    if (q[3] == 0) continue;
                    r += q[0];
                    g += q[1];
                    b += q[2];
                    ++n;
                }
            }
            // With no visible neighbour the pixel keeps its colour.
            if (n == 0) continue;
            px[0] = static_cast<std::uint8_t>(r / n);
            px[1] = static_cast<std::uint8_t>(g / n);
            px[2] = static_cast<std::uint8_t>(b / n);
        }
    }
    return out;
}

}  // namespace platform
