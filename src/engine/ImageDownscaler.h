#pragma once

#include <cstdint>
#include <vector>

#include "engine/Sprite.h"

namespace engine {

// Shrinks a picture by averaging boxes of source pixels, fed one source row at a time in any
// order (the passes of an interlaced PNG come that way), so the full-size picture is never held.
// Colours are averaged by weight of their alpha; opaque boxes give their exact mean.
class ImageDownscaler {
public:
    struct Size {
        int width = 0;
        int height = 0;
    };

    // The size of a width x height picture scaled down to fit within maxWidth x maxHeight, aspect
    // kept, at least 1 x 1; a picture that fits keeps its size.
    static Size FitSize(int width, int height, int maxWidth, int maxHeight);

    ImageDownscaler(Size source, Size target);

    // `count` RGBA pixels of source row y, at columns firstColumn, firstColumn + columnStep, ...
    void AddRow(int y, const std::uint8_t* rgba, int count, int firstColumn = 0,
                int columnStep = 1);
    // The averaged picture. Boxes that got no pixel are transparent black.
    Sprite Finish() const;

private:
    Size source_;
    Size target_;
    std::vector<int> targetColumn_;  // by source column
    std::vector<int> columnCount_;   // source columns per target column
    std::vector<int> rowCount_;      // source rows per target row
    // Per target pixel: alpha-weighted red, green, blue, and alpha, each summed over its box.
    std::vector<std::uint32_t> sums_;
};

}  // namespace engine
