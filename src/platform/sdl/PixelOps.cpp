#include "platform/sdl/PixelOps.h"

#include <algorithm>
#include <cstdint>

namespace platform {
namespace {

std::size_t Offset(const engine::Sprite& s, int x, int y) {
    return (static_cast<std::size_t>(y) * s.width + x) * 4;
}

}  // namespace

bool PixelOps::IsOpaque(const engine::Sprite& picture) {
    const std::size_t bytes = static_cast<std::size_t>(picture.width) * picture.height * 4;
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
                out[0] = static_cast<std::uint8_t>((r + a / 2) / a);
                out[1] = static_cast<std::uint8_t>((g + a / 2) / a);
                out[2] = static_cast<std::uint8_t>((b + a / 2) / a);
            }
            out[3] = static_cast<std::uint8_t>((a + n / 2) / n);
        }
    }
    return half;
}

void PixelOps::BleedIntoTransparent(engine::Sprite& picture) {
    const engine::Sprite source = picture;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            std::uint8_t* px = &picture.pixels[Offset(picture, x, y)];
            if (px[3] != 0) continue;
            int r = 0, g = 0, b = 0, n = 0;
            for (int ny = std::max(0, y - 1); ny <= std::min(picture.height - 1, y + 1); ++ny) {
                for (int nx = std::max(0, x - 1); nx <= std::min(picture.width - 1, x + 1); ++nx) {
                    const std::uint8_t* q = &source.pixels[Offset(source, nx, ny)];
                    if (q[3] == 0) continue;
                    r += q[0];
                    g += q[1];
                    b += q[2];
                    ++n;
                }
            }
            if (n == 0) continue;
            px[0] = static_cast<std::uint8_t>(r / n);
            px[1] = static_cast<std::uint8_t>(g / n);
            px[2] = static_cast<std::uint8_t>(b / n);
        }
    }
}

}  // namespace platform
