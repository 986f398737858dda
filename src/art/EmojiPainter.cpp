/*
 * Draws a round face and puts one of eight expressions on it, chosen by index. Paint makes the
 * canvas and hands it to a FacePainter, whose methods each add one feature directly to the shared
 * canvas. The head is opaque and has to come first, and features that overlap show the one drawn
 * last. Features are placed relative to the head's centre and scaled by its radius, and those
 * around the eyes start from a common anchor, so expressions stay aligned at different sizes.
 */
#include "art/EmojiPainter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/ArtNames.h"
#include "art/PaintKit.h"

namespace game::art {
namespace {

using engine::Color;
using engine::Vector2;
using namespace sdf;

// Paint casts its index straight to this type, so the order here is the index order. A new face
// also needs a higher kCount and a case in Paint's switch.
enum class Face { Smile, Laugh, Wink, Surprise, Tears, Anger, Cool, Love };

const Color kInkBrown = Hex(0x4A2A10);
const Color kMouthRed = Hex(0x8E2418);
const Color kTongue = Hex(0xE86A5A);

// The part of a ring below (below = true) or above a horizontal line through `lineY`.
float Arc(Vector2 p, Vector2 c, float r, float halfWidth, float lineY, bool below) {
    const float ring = Ring(p, c, r, halfWidth);
    // The maximum keeps only what lies in both the ring and the half plane. With y growing
    // downwards, lineY - p.y is negative below the line: for a line at 100 and a point at 110 it
    // is -10, inside.
    return std::max(ring, below ? lineY - p.y : p.y - lineY);
}

// A heart pointing down, `w` wide.
float Heart(Vector2 p, Vector2 c, float w) {
    const float r = 0.3f * w;
    const float lobes = std::min(Circle(p, {c.x - 0.22f * w, c.y - 0.12f * w}, r),
                                 Circle(p, {c.x + 0.22f * w, c.y - 0.12f * w}, r));
    const float point = Triangle(p, {c.x - 0.5f * w, c.y - 0.02f * w},
                                 {c.x + 0.5f * w, c.y - 0.02f * w}, {c.x, c.y + 0.5f * w});
    // The union of two discs and a triangle. The discs reach 0.22 + 0.3 = 0.52 w to each side, so
    // the heart is slightly wider than w.
    return std::min(lobes, point);
}

// Keeps a reference to the canvas, which must outlive it. No call is remembered, so the caller is
// responsible for the order of features.
class FacePainter {
public:
    FacePainter(Canvas& canvas, float size)
        : canvas(canvas), s(size), c{size / 2, size / 2}, R(0.42f * size) {}

    void Head(bool angry) {
        auto head = [&](float x, float y) { return Circle({x, y}, c, R); };
        // The shadow falls down and to the right, opposite the light.
        kit::Shadow(canvas, head, {0.012f * s, 0.03f * s}, 0.035f * s, 0.4f);
        const Color light = angry ? Hex(0xFFB07A) : Hex(0xFFE57A);
        const Color dark = angry ? Hex(0xD8432A) : Hex(0xF0A020);
        kit::Fill(
            canvas, head,
            [&](float x, float y, float) {
                // The shading centre lies up and to the left. At the head's middle t is 0.53 / 1.6
                // = 0.33, and at the farthest rim point 1.53 / 1.6 = 0.96, so almost the full
                // colour range is used.
                const Vector2 p{x, y};
                // Lit from the upper left, warmer towards the chin.
                const float t =
                    Clamp01(Length(p - (c + Vector2{-0.35f * R, -0.4f * R})) / (1.6f * R));
                Color col = Mix(light, dark, t);
                // Extra red starts 0.2 R above the middle and reaches its full 60% at 0.8 R below
                // it.
                if (angry) col = Mix(col, Hex(0xE0502E), Clamp01((y - c.y + 0.2f * R) / R) * 0.6f);
                return col;
            },
            Hex(0x8A5210), 0.012f * s);
        // A soft highlight on the forehead.
        canvas.Layer([&](float x, float y) {
            // The spot ends at most 0.65 + 0.28 = 0.93 R from the middle, so it stays within the
            // head.
            const float d = Length(Vector2{x, y} - (c + Vector2{-0.35f * R, -0.55f * R}));
            return Color{1, 1, 1, 0.45f * (1 - SmoothStep(0.f, 0.28f * R, d))};
        });
    }

    template <class Dist>
    void Ink(Dist dist, Color color) {
        // One flat colour and no outline arguments, for features too small to need shading.
        kit::Fill(canvas, dist, [&](float, float, float) { return color; });
    }

