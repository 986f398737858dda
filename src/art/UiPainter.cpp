/*
 * Draws the interface sprites procedurally, each on its own canvas that is turned into a named
 * sprite at the end. Most shapes follow one pattern: a signed distance, negative inside, gives an
 * antialiased coverage, pixels without coverage return clear, and the colour is built up from a
 * gradient, inner lines and finally a dark outline. Shadows are laid down before the shape that
 * covers them. Inner lines come from the same distance, so they follow the corners at a constant
 * inset. The turn badge also borrows a finished stone from StonePainter.
 */
#include "art/UiPainter.h"

#include <cmath>

#include "art/ArtNames.h"
#include "art/Canvas.h"
#include "art/ColorMath.h"
#include "art/Noise.h"
#include "art/Sdf.h"

namespace game::art {
namespace {

using engine::Color;
using engine::Vector2;
using namespace sdf;

// A soft shadow under a rounded box.
void BoxShadow(Canvas& canvas, Vector2 center, Vector2 half, float radius, Vector2 offset,
               float blur, float alpha) {
    // The fade is centred on the box's edge, where alpha is half the given value, and ends `blur`
    // pixels outside. Callers therefore need a margin of at least blur plus offset: the panel has
    // 12 pixels below it for 7 + 4.
    canvas.Layer([&](float x, float y) {
        const float d = RoundBox({x, y}, center + offset, half, radius);
        return Color{0.08f, 0.04f, 0.02f, alpha * (1 - SmoothStep(-blur, blur, d))};
    });
}

// Three-stop vertical gradient, t from 0 (top) to 1 (bottom).
Color Gradient3(Color top, Color mid, Color bottom, float t) {
    // Both halves meet at `mid` when t is 0.5, so there is no jump; t = 0.25 gives an even mix of
    // top and mid.
    return t < 0.5f ? Mix(top, mid, t * 2) : Mix(mid, bottom, (t - 0.5f) * 2);
}

struct ButtonColors {
    Color top, mid, bottom, outline, gloss;
    float glossAlpha;
    // Only a view, so it must refer to text that outlives this struct; PaintButton copies it into
    // a string.
    std::string_view name;
};

ButtonColors ColorsOf(ButtonStyle style) {
    switch (style) {
        case ButtonStyle::Gold:
            return {Hex(0xFBE08A), Hex(0xE0A83E), Hex(0xB37A1F),     Hex(0x5E3C0C),
                    Hex(0xFFFFFF), 0.35f,         names::kButtonGold};
        case ButtonStyle::Red:
            return {Hex(0xE8614C), Hex(0xC3322A), Hex(0x8E1A14),    Hex(0x420806),
                    Hex(0xFFD0C0), 0.28f,         names::kButtonRed};
        case ButtonStyle::Jade:
            return {Hex(0x79D3A6), Hex(0x3BA674), Hex(0x237A51),     Hex(0x0F3F28),
                    Hex(0xE8FFF2), 0.30f,         names::kButtonJade};
        // Ivory leaves the switch for the final return, which also serves as the fallback for a
        // value outside the enum.
        case ButtonStyle::Ivory:
            break;
    }
    return {Hex(0xFFFAEE), Hex(0xF2E6CC), Hex(0xDCC9A4),      Hex(0x8A6A40),
            Hex(0xFFFFFF), 0.5f,          names::kButtonIvory};
}

}  // namespace

std::unique_ptr<engine::Sprite> UiPainter::PaintPanel(PanelStyle style) {
    const int size = kPanelSize;
    Canvas canvas(size, size);
    const float s = static_cast<float>(size);
    // With side 192 the box runs from 8 to 184 across and 8 to 180 down. A corner ends 8 + 34 = 42
    // pixels in, inside the 56-pixel slice border, so stretching does not distort it. Check that
    // border when changing the margin or radius.
    const Vector2 center = {s / 2, s / 2 - 2};
    const Vector2 half = {s / 2 - 8, s / 2 - 10};
    const float radius = 34;
    BoxShadow(canvas, center, half, radius, {0, 4}, 7, 0.35f);
    const Noise noise(0x9A4E1u);
    const bool paper = style == PanelStyle::Parchment;
    canvas.Layer([&](float x, float y) {
        const Vector2 p = {x, y};
        const float d = RoundBox(p, center, half, radius);
        const float coverage = Coverage(d);
        if (coverage <= 0) return Color::Clear();
        // Measured over the box, not the canvas: 0 at its top edge and 1 at its bottom edge.
        const float t = (y - (center.y - half.y)) / (2 * half.y);
        Color c;
        if (paper) {
            c = Mix(Hex(0xF8F0DE), Hex(0xEEDFC2), t);
            // Long soft paper fibres; faint so that stretching the middle does not show.
            c = Scale(c, 1 + 0.018f * (noise.Fbm(x * 0.05f, y * 0.012f, 2) - 0.5f));
            // Since d is negative inside, this darkens by 7% at the edge and fades inwards, to
            // about 2.6% at nine pixels.
            c = Scale(c, 1 - 0.07f * std::exp(d / 9));
            // Taking the absolute value of d + 13 gives a line centred 13 pixels inside the edge,
            // and subtracting 1.1 makes it 2.2 pixels wide. The hairline below works the same way
            // at 18 pixels.
            const float line = Coverage(std::fabs(d + 13) - 1.1f);
            const float hair = Coverage(std::fabs(d + 18) - 0.5f);
            c = Mix(c, Mix(Hex(0xB8862E), Hex(0xE3BE66), 1 - t), line);
            c = Mix(c, Hex(0xC49A48), hair * 0.55f);
            // Coverage(d + 2) is the box shrunk by two pixels, so its complement is a two-pixel
            // outline. It goes on last to cover the gradient and shading at the edge.
            c = Mix(c, Hex(0x8E6436), 1 - Coverage(d + 2.f));
        } else {
            c = Mix(Hex(0x6E2619), Hex(0x3A110C), t);
            // Lacquer gloss on the upper part.
            c = Add(c, 0.07f * (1 - SmoothStep(0.f, 0.5f, t)) * Coverage(d + 8));
            // The gold rim spans about 1.9 to 5.1 pixels inside the edge, clear of the 1.2-pixel
            // dark outline applied last.
            const float rim = Coverage(std::fabs(d + 3.5f) - 1.6f);
            c = Mix(c, Mix(Hex(0x9C6E1E), Hex(0xF2D27A), 1 - t), rim);
            const float line = Coverage(std::fabs(d + 13) - 0.7f);
            c = Mix(c, Hex(0xD4A84A), line * 0.6f);
            c = Mix(c, Hex(0x220605), 1 - Coverage(d + 1.2f));
        }
        return WithAlpha(Clamped(c), coverage);
    });
    return canvas.ToSprite(std::string(paper ? names::kPanelParchment : names::kPanelLacquer));
}

std::unique_ptr<engine::Sprite> UiPainter::PaintButton(ButtonStyle style) {
    const ButtonColors colors = ColorsOf(style);
    Canvas canvas(kButtonWidth, kButtonHeight);
    const float w = kButtonWidth, h = kButtonHeight;
    const Vector2 center = {w / 2, h / 2 - 3};
    // The box spans 6 to 250 across and 6 to 92 down. The 12 pixels below it hold the shadow,
    // which reaches 5 + 5 = 10. Corners end 46 pixels from the left and 52 from the bottom, just
    // within the button's slice border.
    const Vector2 half = {w / 2 - 6, h / 2 - 9};
    const float radius = 40;
    BoxShadow(canvas, center, half, radius, {0, 5}, 5, 0.40f);
    canvas.Layer([&](float x, float y) {
        const Vector2 p = {x, y};
        const float d = RoundBox(p, center, half, radius);
        const float coverage = Coverage(d);
        if (coverage <= 0) return Color::Clear();
        const float t = (y - (center.y - half.y)) / (2 * half.y);
        Color c = Gradient3(colors.top, colors.mid, colors.bottom, t);
        // Glossy upper band and a lit bevel just inside the outline.
        const float gloss = RoundBox(p, {center.x, center.y - half.y * 0.45f},
                                     {half.x - 14, half.y * 0.42f}, half.y * 0.42f);
        // The gloss shape is a pill covering roughly rows 12 to 48. The soft step blurs its
        // outline, and 1 - t weakens it downwards, so it does not end in a hard line.
        c = Mix(c, colors.gloss, colors.glossAlpha * (1 - SmoothStep(-6.f, 3.f, gloss)) * (1 - t));
        const float bevel = Coverage(std::fabs(d + 4) - 1.2f);
        // One bevel line does two jobs: it is lightened near the top, and the next step darkens it
        // towards the bottom, by up to 12% at t = 1.
        c = Mix(c, colors.gloss, bevel * 0.45f * (1 - t));
        c = Scale(c, 1 - 0.12f * bevel * t);
        c = Mix(c, colors.outline, 1 - Coverage(d + 2.2f));
        return WithAlpha(Clamped(c), coverage);
    });
    return canvas.ToSprite(std::string(colors.name));
}

std::unique_ptr<engine::Sprite> UiPainter::PaintCasualTag() {
    Canvas canvas(kTagWidth, kTagHeight);
    const float w = kTagWidth, h = kTagHeight;
    const Vector2 center = {w / 2, h / 2 - 2};
    const Vector2 half = {w / 2 - 4, h / 2 - 6};
    // A radius equal to the half height makes both ends full semicircles.
    const float radius = half.y;
    BoxShadow(canvas, center, half, radius, {0, 3}, 3, 0.35f);
    canvas.Layer([&](float x, float y) {
        const float d = RoundBox({x, y}, center, half, radius);
        const float coverage = Coverage(d);
        if (coverage <= 0) return Color::Clear();
        const float t = (y - (center.y - half.y)) / (2 * half.y);
        Color c = Mix(Hex(0x6CCB9E), Hex(0x2A8659), t);
        c = Mix(c, Hex(0xE6FFF0), 0.35f * Coverage(std::fabs(d + 3) - 0.9f) * (1 - t));
        c = Mix(c, Hex(0x114A30), 1 - Coverage(d + 1.6f));
        return WithAlpha(Clamped(c), coverage);
    });
    return canvas.ToSprite(std::string(names::kCasualTag));
}

std::unique_ptr<engine::Sprite> UiPainter::PaintAvatarRing(bool track, int size) {
    Canvas canvas(size, size);
    const float s = static_cast<float>(size);
    const Vector2 c = {s / 2, s / 2};
    // At size 256 the ring's outer edge is at 116.5 + 9.2 = 125.7 pixels from the centre, so it
    // just fits within the 128 available. Raising either fraction can clip it.
    const float radius = 0.455f * s, halfWidth = 0.036f * s;
    canvas.Layer([&](float x, float y) {
        const Vector2 p = {x, y};
        const float d = Ring(p, c, radius, halfWidth);
        const float coverage = Coverage(d);
        if (coverage <= 0) return Color::Clear();
        if (track) {
            // A thin brighter line one pixel inside the outer edge. The track is translucent, with
            // alpha 0.35 in its body rising to 0.60 on this line.
            const float edge = Coverage(std::fabs(Length(p - c) - (radius + halfWidth - 1)) - 0.8f);
            return Color{0.12f + 0.5f * edge, 0.08f + 0.4f * edge, 0.05f + 0.2f * edge,
                         coverage * (0.35f + 0.25f * edge)};
        }
        // Lit from the upper left across the ring, brighter along its middle.
        const float across = 1 - std::fabs(Length(p - c) - radius) / halfWidth;
        // The direction (-0.6, -0.8) has unit length, so lit runs from about 1 at the upper left,
        // through 0.5 at right angles to it, to 0 at the lower right.
        const float lit = Clamp01(0.5f + Dot(Vector2{-0.6f, -0.8f}, (p - c) * (1 / radius)) * 0.5f);
        Color col = Mix(Hex(0xB57A1E), Hex(0xFFE89A), lit * 0.65f + across * 0.35f);
        col = Mix(col, Hex(0x5A3A0A), 1 - Coverage(d + 1.5f));
        return WithAlpha(col, coverage);
    });
    return canvas.ToSprite(std::string(track ? names::kAvatarRingTrack : names::kAvatarRing));
}

std::unique_ptr<engine::Sprite> UiPainter::PaintTurnBadge(StoneKind kind, std::uint32_t seed,
                                                          int size) {
    Canvas canvas(size, size);
    const float s = static_cast<float>(size);
    const Vector2 c = {s / 2, s / 2 - 0.01f * s};
    const float outer = 0.45f * s, inner = 0.37f * s;
    canvas.Layer([&](float x, float y) {
        const float d = Circle({x, y}, c + Vector2{0, 0.025f * s}, outer);
        return Color{0.1f, 0.05f, 0.02f, 0.4f * (1 - SmoothStep(-0.03f * s, 0.04f * s, d))};
    });
    canvas.Layer([&](float x, float y) {
        const Vector2 p = {x, y};
        const float d = Circle(p, c, outer);
        const float coverage = Coverage(d);
        if (coverage <= 0) return Color::Clear();
        const float r = Length(p - c);
        const float lit = Clamp01(0.5f + Dot(Vector2{-0.6f, -0.8f}, (p - c) * (1 / outer)) * 0.6f);
        Color col;
        // The medallion is a gold rim outside `inner` and a dark red well inside it, both within a
        // single disc.
        if (r > inner) {
            col = Mix(Hex(0xA8701A), Hex(0xFFE596), lit);
        } else {
            const float t = (p.y - (c.y - inner)) / (2 * inner);
            col = Mix(Hex(0x8A2A1C), Hex(0x4A130D), t);
            // Shades the well under the rim: 35% darker where it meets the gold, about 13% darker
            // at 0.04 * s further in.
            col = Scale(col, 1 - 0.35f * std::exp(-(inner - r) / (0.04f * s)));
        }
        // The colour switch at `inner` is not antialiased; this dark seam, 1.6 pixels wide, covers
        // the step.
        col = Mix(col, Hex(0x4A2A06), Coverage(std::fabs(r - inner) - 0.8f));
        col = Mix(col, Hex(0x4A2A06), 1 - Coverage(d + 1.2f));
        return WithAlpha(col, coverage);
    });
    // The stone is painted at its final size, so it needs no scaling: a 128-pixel badge gets
    // lround(79.36) = 79.
    const int stoneSize = static_cast<int>(std::lround(0.62f * s));
    const auto stone = StonePainter::Paint(kind, 0, seed, stoneSize);
    // 0.5 and 0.48 match StonePainter's kCenterX and kCenterY, which puts the disc rather than its
    // picture at the badge's centre. Keep them in step.
    canvas.DrawSprite(*stone, static_cast<int>(std::lround(c.x - stoneSize * 0.5f)),
                      static_cast<int>(std::lround(c.y - stoneSize * 0.48f)));
    return canvas.ToSprite(
        std::string(kind == StoneKind::Black ? names::kTurnBadgeBlack : names::kTurnBadgeWhite));
}

std::unique_ptr<engine::Sprite> UiPainter::PaintTurnGlow(int size) {
    Canvas canvas(size, size);
    const float s = static_cast<float>(size);
    const Vector2 c = {s / 2, s / 2};
    canvas.Layer([&](float x, float y) {
        // r is 1 on the circle touching the picture's sides, so the corners stay clear.
        const float r = Length(Vector2{x, y} - c) / (0.5f * s);
        if (r >= 1) return Color::Clear();
        // Alpha reaches zero at r = 1, leaving no visible edge. The power tightens the glow:
        // halfway out, 0.5 becomes about 0.29.
        const float a = std::pow(1 - SmoothStep(0.f, 1.f, r), 1.8f);
        return WithAlpha(Mix(Hex(0xFFF3C4), Hex(0xFFAE3C), SmoothStep(0.1f, 0.8f, r)), a);
    });
    return canvas.ToSprite(std::string(names::kTurnGlow));
}

}  // namespace game::art
