/*
 * Plain per-component arithmetic that returns new colours. Apart from Clamped, nothing here limits
 * its result, so sums and scales can leave 0..1 until the caller clamps them.
 */
#pragma once

#include <algorithm>

#include "engine/Color.h"

// Small colour arithmetic for the painters (components stay in the 0..1 range of engine::Color).
namespace game::art {

// A t outside 0..1 extrapolates beyond a or b; alpha is mixed as well.
inline engine::Color Mix(const engine::Color& a, const engine::Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
inline engine::Color Scale(const engine::Color& c, float s) {
    return {c.r * s, c.g * s, c.b * s, c.a};
}
inline engine::Color Add(const engine::Color& c, float v) {
    return {c.r + v, c.g + v, c.b + v, c.a};
}
// Alpha comes from c, and that of d is ignored.
inline engine::Color AddRgb(const engine::Color& c, const engine::Color& d, float s) {
    return {c.r + d.r * s, c.g + d.g * s, c.b + d.b * s, c.a};
}
inline engine::Color WithAlpha(const engine::Color& c, float a) { return {c.r, c.g, c.b, a}; }
inline engine::Color Clamped(const engine::Color& c) {
    return {std::clamp(c.r, 0.f, 1.f), std::clamp(c.g, 0.f, 1.f), std::clamp(c.b, 0.f, 1.f),
            std::clamp(c.a, 0.f, 1.f)};
}
// A colour from 0xRRGGBB.
inline engine::Color Hex(unsigned rgb, float alpha = 1) {
    // Hex(0xE3B678) gives 227, 182 and 120 over 255, about 0.89, 0.71 and 0.47.
    return {((rgb >> 16) & 0xFF) / 255.f, ((rgb >> 8) & 0xFF) / 255.f, (rgb & 0xFF) / 255.f, alpha};
}

}  // namespace game::art