    void Eyes() {
        for (float side : {-1.f, 1.f})
            Eye(side);
    }
    void Eye(float side) {
        const Vector2 e = EyeAt(side);
        Ink(
            [&](float x, float y) {
                return Ellipse({x, y}, e, {0.09f * R, 0.14f * R});
            },
            kInkBrown);
        // The glint goes on after the pupil and is shifted the same way in both eyes, not
        // mirrored, because the light comes from one side.
        Ink(
            [&](float x, float y) {
                return Circle({x, y}, e + Vector2{-0.03f * R, -0.05f * R}, 0.035f * R);
            },
            Color::White());
    }
    void ClosedEye(float side, bool happy) {
        const Vector2 e = EyeAt(side);
        // Happy eyes curve up (the upper half of a ring), a wink curves down.
        Ink(
            [&](float x, float y) {
                // The cutting line passes through the ring's centre, leaving exactly half a ring.
                // Moving the centre by 0.06 R, half the radius, centres that half on the eye's
                // position.
                return Arc({x, y}, e + Vector2{0, happy ? 0.06f * R : -0.06f * R}, 0.12f * R,
                           0.03f * R, e.y + (happy ? 0.06f * R : -0.06f * R), !happy);
            },
            kInkBrown);
    }
    // The width is the ring's radius, so a wider smile also hangs lower: 0.5 ends about 0.55 R
    // below the face's middle, 0.38 about 0.43 R. Cutting 0.12 R below the ring's centre trims the
    // ends, so the result is less than a half circle.
    void Smile(float width = 0.5f) {
        const Vector2 m = c + Vector2{0, 0.05f * R};
        Ink(
            [&](float x, float y) {
                return Arc({x, y}, m, width * R, 0.045f * R, m.y + 0.12f * R, true);
            },
            kInkBrown);
    }
    void Frown() {
        // The ring's centre lies below the mouth, and only its top is kept, arching up to 0.43 R
        // below the face's middle.
        const Vector2 m = c + Vector2{0, 0.75f * R};
        Ink(
            [&](float x, float y) {
                return Arc({x, y}, m, 0.32f * R, 0.045f * R, m.y - 0.1f * R, false);
            },
            kInkBrown);
    }
    void OpenMouth() {
        const Vector2 m = c + Vector2{0, 0.18f * R};
        auto mouth = [&](float x, float y) {
            // Cuts the disc at its centre line, leaving the lower half with a flat upper edge.
            return std::max(Circle({x, y}, m, 0.5f * R), m.y - y);
        };
        kit::Fill(
            canvas, mouth,
            [&](float x, float y, float) {
                // The tongue's circle extends below the mouth, but it only picks a colour within
                // the mouth's shape, so the excess is never seen.
                const float tongue = Circle({x, y}, m + Vector2{0, 0.45f * R}, 0.3f * R);
                return Mix(kMouthRed, kTongue, Coverage(tongue));
            },
            kInkBrown, 0.035f * R);
    }
    void RoundMouth() {
        const Vector2 m = c + Vector2{0, 0.45f * R};
        Ink(
            [&](float x, float y) {
                return Ellipse({x, y}, m, {0.14f * R, 0.19f * R});
            },
            kMouthRed);
    }
    void Brows(bool angry) {
        for (float side : {-1.f, 1.f}) {
            const Vector2 e = EyeAt(side);
            // A positive tilt lowers the inner end and raises the outer one. Angry brows have
            // their ends 0.14 R and 0.38 R above the eye, worried ones 0.32 R and 0.20 R.
            const float tilt = angry ? 0.12f : -0.06f;
            const Vector2 a = e + Vector2{-side * 0.16f * R, -(0.26f - tilt) * R};
            const Vector2 b = e + Vector2{side * 0.14f * R, -(0.26f + tilt) * R};
            Ink([&](float x, float y) { return Capsule({x, y}, a, b, 0.04f * R); }, kInkBrown);
        }
    }
    void Tear(float side) {
        const Vector2 t = EyeAt(side) + Vector2{side * 0.05f * R, 0.32f * R};
        auto drop = [&](float x, float y) {
            // The triangle's base is set 0.03 R above the disc's centre, where the disc is about
            // 0.095 R wide to each side, so the sides join without a step.
            return std::min(
                Circle({x, y}, t, 0.1f * R),
                Triangle({x, y}, t + Vector2{-0.095f * R, -0.03f * R},
                         t + Vector2{0.095f * R, -0.03f * R}, t + Vector2{0, -0.24f * R}));
        };
        kit::Fill(
            canvas, drop,
            [&](float, float y, float) {
                return Mix(Hex(0xBFE6FF), Hex(0x3C8CE0),
                           Clamp01((y - t.y + 0.2f * R) / (0.3f * R)));
            },
            Hex(0x1E5A9A), 0.02f * R);
    }
    void Sunglasses() {
        auto lens = [&](float x, float y) {
            // Starts far outside, so the first lens always replaces it. The bar joining the lenses
            // is part of the same shape and shares their outline.
            float d = 1e9f;
            for (float side : {-1.f, 1.f})
                d = std::min(d, RoundBox({x, y}, EyeAt(side) + Vector2{0, 0.02f * R},
                                         {0.25f * R, 0.15f * R}, 0.08f * R));
            return std::min(d, Capsule({x, y}, EyeAt(-1) + Vector2{0, -0.06f * R},
                                       EyeAt(1) + Vector2{0, -0.06f * R}, 0.03f * R));
        };
        kit::Fill(
            canvas, lens,
            [&](float x, float y, float) {
                // Distance from a slanted line, measured from the face's middle. The line crosses
                // the left lens nearly corner to corner and passes above the right one, so only
                // the left lens shows the streak.
                const float shine = std::fabs((x - c.x) * 0.6f + (y - c.y) + 0.35f * R);
                return Mix(Hex(0x1A1A22), Hex(0x5A6070), Coverage(shine - 0.04f * R) * 0.8f);
            },
            Hex(0x050508), 0.02f * R);
    }
    void HeartEyes() {
        for (float side : {-1.f, 1.f}) {
            const Vector2 e = EyeAt(side);
            kit::Fill(
                canvas,
                [&](float x, float y) {
                    return Heart({x, y}, e, 0.42f * R);
                },
                [&](float, float y, float) {
                    // The gradient covers 0.15 R above and below the eye's position, and the clamp
                    // holds the end colours beyond that.
                    return Mix(Hex(0xFF7A8A), Hex(0xD81E3A),
                               Clamp01((y - e.y + 0.15f * R) / (0.3f * R)));
                },
                Hex(0x8A0E20), 0.025f * R);
        }
    }
    void Blush() {
        for (float side : {-1.f, 1.f}) {
            const Vector2 b = c + Vector2{side * 0.55f * R, 0.22f * R};
            canvas.Layer([&](float x, float y) {
                const float d = Length(Vector2{x, y} - b);
                // The alpha falls to zero at 0.16 R, so the layer leaves the rest of the face
                // unchanged.
                return Color{1, 0.45f, 0.45f, 0.35f * (1 - SmoothStep(0.f, 0.16f * R, d))};
            });
        }
    }

private:
    // The common anchor for eyes, brows, tears, lenses and hearts; changing it moves them
    // together. Side is -1 for the left of the picture and 1 for the right.
    Vector2 EyeAt(float side) const { return c + Vector2{side * 0.33f * R, -0.18f * R}; }

