#pragma once

#include "engine/Sprite.h"

namespace platform {

// Pixel work on straight-alpha RGBA pictures before they become textures.
class PixelOps {
public:
    static bool IsOpaque(const engine::Sprite& picture);
    // Half the size (rounded up), each pixel the alpha-weighted mean of up to 2 x 2 pixels, so
    // transparent pixels lend no colour.
    static engine::Sprite Halve(const engine::Sprite& picture);
    // Fully transparent pixels take the mean colour of their visible neighbours. Filtering mixes
    // in the colour of transparent pixels too, and black ones would give every soft edge a dark
    // fringe.
    static void BleedIntoTransparent(engine::Sprite& picture);
};

}  // namespace platform
