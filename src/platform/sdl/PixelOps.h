#pragma once

#include <optional>

#include "engine/Sprite.h"

namespace platform {

// Pixel work on straight-alpha RGBA pictures before they become textures.
class PixelOps {
public:
    static bool IsOpaque(const engine::Sprite& picture);
    // Half the size (rounded up), each pixel the alpha-weighted mean of up to 2 x 2 pixels, so
    // transparent pixels lend no colour.
    static engine::Sprite Halve(const engine::Sprite& picture);
    // Resampled to width x height by bilinear interpolation of coverage-weighted colour; meant
    // for sizes no smaller than half the picture's (halve it first otherwise).
    static engine::Sprite Resample(const engine::Sprite& picture, int width, int height);
    // Keeps only the sector of the ellipse inscribed in the picture that starts at
    // `startDegrees` (0 points right, angles grow clockwise on screen) and sweeps
    // `sweepDegrees` (negative: counter-clockwise): alpha is scaled by each pixel's coverage,
    // with a one-pixel soft edge along the cuts and the ellipse.
    static void MaskSector(engine::Sprite& picture, float startDegrees, float sweepDegrees);
    // A copy in which fully transparent pixels take the mean colour of their visible neighbours.
    // Filtering mixes in the colour of transparent pixels too, and black ones would give every
    // soft edge a dark fringe. None when the picture has no transparent pixel.
    static std::optional<engine::Sprite> BleedIntoTransparent(const engine::Sprite& picture);
};

}  // namespace platform
