/*
 * Draws into an SDL surface in memory through a software renderer and copies the result out as
 * tightly packed RGBA rows. Create starts SDL_ttf, then makes the surface, then the renderer on
 * top of it, and the destructor undoes in reverse whatever was reached.
 */
#include "platform/sdl/SoftwareCanvas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>

namespace platform {

std::unique_ptr<SoftwareCanvas> SoftwareCanvas::Create(int width, int height, std::string& error) {
    std::unique_ptr<SoftwareCanvas> self(new SoftwareCanvas());
    if (TTF_Init() != 0) {
        error = std::string("SDL_ttf could not start: ") + TTF_GetError();
        return nullptr;
    }
    // Recorded at once, so that an early return below, which destroys self, still pairs TTF_Init
    // with one TTF_Quit.
    self->ttfStarted_ = true;
    self->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!self->surface_) {
        error = std::string("no surface: ") + SDL_GetError();
        return nullptr;
    }
    self->renderer_ = SDL_CreateSoftwareRenderer(self->surface_);
    if (!self->renderer_) {
        error = std::string("no software renderer: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(self->renderer_, SDL_BLENDMODE_BLEND);
    return self;
}

SoftwareCanvas::~SoftwareCanvas() {
    // The renderer draws into the surface, so it goes first.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (ttfStarted_) TTF_Quit();
}

int SoftwareCanvas::Width() const { return surface_->w; }

int SoftwareCanvas::Height() const { return surface_->h; }

std::uint32_t SoftwareCanvas::PixelFormat() const { return surface_->format->format; }

bool SoftwareCanvas::Read(engine::Sprite& out, std::string& error) const {
    // SDL may hold drawing commands in a batch; without the flush the last ones could be missing
    // from the pixels.
    SDL_RenderFlush(renderer_);
    out = engine::Sprite("canvas", surface_->w, surface_->h);
    if (SDL_LockSurface(surface_) != 0) {
        error = std::string("the canvas could not be read: ") + SDL_GetError();
        return false;
    }
    const auto* source = static_cast<const std::uint8_t*>(surface_->pixels);
    for (int y = 0; y < surface_->h; ++y) {
        // Row by row, since the surface's pitch may be larger than width * 4.
        std::memcpy(&out.pixels[static_cast<std::size_t>(y) * surface_->w * 4],
                    source + static_cast<std::size_t>(y) * surface_->pitch,
                    static_cast<std::size_t>(surface_->w) * 4);
    }
    SDL_UnlockSurface(surface_);
    return true;
}

}  // namespace platform
