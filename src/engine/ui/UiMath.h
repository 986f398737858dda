/*
 * Inline helpers that pick a vector component by axis, clamp and interpolate numbers, and
 * intersect or overlap-test rectangles.
 */
#pragma once

#include <algorithm>

#include "engine/Vector2.h"

// Small helpers shared by the widget sources.
namespace engine::ui::detail {

inline float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
inline float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

inline float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// Rectangles that do not meet give a zero size, never a negative one: spans 0 to 10 and 20 to 25
// give width 0.
inline Rect Intersect(const Rect& a, const Rect& b) {
    const float left = std::max(a.x, b.x);
    const float top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float bottom = std::min(a.y + a.height, b.y + b.height);
    return {left, top, std::max(0.f, right - left), std::max(0.f, bottom - top)};
}

// Strict comparisons: rectangles that merely share an edge do not overlap.
inline bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

}  // namespace engine::ui::detail
