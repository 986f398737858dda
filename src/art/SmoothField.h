#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

namespace game::art {

// A few smooth texture channels sampled on a coarse lattice over the unit square and
// interpolated bilinearly: the low-frequency parts of a texture at a fraction of the cost of
// evaluating noise for every pixel.
class SmoothField {
  public:
    static constexpr int kMaxChannels = 4;

    // Evaluates fill(u, v, out) at (cells + 1)^2 lattice points; out has `channels` values.
    SmoothField(int cells, int channels,
                const std::function<void(float u, float v, float* out)>& fill);

    // Writes the interpolated channels at (u, v), clamped to the unit square, into out.
    // Inline: it runs for every pixel of the large pictures.
    void Sample(float u, float v, float* out) const {
        const float x = std::clamp(u, 0.f, 1.f) * cells_, y = std::clamp(v, 0.f, 1.f) * cells_;
        const int i = std::min(static_cast<int>(x), cells_ - 1);
        const int j = std::min(static_cast<int>(y), cells_ - 1);
        const float fx = x - i, fy = y - j;
        const std::size_t row = static_cast<std::size_t>(cells_ + 1) * channels_;
        const float* p00 =
            &values_[static_cast<std::size_t>(j) * row + static_cast<std::size_t>(i) * channels_];
        const float* p01 = p00 + row;
        for (int k = 0; k < channels_; ++k) {
            const float top = p00[k] + (p00[k + channels_] - p00[k]) * fx;
            const float bottom = p01[k] + (p01[k + channels_] - p01[k]) * fx;
            out[k] = top + (bottom - top) * fy;
        }
    }

  private:
    int cells_;
    int channels_;
    std::vector<float> values_;
};

}  // namespace game::art
