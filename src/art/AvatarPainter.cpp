/*
 * Paints round avatar pictures: an animal's head on a coloured disc. AvatarPainter::Paint looks up
 * the disc colour and drawing function in kAvatars, fills the disc, runs the function through a
 * Sketch on the same canvas, then erases whatever sticks out of the disc. Sketch turns shapes
 * given in face units into pixel fills, so one drawing serves every size. Shapes cover those drawn
 * before them, so the order of calls inside each animal function is part of the picture. The state
 * shared between calls is constant.
 */
#include "art/AvatarPainter.h"

#include <cmath>
#include <functional>
#include <string>

#include "art/ArtNames.h"
#include "art/PaintKit.h"

namespace game::art {
namespace {

using engine::Color;
using engine::Vector2;
using namespace sdf;

// Drawing in face units: the picture is 160 units wide with the face centred at (0, 0), which
// sits a little below the picture's middle. Shapes are flat cartoon fills, lightly shaded from
// the top, with a darker outline of their own colour.
class Sketch {
public:
    // The scale follows the width alone: a 320-pixel square gives unit_ 2 and origin_ (160,
    // 169.6). The canvas is held by reference and has to outlive the sketch.
    explicit Sketch(Canvas& canvas)
        : canvas_(canvas),
          unit_(canvas.Width() / 160.f),
          origin_{canvas.Width() / 2.f, canvas.Height() * 0.53f} {}

    using Dist = std::function<float(Vector2)>;

