/*
 * Opens a window and owns it together with the SDL renderer drawing into it. Creation settles the
 * size against the desktop first, then makes the window, then picks a renderer, because that
 * choice needs an existing window. The renderer's reported name and flags are kept for later
 * queries and decide whether frame timing can wait on OpenGL. Size queries relate window units to
 * drawable pixels. Within a frame, drawing comes first, then any wait or read-back, then the
 * present.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "platform/sdl/GraphicsProbe.h"

namespace platform {
namespace {

constexpr float FALLBACK_DPI = 96;
// Room for a title bar and the desktop's panels.
constexpr int DISPLAY_MARGIN = 64;

// An empty variable counts as unset, so it leaves the automatic choice in place.
bool RendererRequestedByEnvironment() {
    const char* driver = SDL_getenv("SDL_RENDER_DRIVER");
    return driver != nullptr && *driver != '\0';
}

}  // namespace

// Expects positive sizes, since both are divisors. One factor serves both sides, which keeps the
// aspect: 540x960 on a usable area of 1366x768 gives min(1, 1302/540, 704/960) = 0.733, so
// 396x704. Only the first display is consulted.
bool SdlWindow::FitToDisplay(int& width, int& height) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return false;
    const double scale = std::min({1.0, static_cast<double>(usable.w - DISPLAY_MARGIN) / width,
                                   static_cast<double>(usable.h - DISPLAY_MARGIN) / height});
    // A usable area no larger than the margin gives a factor of zero or less; the size then stays
    // as it was, as it does when it already fits.
    if (scale <= 0 || scale >= 1) return false;
    width = std::max(1, static_cast<int>(std::lround(width * scale)));
    height = std::max(1, static_cast<int>(std::lround(height * scale)));
    return true;
}

std::unique_ptr<SdlWindow> SdlWindow::Create(const WindowConfig& config, std::string& error) {
    if (config.width <= 0 || config.height <= 0) {
        error = "the window size must be positive";
        return nullptr;
    }
    int width = config.width;
    int height = config.height;
    // A window larger than the desktop would only be slow and partly out of sight: a chosen size
    // is capped too (aspect kept), with a warning.
    if (FitToDisplay(width, height) && config.sizeChosen) {
        SDL_Rect usable;
        SDL_GetDisplayUsableBounds(0, &usable);
        engine::Log::Warning("[SdlWindow] the window size " + std::to_string(config.width) + "x" +
                             std::to_string(config.height) + " does not fit the " +
                             std::to_string(usable.w) + "x" + std::to_string(usable.h) +
                             " desktop; the window is " + std::to_string(width) + "x" +
                             std::to_string(height) + " instead");
    }

    // From here the destructor cleans up on each early return; it skips whichever handle is still
    // null.
    std::unique_ptr<SdlWindow> self(new SdlWindow());
    self->window_ =
        SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!self->window_) {
        error = std::string("the window could not be created: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(self->window_, 180, 320);
    if (!self->CreateRenderer(config)) {
        error = std::string("no renderer for the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(self->renderer_, &info) == 0) {
        self->rendererName_ = info.name ? info.name : "";
        self->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }
    SDL_SetRenderDrawBlendMode(self->renderer_, SDL_BLENDMODE_BLEND);
    // A prefix test, so "opengles2" matches as well as "opengl". The lookup has to follow renderer
    // creation, which sets up the GL context; with other renderers the pointer stays null.
    if (self->rendererName_.rfind("opengl", 0) == 0)
        self->glFinish_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    return self;
}

// Tries for a renderer in order of preference and leaves it in renderer_. An accelerated renderer
// that cannot be created falls through to software, even when the configuration asked for
// acceleration.
bool SdlWindow::CreateRenderer(const WindowConfig& config) {
    const Uint32 vsync = config.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    bool software = config.renderer == RendererChoice::Software;
    if (config.renderer == RendererChoice::Automatic) {
        if (RendererRequestedByEnvironment()) {
            // Neither the accelerated nor the software flag is passed, so SDL is free to follow
            // the environment's driver. A failure here is final, with no software fallback.
            renderer_ = SDL_CreateRenderer(window_, -1, vsync);
            return renderer_ != nullptr;
        }
        software = !GraphicsProbe::MayHaveHardwareGraphics(window_);
    }
    if (!software) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsync);
        if (renderer_) return true;
    }
    // The software renderer draws into the window's own pixels, not through OpenGL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | vsync);
    return renderer_ != nullptr;
}

SdlWindow::~SdlWindow() {
    // The renderer goes first because it draws into the window.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

engine::Vector2 SdlWindow::PixelSize() const {
    int w = 0, h = 0;
    // Without an answer from the renderer, window units stand in for pixels, which amounts to a
    // ratio of 1.
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

std::uint32_t SdlWindow::PixelFormat() const { return SDL_GetWindowPixelFormat(window_); }

engine::Vector2 SdlWindow::WindowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

engine::Vector2 SdlWindow::PixelRatio() const {
    const engine::Vector2 pixels = PixelSize();
    const engine::Vector2 units = WindowSize();
    // Guards the divisions below against a window without area.
    if (units.x <= 0 || units.y <= 0) return {1, 1};
    return {pixels.x / units.x, pixels.y / units.y};
}

float SdlWindow::Dpi() const {
    float diagonal = 0;
    // SDL reports a failed lookup as a negative index; the first display is used then.
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    if (SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0 || !(diagonal > 0))
        diagonal = FALLBACK_DPI;
    // The display's figure counts window units, so a 540-unit window with 1080 pixels across turns
    // 96 into 192.
    return diagonal * PixelRatio().x;
}

void SdlWindow::SetIcon(const engine::Sprite& picture) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() < static_cast<std::size_t>(picture.width) * picture.height * 4) {
        return;
    }
    // A window icon is shown small; the system keeps a copy of it, so hand it a small one:
    // blocks of k x k pixels averaged (weighted by their alpha).
    constexpr int ICON_SIZE = 64;
    // Whole-number division keeps the shorter side at 64 or a little above: 256x512 gives k = 4
    // and a 64x128 icon, while 200x200 gives k = 3 and 66x66, dropping the last two rows and
    // columns. Pictures under 128 on the shorter side keep their size.
    const int k = std::max(1, std::min(picture.width, picture.height) / ICON_SIZE);
    const int w = picture.width / k, h = picture.height / k;
    std::vector<std::uint8_t> icon(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            double sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < k; ++dy) {
                for (int dx = 0; dx < k; ++dx) {
                    const std::uint8_t* p =
                        &picture.pixels[((static_cast<std::size_t>(y) * k + dy) * picture.width +
                                         static_cast<std::size_t>(x) * k + dx) *
                                        4];
                    for (int c = 0; c < 3; ++c)
                        sum[c] += p[c] * static_cast<double>(p[3]);
                    sum[3] += p[3];
                }
            }
            // Dividing by the summed alpha keeps transparent pixels from darkening edges: one
            // opaque pixel of value 200 among three clear ones stays 200, with alpha 255 / 4
            // rounded to 64. A fully clear block has no such sum and becomes black.
            std::uint8_t* out = &icon[(static_cast<std::size_t>(y) * w + x) * 4];
            for (int c = 0; c < 3; ++c)
                out[c] = sum[3] > 0 ? static_cast<std::uint8_t>(std::lround(sum[c] / sum[3])) : 0;
            out[3] = static_cast<std::uint8_t>(std::lround(sum[3] / (k * k)));
        }
    }
    // The surface borrows the vector's memory instead of copying it, so `icon` must outlive it.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(icon.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

void SdlWindow::FinishRendering() {
    // SDL batches draw calls; the flush hands them to the backend, and only then can glFinish wait
    // for them.
    SDL_RenderFlush(renderer_);
    if (glFinish_) glFinish_();
}

void SdlWindow::Present() { SDL_RenderPresent(renderer_); }

bool SdlWindow::ReadPixels(engine::Sprite& out, std::string& error) const {
    const engine::Vector2 size = PixelSize();
    const int w = static_cast<int>(size.x);
    const int h = static_cast<int>(size.y);
    if (w <= 0 || h <= 0) {
        error = "the window has no pixels";
        return false;
    }
    // `out` is replaced before the read, so a failed read still loses its former picture; a window
    // without pixels leaves it untouched.
    out = engine::Sprite("screenshot", w, h);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.pixels.data(),
                             w * 4) != 0) {
        error = std::string("the frame could not be read back: ") + SDL_GetError();
        return false;
    }
    // The frame is opaque; a back buffer may still hold undefined alpha.
    for (std::size_t i = 3; i < out.pixels.size(); i += 4)
        out.pixels[i] = 255;
    return true;
}

}  // namespace platform
