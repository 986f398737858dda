/*
 * Fills the lattice once, at construction; sampling afterwards only reads it.
 */
#include "art/SmoothField.h"

#include <algorithm>

namespace game::art {

// Sizing values_ uses the limited cells_ and channels_, so both must stay declared before it.
SmoothField::SmoothField(int cells, int channels,
                         const std::function<void(float, float, float*)>& fill)
    : cells_(std::max(cells, 1)),
      channels_(std::clamp(channels, 1, kMaxChannels)),
      values_(static_cast<std::size_t>(cells_ + 1) * (cells_ + 1) * channels_) {
    // Has room for kMaxChannels, though only channels_ values are kept.
    float scratch[kMaxChannels];
    for (int j = 0; j <= cells_; ++j) {
        for (int i = 0; i <= cells_; ++i) {
            fill(static_cast<float>(i) / cells_, static_cast<float>(j) / cells_, scratch);
            std::copy(scratch, scratch + channels_,
                      &values_[(static_cast<std::size_t>(j) * (cells_ + 1) + i) * channels_]);
        }
    }
}

}  // namespace game::art
