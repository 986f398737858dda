#include "art/HighlightPainter.h"

#include <cmath>

#include "art/ArtNames.h"
#include "art/Canvas.h"
#include "art/ColorMath.h"
#include "art/Sdf.h"

namespace game::art {
namespace {

using engine::Color;
using engine::Vector2;
using namespace sdf;

// A soft glow that fades out with the distance outside a shape (pixels).
float Glow(float distance, float reach) {
    if (distance <= 0) return 1;
    return std::exp(-(distance * distance) / (reach * reach));
}

// Draws a shape given by its distance function (pixels) with a dark outline, a body lit from the
// upper left and an optional glow, all in one layer.
template <class Dist>
void DrawLit(Canvas& canvas, Dist dist, Color body, Color lit, Color outline, float outlineWidth,
             Color glow, float glowReach, float glowAlpha) {
    const float s = static_cast<float>(canvas.Width());
    canvas.ShapeLayer(dist, std::max(outlineWidth, 3 * glowReach) + 1, [&](float x, float y) {
        const float d = dist(x, y);
        const float glowA = glowAlpha * Glow(d, glowReach);
        const float outlineCover = Coverage(d - outlineWidth);
        const float bodyCover = Coverage(d);
        // Light: brighter towards the upper left of the picture and towards the shape's middle.
        const float shade = Clamp01(0.5f + (s - x - y) / (2 * s) * 0.9f);
        const float inner = Clamp01(-d / std::max(outlineWidth * 2.5f, 1.f));
        Color c = Mix(body, lit, shade * 0.7f + inner * 0.3f);
        // Stack: glow under outline under body.
        Color out = WithAlpha(glow, glowA);
        const float oa = outlineCover;
        out = {Mix(out.r, outline.r, oa), Mix(out.g, outline.g, oa), Mix(out.b, outline.b, oa),
               out.a + (1 - out.a) * oa * outline.a};
        const float ba = bodyCover;
        const float alpha = out.a + (1 - out.a) * ba;
        return Color{Mix(out.r, c.r, ba), Mix(out.g, c.g, ba), Mix(out.b, c.b, ba), alpha};
    });
}

}  // namespace

std::unique_ptr<engine::Sprite> HighlightPainter::PaintSelected(Fit fit, int size) {
    Canvas canvas(size, size);
    // Drawn about the middle at the scale that makes the set look the same on its board.
    const float s = size * kFit6x6.overlayCells / fit.overlayCells;
    const Vector2 c = {size / 2.f, size / 2.f};
    DrawLit(
        canvas,
        [&](float x, float y) {
            return Ring({x, y}, c, 0.415f * s, 0.028f * s);
        },
        Hex(0xD9A520), Hex(0xFFF0B0), Hex(0x5A3A08, 0.9f), 0.008f * s, Hex(0xFFD760), 0.05f * s,
        0.75f);
    return canvas.ToSprite(std::string(names::kHighlightSelected) + std::string(fit.nameSuffix));
}

std::unique_ptr<engine::Sprite> HighlightPainter::PaintValidMove(Fit fit, int size) {
    Canvas canvas(size, size);
    // Drawn about the middle at the scale that makes the set look the same on its board.
    const float s = size * kFit6x6.overlayCells / fit.overlayCells;
    const Vector2 c = {size / 2.f, size / 2.f};
    // A faint disc makes the whole cell read as a target.
    canvas.Layer([&](float x, float y) {
        const float d = Length(Vector2{x, y} - c) / s;
        return Color{0.30f, 0.80f, 0.55f, 0.22f * (1 - SmoothStep(0.18f, 0.33f, d))};
    });
    DrawLit(
        canvas,
        [&](float x, float y) {
            return Ring({x, y}, c, 0.30f * s, 0.012f * s);
        },
        Hex(0x34B276), Hex(0xB8F5D2), Hex(0x11452C, 0.6f), 0.006f * s, Hex(0x7FE3B0), 0.03f * s,
        0.4f);
    DrawLit(
        canvas,
        [&](float x, float y) {
            return Circle({x, y}, c, 0.11f * s);
        },
        Hex(0x22A564), Hex(0xC8FFE2), Hex(0x0E3D26, 0.85f), 0.009f * s, Hex(0x8CF0C0), 0.06f * s,
        0.6f);
    // A small specular spot makes the dot read as a polished jade bead.
    canvas.Layer([&](float x, float y) {
        const float d = Length(Vector2{x, y} - (c + Vector2{-0.035f * s, -0.038f * s}));
        return Color{1, 1, 1, 0.75f * (1 - SmoothStep(0.005f * s, 0.03f * s, d))};
    });
    return canvas.ToSprite(std::string(names::kHighlightValidMove) + std::string(fit.nameSuffix));
}

std::unique_ptr<engine::Sprite> HighlightPainter::PaintLastPlaced(Fit fit, int size) {
    Canvas canvas(size, size);
    // Drawn about the middle at the scale that makes the set look the same on its board.
    const float s = size * kFit6x6.overlayCells / fit.overlayCells;
    const Vector2 c = {size / 2.f, size / 2.f};
    // A warm halo around the stone's rim.
    canvas.Layer([&](float x, float y) {
        const float d = Length(Vector2{x, y} - c) / s;
        const float halo = std::exp(-std::pow((d - 0.37f) / 0.045f, 2.f));
        return Color{1.f, 0.66f, 0.28f, 0.55f * halo};
    });
    // Corner brackets, like a focus frame.
    auto brackets = [&](float x, float y) {
        const Vector2 q = {std::fabs(x - c.x), std::fabs(y - c.y)};
        const float k = 0.405f * s, len = 0.10f * s, w = 0.019f * s;
        const float a = Capsule(q, {k, k}, {k - len, k}, w);
        const float b = Capsule(q, {k, k}, {k, k - len}, w);
        return std::min(a, b);
    };
    DrawLit(canvas, brackets, Hex(0xF28A1E), Hex(0xFFE2B0), Hex(0x4A2206, 0.85f), 0.008f * s,
            Hex(0xFFA040), 0.035f * s, 0.5f);
    return canvas.ToSprite(std::string(names::kHighlightLastPlaced) + std::string(fit.nameSuffix));
}

std::unique_ptr<engine::Sprite> HighlightPainter::PaintMarked(Fit fit, int size) {
    Canvas canvas(size, size);
    // Drawn about the middle at the scale that makes the set look the same on its board.
    const float s = size * kFit6x6.overlayCells / fit.overlayCells;
    const Vector2 c = {size / 2.f, size / 2.f};
    auto cross = [&](float x, float y) {
        const Vector2 q = {std::fabs(x - c.x), std::fabs(y - c.y)};
        const float a = 0.29f * s, b = 0.325f * s;
        const float arm = Capsule(q, {a, a}, {b, b}, 0.026f * s);
        const float ring = Ring({x, y}, c, 0.405f * s, 0.024f * s);
        return std::min(arm, ring);
    };
    DrawLit(canvas, cross, Hex(0xD42E22), Hex(0xFF8A6E), Hex(0x3E0804, 0.9f), 0.008f * s,
            Hex(0xFF4A30), 0.05f * s, 0.6f);
    return canvas.ToSprite(std::string(names::kHighlightMarked) + std::string(fit.nameSuffix));
}

}  // namespace game::art
