#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Sprite.h"

namespace game::art {

// A working picture in premultiplied float RGBA, on which painters stack layers. Layers are
// functions of the pixel centre that return a straight-alpha colour (alpha = coverage × opacity).
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Frees the working buffers this thread keeps for the next canvas: a thread that goes on
    // after painting (the main thread) calls it once its pictures are done.
    static void ReleaseSpareBuffers();

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Composites a straight-alpha colour over the pixel.
    void Blend(int x, int y, const engine::Color& c) {
        if (c.a <= 0) return;
        float* p = &pixels_[Index(x, y)];
        const float a = std::min(c.a, 1.f), keep = 1 - a;
        p[0] = c.r * a + p[0] * keep;
        p[1] = c.g * a + p[1] * keep;
        p[2] = c.b * a + p[2] * keep;
        p[3] = a + p[3] * keep;
    }

    // Calls paint(px, py) with the pixel centre of every pixel of the box (clipped to the
    // canvas, end exclusive) and composites what it returns.
    template <class Paint>
    void Layer(int x0, int y0, int x1, int y1, Paint&& paint) {
        x0 = std::max(x0, 0), y0 = std::max(y0, 0);
        x1 = std::min(x1, width_), y1 = std::min(y1, height_);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x)
                Blend(x, y, paint(x + 0.5f, y + 0.5f));
        }
    }
    template <class Paint>
    void Layer(Paint&& paint) {
        Layer(0, 0, width_, height_, paint);
    }

    // Like Layer, but only where a shape can show: dist(px, py) must not overstate the distance
    // in pixels to the shape (true or conservative distance functions), and reach is how far
    // outside the shape the layer still paints. Tiles farther away are skipped unevaluated.
    template <class Dist, class Paint>
    void ShapeLayer(Dist&& dist, float reach, Paint&& paint) {
        constexpr int kTile = 8;
        constexpr float kTileRadius = 5.66f;  // half the diagonal of a tile
        for (int ty = 0; ty < height_; ty += kTile) {
            for (int tx = 0; tx < width_; tx += kTile) {
                const int x1 = std::min(tx + kTile, width_), y1 = std::min(ty + kTile, height_);
                const float cx = (tx + x1) * 0.5f, cy = (ty + y1) * 0.5f;
                if (dist(cx, cy) > reach + kTileRadius) continue;
                for (int y = ty; y < y1; ++y) {
                    for (int x = tx; x < x1; ++x)
                        Blend(x, y, paint(x + 0.5f, y + 0.5f));
                }
            }
        }
    }

    // Cuts away what is under a mask: mask(px, py) returns how much of the pixel to remove.
    template <class Mask>
    void Erase(Mask&& mask) {
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const float m = std::clamp(mask(x + 0.5f, y + 0.5f), 0.f, 1.f);
                if (m <= 0) continue;
                float* p = &pixels_[Index(x, y)];
                for (int k = 0; k < 4; ++k)
                    p[k] *= 1 - m;
            }
        }
    }

    // Composites a picture with its top-left corner at (offsetX, offsetY).
    void DrawSprite(const engine::Sprite& sprite, int offsetX, int offsetY);

    // The picture in straight alpha, rounded to bytes.
    std::unique_ptr<engine::Sprite> ToSprite(std::string name) const;

private:
    std::size_t Index(int x, int y) const { return (static_cast<std::size_t>(y) * width_ + x) * 4; }

    int width_;
    int height_;
    std::vector<float> pixels_;
};

}  // namespace game::art