    Canvas& canvas;
    float s;
    Vector2 c;
    // The unit for the features. At 160 pixels it is 67.2, which leaves 8% of the canvas on each
    // side for the outline and shadow.
    float R;
};

}  // namespace

std::unique_ptr<engine::Sprite> EmojiPainter::Paint(int index, int size) {
    // Keeps the cast below valid: 9 becomes 7 and -3 becomes 0. The sprite's name uses the clamped
    // value too, so it matches the face drawn.
    index = std::clamp(index, 0, kCount - 1);
    Canvas canvas(size, size);
    FacePainter face(canvas, static_cast<float>(size));
    const Face kind = static_cast<Face>(index);
    face.Head(kind == Face::Anger);
    switch (kind) {
        case Face::Smile:
            face.Eyes();
            face.Smile();
            face.Blush();
            break;
        case Face::Laugh:
            face.ClosedEye(-1, true);
            face.ClosedEye(1, true);
            face.OpenMouth();
            break;
        case Face::Wink:
            face.Eye(-1);
            face.ClosedEye(1, false);
            face.Smile(0.45f);
            face.Blush();
            break;
        case Face::Surprise:
            face.Brows(false);
            face.Eyes();
            face.RoundMouth();
            break;
        case Face::Tears:
            face.Brows(false);
            face.Eyes();
            face.Frown();
            face.Tear(-1);
            face.Tear(1);
            break;
        case Face::Anger:
            face.Brows(true);
            face.Eyes();
            face.Frown();
            break;
        case Face::Cool:
            // Replaces the eyes: the lenses are opaque and cover that area, so no eyes are drawn
            // underneath.
            face.Sunglasses();
            face.Smile(0.38f);
            break;
        case Face::Love:
            face.HeartEyes();
            face.Smile();
            face.Blush();
            break;
    }
    return canvas.ToSprite(names::Emoji(index));
}

}  // namespace game::art
