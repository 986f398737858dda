#pragma once

namespace game::art {

// The fixed edges of a picture meant to be stretched as nine slices, in pixels.
struct SliceBorder {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend constexpr bool operator==(SliceBorder, SliceBorder) = default;
};

}  // namespace game::art
