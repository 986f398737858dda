/*
 * Integer rectangle arithmetic with exclusive right and bottom edges, so boxes that merely touch
 * do not overlap.
 */
#pragma once

#include <algorithm>

namespace platform {

// A rectangle of whole screen pixels, [left, right) x [top, bottom).
struct PixelBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    friend bool operator==(const PixelBox&, const PixelBox&) = default;

    bool Empty() const { return right <= left || bottom <= top; }
    bool Overlaps(const PixelBox& o) const {
        return !Empty() && !o.Empty() && left < o.right && o.left < right && top < o.bottom &&
               o.top < bottom;
    }
    // Disjoint boxes give an inverted result, which Empty reports as empty; check it before using
    // the edges.
    PixelBox Intersection(const PixelBox& o) const {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
                std::min(bottom, o.bottom)};
    }
    PixelBox Union(const PixelBox& o) const {
        // Empty boxes are skipped, or a default one would stretch the union to the origin.
        if (Empty()) return o;
        if (o.Empty()) return *this;
        return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
                std::max(bottom, o.bottom)};
    }
};

}  // namespace platform
