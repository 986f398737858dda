#pragma once

#include <vector>

#include "art/Canvas.h"
#include "art/ColorMath.h"
#include "art/Sdf.h"

// Shared strokes of the painters: shadows, metal and the lit-shape layer.
namespace game::art::kit {

using engine::Color;
using engine::Vector2;

// Direction towards the light (upper left), in picture coordinates (y down).
inline constexpr Vector2 kTowardLight = {-0.6f, -0.8f};

// A soft shadow under a shape given by its distance function (pixels).
template <class Dist>
void Shadow(Canvas& canvas, Dist dist, Vector2 offset, float blur, float alpha) {
    auto shifted = [&](float x, float y) { return dist(x - offset.x, y - offset.y); };
    canvas.ShapeLayer(shifted, blur + 1, [&](float x, float y) {
        const float d = shifted(x, y);
        return Color{0.08f, 0.04f, 0.02f, alpha * (1 - sdf::SmoothStep(-blur, blur, d))};
    });
}

// Polished gold for a surface whose slope faces `facing` (how much it turns to the light, -1..1).
inline Color Gold(float facing) {
    const float t = sdf::Clamp01(0.5f + 0.5f * facing);
    return t < 0.5f ? Mix(Hex(0x7A5010), Hex(0xD9A93E), t * 2)
                    : Mix(Hex(0xD9A93E), Hex(0xFFF0B4), (t - 0.5f) * 2);
}

// A metal of the given mid colour, shaded the same way.
inline Color Metal(Color mid, float facing) {
    const float t = sdf::Clamp01(0.5f + 0.5f * facing);
    // Shade towards a warm dark rather than black, so yellows turn amber, not olive.
    return t < 0.5f ? Mix(Mix(mid, Hex(0x2A1406), 0.55f), mid, t * 2)
                    : Mix(mid, Mix(mid, Color::White(), 0.75f), (t - 0.5f) * 2);
}

// How much the direction from `center` to p faces the light.
inline float Facing(Vector2 p, Vector2 center) {
    const Vector2 d = p - center;
    const float len = sdf::Length(d);
    return len > 1e-4f ? sdf::Dot(d * (1 / len), kTowardLight) : 0.f;
}

// Fills a shape (distance in pixels) with colours from paint(x, y, d) and a dark outline.
template <class Dist, class Paint>
void Fill(Canvas& canvas, Dist dist, Paint paint, Color outline = Color::Clear(),
          float outlineWidth = 0) {
    canvas.ShapeLayer(dist, 1.f, [&](float x, float y) {
        const float d = dist(x, y);
        const float coverage = sdf::Coverage(d);
        if (coverage <= 0) return Color::Clear();
        Color c = paint(x, y, d);
        if (outlineWidth > 0)
            c = Mix(c, WithAlpha(outline, c.a), (1 - sdf::Coverage(d + outlineWidth)) * outline.a);
        return WithAlpha(Clamped(c), c.a * coverage);
    });
}

// A five-pointed star (point up) as polygon vertices.
std::vector<Vector2> StarPoints(Vector2 center, float outer, float inner, int points = 5);

}  // namespace game::art::kit
