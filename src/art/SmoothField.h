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

    // The lattice interpolated to one v, for sampling many points along a row: SampleRow(row,
    // u, out) then gives the same values as Sample(u, v, out), for less work.
    void RowAt(float v, std::vector<float>& row) const {
        const float y = std::clamp(v, 0.f, 1.f) * cells_;
        const int j = std::min(static_cast<int>(y), cells_ - 1);
        const float fy = y - j;
        const std::size_t width = static_cast<std::size_t>(cells_ + 1) * channels_;
        row.resize(width);
        const float* top = &values_[static_cast<std::size_t>(j) * width];
        const float* bottom = top + width;
        for (std::size_t k = 0; k < width; ++k)
            row[k] = top[k] + (bottom[k] - top[k]) * fy;
    }
    void SampleRow(const std::vector<float>& row, float u, float* out) const {
        const float x = std::clamp(u, 0.f, 1.f) * cells_;
        const int i = std::min(static_cast<int>(x), cells_ - 1);
        const float fx = x - i;
        const float* p = &row[static_cast<std::size_t>(i) * channels_];
        for (int k = 0; k < channels_; ++k)
            out[k] = p[k] + (p[k + channels_] - p[k]) * fx;
    }

private:
    int cells_;
    int channels_;
    std::vector<float> values_;
};

}  // namespace game::art
