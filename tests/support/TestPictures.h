#pragma once

#include <cstdint>
#include <vector>

#include "engine/Sprite.h"

// Picture files for tests, made with the codec libraries themselves.
namespace test_pictures {

using Bytes = std::vector<std::uint8_t>;

// Four flat quadrants (red, green, blue, white from the top left), opaque.
engine::Sprite Quadrants(int width, int height);
Bytes Png(const engine::Sprite& sprite);
// A JPEG of the four quadrants (grey takes each red component); noise makes the compressed data
// dominate the file.
Bytes Jpeg(int width, int height, bool gray = false, bool noisy = false);

}  // namespace test_pictures
