#include "art/Canvas.h"

#include <cmath>
#include <cstdint>

namespace game::art {
namespace {

std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

// Working buffers are kept per thread and reused: freed large blocks go back to the system and
// would be faulted in again, page by page, for every picture.
std::vector<std::vector<float>>& SparePixels() {
    thread_local std::vector<std::vector<float>> spare;
    return spare;
}

}  // namespace

void Canvas::ReleaseSpareBuffers() { std::vector<std::vector<float>>().swap(SparePixels()); }

Canvas::Canvas(int width, int height) : width_(width), height_(height) {
    auto& spare = SparePixels();
    if (!spare.empty()) {
        pixels_ = std::move(spare.back());
        spare.pop_back();
    }
    pixels_.assign(static_cast<std::size_t>(width) * height * 4, 0.f);
}

Canvas::~Canvas() {
    auto& spare = SparePixels();
    if (spare.size() < 4) spare.push_back(std::move(pixels_));
}

void Canvas::DrawSprite(const engine::Sprite& sprite, int offsetX, int offsetY) {
    for (int y = 0; y < sprite.height; ++y) {
        const int ty = y + offsetY;
        if (ty < 0 || ty >= height_) continue;
        for (int x = 0; x < sprite.width; ++x) {
            const int tx = x + offsetX;
            if (tx < 0 || tx >= width_) continue;
            const std::uint8_t* p =
                &sprite.pixels[(static_cast<std::size_t>(y) * sprite.width + x) * 4];
            Blend(tx, ty, {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f});
        }
    }
}

std::unique_ptr<engine::Sprite> Canvas::ToSprite(std::string name) const {
    auto sprite = std::make_unique<engine::Sprite>(std::move(name), width_, height_);
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        const float* p = &pixels_[i];
        std::uint8_t* out = &sprite->pixels[i];
        const std::uint8_t alpha = ToByte(p[3]);
        // Fully transparent pixels carry no colour, so identical pictures compare equal.
        const float inverse = alpha ? 1 / p[3] : 0;
        out[0] = ToByte(p[0] * inverse);
        out[1] = ToByte(p[1] * inverse);
        out[2] = ToByte(p[2] * inverse);
        out[3] = alpha;
    }
    ++sprite->version;
    return sprite;
}

}  // namespace game::art
