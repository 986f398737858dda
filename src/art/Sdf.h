#pragma once

#include <algorithm>
#include <cmath>

#include "engine/Vector2.h"

// Signed distance helpers: negative inside a shape, positive outside, in whatever unit the
// caller works in. Shapes are combined with min/max and turned into anti-aliased coverage.
namespace game::art::sdf {

using engine::Vector2;

inline constexpr float kPi = 3.14159265358979f;

inline float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
inline float Length(Vector2 a) { return std::sqrt(a.x * a.x + a.y * a.y); }
inline Vector2 Rotate(Vector2 p, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}
inline float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
inline float Mix(float a, float b, float t) { return a + (b - a) * t; }
inline float SmoothStep(float e0, float e1, float x) {
    const float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// x raised to a whole power by squaring; much cheaper than std::pow in per-pixel shading.
inline float PowInt(float x, unsigned n) {
    float result = 1;
    while (n) {
        if (n & 1) result *= x;
        x *= x;
        n >>= 1;
    }
    return result;
}

inline float Circle(Vector2 p, Vector2 c, float r) { return Length(p - c) - r; }

// A ring of the given centre-line radius and half width.
inline float Ring(Vector2 p, Vector2 c, float r, float halfWidth) {
    return std::fabs(Length(p - c) - r) - halfWidth;
}

// A rectangle with rounded corners; halfSize is measured to the outer edge.
inline float RoundBox(Vector2 p, Vector2 c, Vector2 halfSize, float radius) {
    const float qx = std::fabs(p.x - c.x) - halfSize.x + radius;
    const float qy = std::fabs(p.y - c.y) - halfSize.y + radius;
    const float outside =
        std::sqrt(std::max(qx, 0.f) * std::max(qx, 0.f) + std::max(qy, 0.f) * std::max(qy, 0.f));
    return outside + std::min(std::max(qx, qy), 0.f) - radius;
}

// A segment with round caps.
inline float Capsule(Vector2 p, Vector2 a, Vector2 b, float r) {
    const Vector2 pa = p - a, ba = b - a;
    const float h = Clamp01(Dot(pa, ba) / std::max(Dot(ba, ba), 1e-12f));
    return Length(pa - ba * h) - r;
}

// An axis-aligned ellipse; the distance is approximate but exact enough for anti-aliasing.
inline float Ellipse(Vector2 p, Vector2 c, Vector2 radii) {
    const Vector2 q = {(p.x - c.x) / radii.x, (p.y - c.y) / radii.y};
    const float k = Length(q);
    return (k - 1) * std::min(radii.x, radii.y);
}

// An ellipse turned by angle (radians) around its centre.
inline float RotatedEllipse(Vector2 p, Vector2 c, Vector2 radii, float angle) {
    return Ellipse(Rotate(p - c, -angle), {0, 0}, radii);
}

// A triangle through three points (either winding).
inline float Triangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    const Vector2 e0 = b - a, e1 = c - b, e2 = a - c;
    const Vector2 v0 = p - a, v1 = p - b, v2 = p - c;
    auto rest = [](Vector2 v, Vector2 e) { return v - e * Clamp01(Dot(v, e) / Dot(e, e)); };
    const Vector2 pq0 = rest(v0, e0), pq1 = rest(v1, e1), pq2 = rest(v2, e2);
    const float s = e0.x * e2.y - e0.y * e2.x > 0 ? 1.f : -1.f;
    const float d = std::min({Dot(pq0, pq0), Dot(pq1, pq1), Dot(pq2, pq2)});
    const float side = std::min({s * (v0.x * e0.y - v0.y * e0.x), s * (v1.x * e1.y - v1.y * e1.x),
                                 s * (v2.x * e2.y - v2.y * e2.x)});
    return side > 0 ? -std::sqrt(d) : std::sqrt(d);
}

// A closed polygon (any winding, not self-intersecting).
inline float Polygon(Vector2 p, const Vector2* v, int n) {
    float d = Dot(p - v[0], p - v[0]);
    bool inside = false;
    for (int i = 0, j = n - 1; i < n; j = i, ++i) {
        const Vector2 e = v[j] - v[i], w = p - v[i];
        const Vector2 b = w - e * Clamp01(Dot(w, e) / Dot(e, e));
        d = std::min(d, Dot(b, b));
        const bool c0 = p.y >= v[i].y, c1 = p.y<v[j].y, c2 = e.x * w.y> e.y * w.x;
        if ((c0 && c1 && c2) || (!c0 && !c1 && !c2)) inside = !inside;
    }
    return inside ? -std::sqrt(d) : std::sqrt(d);
}

// Coverage of a shape for a distance measured in pixels (one-pixel anti-aliased edge).
inline float Coverage(float distancePixels) { return Clamp01(0.5f - distancePixels); }

}  // namespace game::art::sdf
