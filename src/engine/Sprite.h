#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A picture: straight-alpha RGBA pixels, row by row from the top. Sprites are owned by the
// Resources registry (or by whoever made them) and referred to by plain pointers; the name is
// what game code compares (a stone's identity key is its picture's name).
struct Sprite {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes
    // Bumped whenever pixels change, so the renderer knows to refresh its texture.
    std::uint32_t version = 0;

    Sprite() = default;
    Sprite(std::string spriteName, int w, int h)
        : name(std::move(spriteName)),
          width(w),
          height(h),
          pixels(static_cast<std::size_t>(w) * h * 4, 0) {}
};

}  // namespace engine