    // Fills a shape given in face units.
    void Shape(const Dist& dist, Color fill, bool outline = true, float shade = 0.16f) {
        // The outline is a darkened copy of the fill, so recolouring a shape recolours its edge
        // too.
        const Color line = WithAlpha(Scale(fill, 0.42f), 0.95f);
        // Everything handed to kit::Fill is in pixels, so the face-unit distance and the outline
        // width are both multiplied by unit_. Without that, edges and outlines would change their
        // proportions with the picture size.
        kit::Fill(
            canvas_, [&](float x, float y) { return dist(ToFace(x, y)) * unit_; },
            [&](float, float y, float d) {
                // Runs from 0 at 55 face units above the origin to 1 at 55 below it. It depends on
                // the place in the face, not on the shape, so neighbouring shapes share one light.
                const float t = Clamp01((y - origin_.y) / (110 * unit_) + 0.5f);
                // With the default shade the fill goes from 1.08 times its colour at the top to
                // 0.92 at the bottom. A shade of 0 gives an even 1.08.
                Color c = Scale(fill, 1.08f - shade * t);
                // A soft inner rim light near the top edge of each shape.
                return Mix(c, Color::White(),
                           0.10f * Coverage(std::fabs(d + 3 * unit_) - 1.5f * unit_) * (1 - t));
            },
            line, outline ? 1.8f * unit_ : 0.f);
    }
    void Circle(float x, float y, float r, Color fill, bool outline = true) {
        Shape([=](Vector2 p) { return sdf::Circle(p, {x, y}, r); }, fill, outline);
    }
    // rx and ry are half-widths before the turn by angle. Callers drawing a mirrored pair multiply
    // both x and angle by the side, -1 or 1.
    void Oval(float x, float y, float rx, float ry, float angle, Color fill, bool outline = true) {
        Shape([=](Vector2 p) { return RotatedEllipse(p, {x, y}, {rx, ry}, angle); }, fill, outline);
    }
    void Tri(Vector2 a, Vector2 b, Vector2 c, Color fill, bool outline = true) {
        Shape([=](Vector2 p) { return Triangle(p, a, b, c); }, fill, outline);
    }
    // A stroke with round ends: the capsule's radius is half the width. It has no outline and no
    // top-to-bottom shading, as have the arcs.
    void Line(Vector2 a, Vector2 b, float width, Color color) {
        Shape([=](Vector2 p) { return Capsule(p, a, b, width / 2); }, color, false, 0);
    }
    // An arc of a circle between two angles (radians, clockwise from the right, as y points down).
    void Arc(float x, float y, float r, float from, float to, float width, Color color) {
        Shape(
            [=](Vector2 p) {
                const Vector2 q = p - Vector2{x, y};
                // atan2 yields -pi to pi, while sweeps may run past pi, so the angle is raised by
                // whole turns until it reaches from. For a sweep of 0.9 pi to 1.6 pi, a point
                // straight above the centre starts at -0.5 pi, becomes 1.5 pi and counts as
                // inside.
                float a = std::atan2(q.y, q.x);
                while (a < from)
                    a += 2 * kPi;
                if (a <= to) return std::fabs(Length(q) - r) - width / 2;
                // Beyond the sweep the distance is taken to the nearer end point, which gives the
                // stroke round caps instead of a cut edge.
                const Vector2 e0 = {x + r * std::cos(from), y + r * std::sin(from)};
                const Vector2 e1 = {x + r * std::cos(to), y + r * std::sin(to)};
                return std::min(Length(p - e0), Length(p - e1)) - width / 2;
            },
            color, false, 0);
    }
    // Glossy round eyes with a glint.
    void Eyes(float spacing, float y, float r, Color color = Hex(0x2A211E)) {
        // spacing is measured from the middle of the face, so the eyes are twice that apart. The
        // glint's offset is not mirrored: both eyes catch the light at the upper left.
        for (int side = -1; side <= 1; side += 2) {
            Oval(side * spacing, y, r, r * 1.15f, 0, color, false);
            Circle(side * spacing - r * 0.3f, y - r * 0.4f, r * 0.38f, Color::White(), false);
        }
    }
    // Closed happy eyes, like upturned arcs.
    void HappyEyes(float spacing, float y, float r) {
        for (int side = -1; side <= 1; side += 2)
            Arc(side * spacing, y + r * 0.4f, r, kPi * 1.15f, kPi * 1.85f, 3.2f, Hex(0x2A211E));
    }
    void Cheeks(float spacing, float y, float r) {
        for (int side = -1; side <= 1; side += 2) {
            // Painted as a soft layer without outline, so it has to come after the head it tints.
            // Dividing x by 1.3 widens the spot. With r = 7 the blush is at full strength to 2.8
            // units from its centre and gone at 9.1 vertically, about 11.8 sideways.
            canvas_.Layer([&](float px, float py) {
                const Vector2 p = ToFace(px, py);
                const float d = Length(Vector2{(p.x - side * spacing) / 1.3f, p.y - y}) - r;
                return Color{0.98f, 0.5f, 0.55f, 0.45f * (1 - SmoothStep(-r * 0.6f, r * 0.3f, d))};
            });
        }
    }
    // width is the circle's radius, not the mouth's span, which is about 1.27 times as much.
    // Smile(22, 12) is centred at y 14.8 and dips to 26.8.
    void Smile(float y, float width) {
        Arc(0, y - width * 0.6f, width, kPi * 0.28f, kPi * 0.72f, 3.f, Hex(0x3A2420));
    }
    // A cat-like "w" mouth under the nose.
    void CatMouth(float y, float width) {
        // The two sweeps mirror each other (an angle a becomes pi - a). Their inner ends stop just
        // short of the middle, and the round caps close the gap: at width 9 the ends lie about 0.5
        // from the centre line and the caps reach 1.4.
        Arc(-width / 2, y - width * 0.3f, width / 2, kPi * 0.15f, kPi * 0.95f, 2.8f, Hex(0x3A2420));
        Arc(width / 2, y - width * 0.3f, width / 2, kPi * 0.05f, kPi * 0.85f, 2.8f, Hex(0x3A2420));
    }
    void Whiskers(float y, float inner, float outer, Color color) {
        for (int side = -1; side <= 1; side += 2) {
            // The three whiskers fan out, 4 units apart at the inner end and 7 at the outer, with
            // the outer ends lifted by 2. For y = 16 they run from 12, 16, 20 to 7, 14, 21.
            for (int k = -1; k <= 1; ++k) {
                Line({side * inner, y + k * 4.f}, {side * outer, y + k * 7.f - 2}, 1.6f, color);
            }
        }
    }

private:
    // The inverse of the face-to-pixel mapping: distances are evaluated per pixel, so pixels are
    // brought into face units rather than shapes into pixels.
    Vector2 ToFace(float x, float y) const { return (Vector2{x, y} - origin_) * (1 / unit_); }

