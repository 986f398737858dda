#pragma once

#include <algorithm>
#include <cmath>

#include "art/Canvas.h"
#include "art/Sdf.h"

// The light and the shadow every stone set shares, so stones of different skins sit on the board
// under the same lamp.
namespace game::art::stone {

struct Vec3 {
    float x, y, z;
};

inline Vec3 Normalized(Vec3 v) {
    const float l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / l, v.y / l, v.z / l};
}

inline float Dot3(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Towards the light, and half-way between it and the viewer (for highlights).
inline const Vec3 kLight = Normalized({-0.5f, -0.72f, 0.95f});
inline const Vec3 kHalf = Normalized({kLight.x, kLight.y, kLight.z + 1});

// A soft cast shadow, then a tighter contact shadow under the rim, of a stone of `radius` at
// `center` on a picture `s` pixels wide.
inline void ShadowLayer(Canvas& canvas, engine::Vector2 center, float radius, float s,
                        float castAlpha, float contactAlpha) {
    canvas.Layer([&](float x, float y) {
        const engine::Vector2 p = {x, y};
        const float d = sdf::Length(p - (center + engine::Vector2{0.022f * s, 0.04f * s}));
        const float soft = 0.07f * s;
        const float cast = castAlpha * (1 - sdf::SmoothStep(radius - soft, radius + soft, d));
        const float dc = sdf::Length(p - (center + engine::Vector2{0.006f * s, 0.014f * s}));
        const float contact =
            contactAlpha * (1 - sdf::SmoothStep(radius - 0.03f * s, radius + 0.012f * s, dc));
        return engine::Color{0.06f, 0.04f, 0.02f, std::max(cast, contact)};
    });
}

}  // namespace game::art::stone
