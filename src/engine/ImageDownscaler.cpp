/*
 * Averages source pixels into the target pixel whose box covers them. The constructor fixes the
 * mapping and counts the source columns and rows of each box, AddRow adds pixels to the box sums,
 * and Finish divides those sums into a sprite without changing them.
 */
#include "engine/ImageDownscaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

ImageDownscaler::Size ImageDownscaler::FitSize(int width, int height, int maxWidth, int maxHeight) {
    if (width <= maxWidth && height <= maxHeight) return {width, height};
    const double scale =
        std::min(static_cast<double>(maxWidth) / width, static_cast<double>(maxHeight) / height);
    // Rounding can reach 0 on a thin picture: 5000 x 1 fitted into 100 x 100 has scale 0.02, so
    // the height rounds to 0 and is raised to 1.
    return {std::clamp(static_cast<int>(std::lround(width * scale)), 1, maxWidth),
            std::clamp(static_cast<int>(std::lround(height * scale)), 1, maxHeight)};
}

ImageDownscaler::ImageDownscaler(Size source, Size target)
    : source_(source),
      target_(target),
      targetColumn_(static_cast<std::size_t>(source.width)),
      columnCount_(static_cast<std::size_t>(target.width), 0),
      rowCount_(static_cast<std::size_t>(target.height), 0),
      sums_(static_cast<std::size_t>(target.width) * target.height * 4, 0) {
    // Integer division spreads the columns: 5 onto 2 gives 0, 0, 0, 1, 1, so the counts are 3 and
    // 2. AddRow must use the same formula for rows as the count below.
    for (int x = 0; x < source.width; ++x) {
        const int column =
            static_cast<int>(static_cast<std::int64_t>(x) * target.width / source.width);
        targetColumn_[x] = column;
        ++columnCount_[column];
    }
    for (int y = 0; y < source.height; ++y)
        ++rowCount_[static_cast<std::int64_t>(y) * target.height / source.height];
}

void ImageDownscaler::AddRow(int y, const std::uint8_t* rgba, int count, int firstColumn,
                             int columnStep) {
    if (y < 0 || y >= source_.height) return;
    const auto row = static_cast<std::int64_t>(y) * target_.height / source_.height;
    std::uint32_t* sums = sums_.data() + row * target_.width * 4;
    for (int i = 0, x = firstColumn; i < count && x < source_.width; ++i, x += columnStep) {
        const std::uint8_t* p = rgba + static_cast<std::size_t>(i) * 4;
        std::uint32_t* s = sums + targetColumn_[x] * 4;
        const std::uint32_t a = p[3];
        if (a == 255) {
            s[0] += p[0];
            s[1] += p[1];
            s[2] += p[2];
        } else {
            // Weights the colour by alpha, rounded: 200 at alpha 128 adds 100. Finish divides by
            // the alpha sum to undo this.
            s[0] += (p[0] * a + 127) / 255;
            s[1] += (p[1] * a + 127) / 255;
            s[2] += (p[2] * a + 127) / 255;
        }
        s[3] += a;
    }
}

Sprite ImageDownscaler::Finish() const {
    Sprite sprite("", target_.width, target_.height);
    for (int y = 0; y < target_.height; ++y) {
        for (int x = 0; x < target_.width; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * target_.width + x) * 4;
            const std::uint32_t* s = sums_.data() + at;
            std::uint8_t* out = sprite.pixels.data() + at;
            // The count comes from the box's geometry, not from the pixels received, so a box of 4
            // given only 2 opaque pixels gets alpha (510 + 2) / 4 = 128 at full colour.
            const std::uint32_t count = static_cast<std::uint32_t>(columnCount_[x]) *
                                        static_cast<std::uint32_t>(rowCount_[y]);
            if (s[3] == 0 || count == 0) continue;
            // Straight colour = weighted sum / alpha sum; the box's alpha is the mean.
            for (int c = 0; c < 3; ++c)
                out[c] = static_cast<std::uint8_t>(
                    std::min<std::uint64_t>(255, (std::uint64_t{s[c]} * 255 + s[3] / 2) / s[3]));
            out[3] = static_cast<std::uint8_t>((s[3] + count / 2) / count);
        }
    }
    return sprite;
}

}  // namespace engine
