// libFuzzer target: the PNG and JPEG decoder on any bytes (custom avatars come from the player).
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/ImageCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Small limits keep each run fast; the checks against them are what is under test.
    engine::ImageLimits limits;
    limits.maxWidth = 512;
    limits.maxHeight = 512;
    limits.maxPixels = 512 * 512;
    const engine::ImageDecodeResult result =
        engine::ImageCodec::Decode(std::span<const std::uint8_t>(data, size), limits);
    if (result.success) {
        const engine::Sprite& sprite = result.sprite;
        const auto expected = static_cast<std::size_t>(sprite.width) * sprite.height * 4;
        if (sprite.width <= 0 || sprite.height <= 0 || sprite.width > limits.maxWidth ||
            sprite.height > limits.maxHeight || sprite.pixels.size() != expected) {
            __builtin_trap();
        }
    }
    return 0;
}