    Canvas& canvas_;
    float unit_;
    Vector2 origin_;
};

// One avatar: the colour behind the head and the function that draws the head over it.
struct AvatarStyle {
    Color disc;
    void (*draw)(Sketch&);
};

// The same value as the default colour of Sketch::Eyes, which does not read this constant. Change
// both to keep the hand-drawn eyes matching.
const Color kInk = Hex(0x2A211E);

// The ears come first so that the head hides their inner parts; the other heads with ears behind
// them rely on the same order. The eyes are drawn by hand because they sit on tilted dark patches.
void Panda(Sketch& k) {
    for (int s = -1; s <= 1; s += 2)
        k.Circle(s * 33.f, -33, 15, Hex(0x2E2E34));
    k.Oval(0, 0, 47, 43, 0, Hex(0xF8F7F2));
    for (int s = -1; s <= 1; s += 2)
        k.Oval(s * 17.f, -2, 11, 15, s * -0.5f, Hex(0x2E2E34), false);
    for (int s = -1; s <= 1; s += 2) {
        k.Circle(s * 16.f, -3, 5, kInk, false);
        k.Circle(s * 16.f - 1.8f, -5, 2, Color::White(), false);
    }
    k.Oval(0, 14, 7, 5, 0, Hex(0x2E2E34), false);
    k.CatMouth(21, 9);
    k.Cheeks(29, 14, 7);
}

void Cat(Sketch& k) {
    const Color fur = Hex(0xF2A54A);
    for (int s = -1; s <= 1; s += 2) {
        k.Tri({s * 44.f, -8}, {s * 38.f, -52}, {s * 12.f, -34}, fur);
        k.Tri({s * 37.f, -16}, {s * 35.f, -42}, {s * 20.f, -31}, Hex(0xF7B7B0), false);
    }
    k.Oval(0, 4, 47, 40, 0, fur);
    for (int i = -1; i <= 1; ++i)
        k.Line({i * 9.f, -35}, {i * 7.f, -24}, 4, Hex(0xC9742A));
    k.Eyes(18, 0, 6);
    k.Tri({-5, 12}, {5, 12}, {0, 17}, Hex(0xE86A7A), false);
    k.CatMouth(19, 8);
    k.Whiskers(16, 24, 44, Hex(0x7A4A22));
    k.Cheeks(30, 14, 6);
}

void Fox(Sketch& k) {
    const Color fur = Hex(0xE8743B);
    for (int s = -1; s <= 1; s += 2) {
        k.Tri({s * 46.f, -6}, {s * 40.f, -58}, {s * 10.f, -34}, fur);
        k.Tri({s * 38.f, -18}, {s * 37.f, -46}, {s * 20.f, -33}, Hex(0x4A2A1C), false);
    }
    // The smaller of two distances is the union of the shapes. Filling round head and pointed chin
    // as one shape runs a single outline around both, with no seam where they meet.
    k.Shape(
        [](Vector2 p) {
            return std::min(sdf::Ellipse(p, {0, -4}, {46, 36}),
                            Triangle(p, {-42, 6}, {42, 6}, {0, 44}));
        },
        fur);
    k.Shape(
        [](Vector2 p) {
            return std::min({sdf::Ellipse(p, {-17, 21}, {16, 11}),
                             sdf::Ellipse(p, {17, 21}, {16, 11}),
                             Triangle(p, {-20, 22}, {20, 22}, {0, 41})});
        },
        Hex(0xFFF6EC), false);
    for (int s = -1; s <= 1; s += 2)
        k.Oval(s * 17.f, -4, 5, 6.5f, s * 0.3f, kInk, false);
    for (int s = -1; s <= 1; s += 2)
        k.Circle(s * 17.f - 1.5f, -6.5f, 1.8f, Color::White(), false);
    k.Oval(0, 30, 6, 4.5f, 0, kInk, false);
    k.Arc(0, 29, 7, kPi * 0.3f, kPi * 0.7f, 2.4f, Hex(0x3A2420));
}

void Rabbit(Sketch& k) {
    const Color fur = Hex(0xFAF6F2);
    for (int s = -1; s <= 1; s += 2) {
        // The ears reach to about y -80, close to the disc's top edge near -83. Longer ones would
        // be cut off by the final erase in Paint.
        k.Oval(s * 16.f, -50, 11, 30, s * 0.15f, fur);
        k.Oval(s * 16.f, -48, 5.5f, 22, s * 0.15f, Hex(0xF7B2C0), false);
    }
    k.Oval(0, 6, 44, 38, 0, fur);
    k.Eyes(17, 2, 5.5f);
    k.Oval(0, 14, 4.5f, 3.5f, 0, Hex(0xEE7F95), false);
    k.CatMouth(20, 7);
    k.Shape([](Vector2 p) { return RoundBox(p, {0, 27}, {5, 4}, 1.5f); }, Color::White());
    k.Cheeks(28, 16, 7);
}

void Tiger(Sketch& k) {
    const Color fur = Hex(0xF29A38);
    for (int s = -1; s <= 1; s += 2) {
        k.Circle(s * 34.f, -30, 13, fur);
        k.Circle(s * 34.f, -30, 6.5f, Hex(0x5A3220), false);
    }
    k.Oval(0, 2, 48, 42, 0, fur);
    // Forehead bars and side stripes.
    for (int i = 0; i < 3; ++i)
        k.Line({-10.f + i * 0, -30.f + i * 7}, {10, -30.f + i * 7}, 3.5f, Hex(0x3A2418));
    // Crosses the bars at y -30, -23 and -16; its round lower end, 1.75 beyond -17, reaches the
    // last one.
    k.Line({0, -31}, {0, -17}, 3.5f, Hex(0x3A2418));
    for (int s = -1; s <= 1; s += 2) {
        k.Line({s * 47.f, -6}, {s * 34.f, -3}, 4, Hex(0x3A2418));
        k.Line({s * 46.f, 6}, {s * 35.f, 7}, 4, Hex(0x3A2418));
    }
    k.Shape(
        [](Vector2 p) {
            return std::min(sdf::Circle(p, {-10, 20}, 13), sdf::Circle(p, {10, 20}, 13));
        },
        Hex(0xFFF6EA), false);
    k.Eyes(19, -4, 5.5f);
    k.Oval(0, 12, 6, 4.5f, 0, Hex(0xD25A4A), false);
    k.CatMouth(18, 8);
    k.Whiskers(20, 22, 40, Hex(0x5A3A22));
}

void Monkey(Sketch& k) {
    const Color fur = Hex(0x9A6A42), face = Hex(0xF2C9A0);
    for (int s = -1; s <= 1; s += 2) {
        k.Circle(s * 46.f, 2, 13, fur);
        k.Circle(s * 46.f, 2, 7, face, false);
    }
    k.Oval(0, 0, 42, 42, 0, fur);
    // Joined into one fill because each separate fill would bring its own rim light and shading,
    // showing the circles inside the face.
    k.Shape(
        [](Vector2 p) {
            return std::min({sdf::Circle(p, {-14, -4}, 15), sdf::Circle(p, {14, -4}, 15),
                             sdf::Ellipse(p, {0, 18}, {28, 20})});
        },
        face, false);
    k.Eyes(14, -4, 5.5f);
    for (int s = -1; s <= 1; s += 2)
        k.Circle(s * 3.5f, 10, 2, Hex(0x6A4430), false);
    k.Smile(22, 12);
    k.Cheeks(26, 12, 5);
}

void Dog(Sketch& k) {
    const Color fur = Hex(0xD9A66A);
    k.Oval(0, 2, 44, 42, 0, fur);
    // Unlike the upright ears of the other animals, these follow the head, so they hang over its
    // sides.
    for (int s = -1; s <= 1; s += 2)
        k.Oval(s * 44.f, -2, 13, 28, s * -0.35f, Hex(0x8A5A36));
    // The patch is on one side only and has to precede Eyes, or it would cover the right eye.
    k.Oval(18, -6, 13, 12, 0.2f, Hex(0xF3E2C8), false);
    k.Oval(0, 19, 20, 15, 0, Hex(0xF6E9D6), false);
    k.Eyes(17, -6, 5.5f);
    k.Oval(0, 11, 8, 6, 0, kInk, false);
    k.Circle(-2.5f, 9, 2, Color::White(), false);
    k.CatMouth(18, 8);
    k.Oval(0, 27, 5, 5, 0, Hex(0xF07A8A));
}

void Pig(Sketch& k) {
    const Color skin = Hex(0xF7B2BE);
    for (int s = -1; s <= 1; s += 2)
        k.Tri({s * 42.f, -22}, {s * 40.f, -48}, {s * 18.f, -38}, Hex(0xF29AAA));
    k.Oval(0, 2, 48, 42, 0, skin);
    k.Eyes(20, -8, 5);
    k.Oval(0, 12, 16, 11, 0, Hex(0xF28FA2));
    for (int s = -1; s <= 1; s += 2)
        k.Oval(s * 5.5f, 12, 2.8f, 4, 0, Hex(0x9A4A5A), false);
    k.Smile(30, 8);
    k.Cheeks(32, 8, 7);
}

void Mouse(Sketch& k) {
    const Color fur = Hex(0xA7A9B4);
    for (int s = -1; s <= 1; s += 2) {
        k.Circle(s * 36.f, -32, 22, fur);
        k.Circle(s * 36.f, -32, 13, Hex(0xF7B7C4), false);
    }
    k.Oval(0, 6, 40, 36, 0, fur);
    k.Eyes(15, 0, 5);
    k.Circle(0, 14, 4.5f, Hex(0xEE7F95), false);
    k.CatMouth(19, 7);
    k.Whiskers(16, 18, 40, Hex(0x555866));
    k.Cheeks(25, 14, 6);
}

void Ox(Sketch& k) {
    const Color fur = Hex(0x8A5A3A);
    for (int s = -1; s <= 1; s += 2) {
        // The lambda captures s because a Dist receives nothing but the point.
        k.Shape(
            [s](Vector2 p) {
                return Capsule(p, {s * 26.f, -30}, {s * 44.f, -44}, 6) * 1.f;
            },
            Hex(0xF2E4C6));
        k.Circle(s * 47.f, -52, 6, Hex(0xF2E4C6));
        k.Oval(s * 46.f, -8, 12, 7, s * 0.35f, fur);
    }
    k.Oval(0, 0, 38, 42, 0, fur);
    k.Circle(0, -34, 9, Hex(0x6A4028), false);
    k.Oval(0, 22, 27, 17, 0, Hex(0xEBCBA8));
    for (int s = -1; s <= 1; s += 2)
        k.Oval(s * 10.f, 22, 3.5f, 5, 0, Hex(0x6A4030), false);
    k.Eyes(16, -6, 5);
}

void Dragon(Sketch& k) {
    const Color skin = Hex(0xD8453A), gold = Hex(0xF2C14E);
    for (int s = -1; s <= 1; s += 2) {
        // Stem and branch of each horn are one union, so the outline does not cut across the fork.
        k.Shape(
            [s](Vector2 p) {
                return std::min(Capsule(p, {s * 18.f, -30}, {s * 30.f, -58}, 3.5f),
                                Capsule(p, {s * 25.f, -45}, {s * 40.f, -50}, 2.5f));
            },
            gold);
        // Jade mane tufts at the sides.
        k.Tri({s * 38.f, -24}, {s * 58.f, -16}, {s * 42.f, -4}, Hex(0xF2C14E));
        k.Tri({s * 40.f, -4}, {s * 58.f, 6}, {s * 40.f, 14}, Hex(0xF2C14E));
    }
    k.Oval(0, 0, 42, 40, 0, skin);
    k.Oval(0, 22, 26, 15, 0, Hex(0xF08A62));
    for (int s = -1; s <= 1; s += 2) {
        k.Circle(s * 17.f, -8, 9, Color::White());
        k.Circle(s * 16.f, -7, 5, kInk, false);
        k.Circle(s * 14.f, -9, 1.8f, Color::White(), false);
        k.Oval(s * 8.f, 17, 2.5f, 3.5f, 0, Hex(0x7A1E18), false);
        k.Arc(s * 34.f, 30, 14, s < 0 ? kPi * 0.9f : -kPi * 0.2f, s < 0 ? kPi * 1.6f : kPi * 0.1f,
              3, gold);
    }
    k.Line({-12, -24}, {12, -24}, 3, Hex(0xF2C14E));
    k.Smile(28, 10);
}

void Sheep(Sketch& k) {
    const Color wool = Hex(0xFBF6EA);
    for (int s = -1; s <= 1; s += 2) {
        k.Arc(s * 38.f, -14, 13, s < 0 ? kPi * 0.2f : kPi * -1.2f, s < 0 ? kPi * 1.8f : kPi * 0.8f,
              7, Hex(0xC99A62));
    }
    for (int i = 0; i < 7; ++i) {
        // Seven puffs from 1.05 pi to 1.95 pi; as y points down, these angles lie above the
        // centre. The fourth, at 1.5 pi, sits at (0, -40). Neighbours are closer than their
        // diameter of 28, so they overlap into one fleece.
        const float a = kPi * (1.05f + 0.15f * i);
        k.Circle(std::cos(a) * 32, -10 + std::sin(a) * 30, 14, wool);
    }
    k.Oval(0, 6, 30, 34, 0, Hex(0xEAD6BC));
    // Drawn after the face and without outline, so the wool falls over the forehead and the puffs
    // merge.
    for (int i = 0; i < 3; ++i)
        k.Circle(-12.f + i * 12, -24, 10, wool, false);
    k.Eyes(13, 2, 4.5f);
    k.Oval(0, 18, 6, 4, 0, Hex(0x9A6A56), false);
    k.CatMouth(23, 6);
    k.Cheeks(20, 14, 5);
}

void Chick(Sketch& k) {
    const Color body = Hex(0xFFD84A);
    // The middle puff is centred at y -46 and the outer two at -42; the body, whose top is at -42,
    // then covers their lower halves.
    for (int i = -1; i <= 1; ++i)
        k.Circle(i * 8.f, -46 + std::fabs(i) * 4, 8, Hex(0xE84A3A));
    k.Oval(0, 2, 44, 44, 0, body);
    k.Eyes(16, -6, 5.5f);
    // Both halves of the beak share the edge at y 8: the darker one points down to 20, the lighter
    // one up to 2.
    k.Tri({-9, 8}, {9, 8}, {0, 20}, Hex(0xF28A2A));
    k.Tri({-9, 8}, {9, 8}, {0, 2}, Hex(0xF7A94A), false);
    k.Cheeks(28, 10, 7);
    for (int s = -1; s <= 1; s += 2)
        k.Oval(s * 44.f, 16, 8, 15, s * 0.5f, Hex(0xF5C330));
}

void Frog(Sketch& k) {
    const Color skin = Hex(0x7BC96F);
    // The bumps precede the head and the eyeballs follow it. In a single loop the head would cover
    // part of the eyes.
    for (int s = -1; s <= 1; s += 2)
        k.Circle(s * 24.f, -28, 17, skin);
    k.Oval(0, 6, 50, 34, 0, skin);
    for (int s = -1; s <= 1; s += 2) {
        k.Circle(s * 24.f, -29, 11, Color::White(), false);
        k.Circle(s * 24.f, -28, 6, kInk, false);
        k.Circle(s * 22.f, -30.5f, 2, Color::White(), false);
    }
    k.Arc(0, -4, 30, kPi * 0.22f, kPi * 0.78f, 3.2f, Hex(0x2E5A28));
    for (int s = -1; s <= 1; s += 2)
        k.Circle(s * 5.f, 2, 1.8f, Hex(0x2E5A28), false);
    k.Cheeks(34, 14, 7);
}

void Bear(Sketch& k) {
    const Color fur = Hex(0xA8703F);
    for (int s = -1; s <= 1; s += 2) {
        k.Circle(s * 34.f, -32, 14, fur);
        k.Circle(s * 34.f, -32, 7, Hex(0xE3C29A), false);
    }
    k.Oval(0, 2, 46, 42, 0, fur);
    k.Oval(0, 17, 19, 14, 0, Hex(0xE9CBA2));
    k.Eyes(18, -6, 5);
    k.Oval(0, 11, 7, 5, 0, Hex(0x3A2418), false);
    k.CatMouth(18, 7);
    k.Cheeks(30, 10, 6);
}

void Penguin(Sketch& k) {
    k.Oval(0, 2, 46, 44, 0, Hex(0x2C3440));
    k.Shape(
        [](Vector2 p) {
            return std::min({sdf::Circle(p, {-14, 0}, 20), sdf::Circle(p, {14, 0}, 20),
                             sdf::Ellipse(p, {0, 18}, {30, 22})});
        },
        Hex(0xFAFAF6), false);
    k.Eyes(14, -2, 5);
    k.Shape([](Vector2 p) { return sdf::Ellipse(p, {0, 12}, {9, 5}); }, Hex(0xF5A02A));
    k.Cheeks(26, 12, 6);
}

void Koala(Sketch& k) {
    const Color fur = Hex(0x9AA0A8);
    for (int s = -1; s <= 1; s += 2) {
        k.Circle(s * 42.f, -22, 24, fur);
        k.Circle(s * 42.f, -22, 14, Hex(0xE9E6EC), false);
    }
    k.Oval(0, 4, 44, 40, 0, fur);
    k.Eyes(19, -4, 4.5f);
    k.Oval(0, 10, 10, 14, 0, Hex(0x3C3A42), false);
    k.Circle(-3, 4, 2.5f, Color::White(), false);
    k.Smile(30, 7);
    k.Cheeks(30, 14, 6);
}

void Owl(Sketch& k) {
    const Color feathers = Hex(0xA9795A);
    for (int s = -1; s <= 1; s += 2)
        k.Tri({s * 40.f, -20}, {s * 40.f, -50}, {s * 16.f, -34}, Hex(0x8A5E42));
    k.Oval(0, 2, 46, 42, 0, feathers);
    for (int s = -1; s <= 1; s += 2) {
        // Concentric circles from the outside in; each smaller one must come later to stay
        // visible.
        k.Circle(s * 18.f, -6, 15, Hex(0xF6E7CC));
        k.Circle(s * 18.f, -6, 9, Hex(0xF2A23A), false);
        k.Circle(s * 18.f, -6, 6, kInk, false);
        k.Circle(s * 16.f, -8.5f, 2, Color::White(), false);
    }
    k.Tri({-6, 8}, {6, 8}, {0, 20}, Hex(0xF2B03A));
    for (int i = -1; i <= 1; ++i)
        k.Arc(i * 12.f, 28, 5, kPi * 0.15f, kPi * 0.85f, 2.4f, Hex(0x7A5038));
}

// The position is the avatar id, so moving or inserting an entry changes the picture behind
// existing ids. An entry too many does not compile, but one too few leaves a null draw, which
// Paint would call.
const AvatarStyle kAvatars[AvatarPainter::kCount] = {
    {Hex(0x8CCFA8), Panda},   {Hex(0x7FC4C9), Cat},    {Hex(0x9DC3E6), Fox},
    {Hex(0xF2A7B5), Rabbit},  {Hex(0x7EA6E0), Tiger},  {Hex(0xF2D06B), Monkey},
    {Hex(0xA8D4F0), Dog},     {Hex(0xA6D98B), Pig},    {Hex(0xB7A3E0), Mouse},
    {Hex(0xF2B46B), Ox},      {Hex(0x62B7AC), Dragon}, {Hex(0xC6B4E8), Sheep},
    {Hex(0x8FD3F0), Chick},   {Hex(0xF4B6C2), Frog},   {Hex(0x9FDCC6), Bear},
    {Hex(0xBFE3F5), Penguin}, {Hex(0xF5C6A0), Koala},  {Hex(0x6F82B8), Owl},
};

}  // namespace

std::unique_ptr<engine::Sprite> AvatarPainter::Paint(int index, int size) {
    // An index out of range gets the nearest avatar, and the sprite's name follows the clamped
    // value: 25 yields "avatar_17" and -3 yields "avatar_0".
    index = std::clamp(index, 0, kCount - 1);
    const AvatarStyle& style = kAvatars[index];
    Canvas canvas(size, size);
    const float s = static_cast<float>(size);
    const Vector2 c = {s / 2, s / 2};
    // Leaves 1% of the size free on each side for the soft edge. The final erase uses the same
    // circle. In face units it is centred at (0, -4.8) with radius 78.4 at any size, which is the
    // room the drawings have.
    const float R = 0.49f * s;
    // The disc: a soft radial gradient with a lighter rim line.
    kit::Fill(
        canvas,
        [&](float x, float y) {
            return sdf::Circle({x, y}, c, R);
        },
        [&](float x, float y, float d) {
            // Measured from a light spot up and left of the centre. At size 160 the spot is (56,
            // 48), so the disc's centre, 40 pixels away, gets t = 40 / 94.08, about 0.43.
            const float t =
                Clamp01(Length(Vector2{x, y} - (c + Vector2{-0.15f * s, -0.2f * s})) / (1.2f * R));
            Color col = Mix(Mix(style.disc, Color::White(), 0.25f), Scale(style.disc, 0.85f), t);
            // The rim line lies 3% of the size inside the edge: at 160 pixels, 4.8 pixels in and
            // about 1.9 wide.
            return Mix(col, Color::White(),
                       0.35f * Coverage(std::fabs(d + 0.03f * s) - 0.006f * s));
        });
    Sketch sketch(canvas);
    style.draw(sketch);
    // Keep everything inside the disc.
    canvas.Erase([&](float x, float y) { return 1 - Coverage(sdf::Circle({x, y}, c, R)); });
    return canvas.ToSprite(names::Avatar(index));
}

}  // namespace game::art
