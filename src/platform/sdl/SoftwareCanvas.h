#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Sprite.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace platform {

// An off-screen picture drawn by SDL's software renderer, with text rendering available while
// it exists: the platform's drawing without a display (tests, pictures made at build time).
class SoftwareCanvas {
public:
    static std::unique_ptr<SoftwareCanvas> Create(int width, int height, std::string& error);
    ~SoftwareCanvas();
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    SDL_Renderer* Renderer() const { return renderer_; }
    int Width() const;
    int Height() const;
    // The picture's pixel format (an SDL_PIXELFORMAT_ value).
    std::uint32_t PixelFormat() const;
    // Everything drawn so far, as RGBA.
    bool Read(engine::Sprite& out, std::string& error) const;

private:
    SoftwareCanvas() = default;

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool ttfStarted_ = false;
};

}  // namespace platform
