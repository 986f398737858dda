#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Sprite.h"
#include "engine/Vector2.h"

struct SDL_Window;
struct SDL_Renderer;

namespace platform {

enum class RendererChoice {
    // The graphics card when there is one, otherwise SDL's software renderer; SDL_RENDER_DRIVER
    // in the environment decides when set.
    Automatic = 0,
    Accelerated = 1,
    Software = 2,
};

struct WindowConfig {
    // Window size in the desktop's units (points); the drawable may have more pixels on a
    // high-DPI display.
    int width = 540;
    int height = 960;
    // A size the player chose (warned about when it has to shrink); either way the window shrinks,
    // aspect kept, to fit the display.
    bool sizeChosen = false;
    std::string title = "方阵";
    bool vsync = true;
    RendererChoice renderer = RendererChoice::Automatic;
};

// A resizable, high-DPI-aware window and its accelerated renderer.
class SdlWindow {
public:
    static std::unique_ptr<SdlWindow> Create(const WindowConfig& config, std::string& error);
    // The size a window gets: a size that would not fit the display shrinks to fit (true then).
    static bool FitToDisplay(int& width, int& height);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* Window() const { return window_; }
    SDL_Renderer* Renderer() const { return renderer_; }
    const std::string& RendererName() const { return rendererName_; }
    bool IsSoftware() const { return rendererName_ == "software"; }
    // The pixel format of the window's pixels (an SDL_PIXELFORMAT_ value).
    std::uint32_t PixelFormat() const;
    bool VsyncEnabled() const { return vsync_; }

    // Drawable pixels: the screen size the game lays itself out in.
    engine::Vector2 PixelSize() const;
    engine::Vector2 WindowSize() const;
    // Drawable pixels per window unit along x and y (1 unless the display is high-DPI).
    engine::Vector2 PixelRatio() const;
    // Pixels per inch of the drawable (the display's dpi times the pixel ratio; a desktop's 96
    // when the display does not say).
    float Dpi() const;

    void SetIcon(const engine::Sprite& picture);

    // Waits until everything drawn so far has reached the frame (not the display's refresh),
    // so the time until here is the frame's real work.
    void FinishRendering();
    void Present();
    // The frame drawn so far (before Present), as an opaque RGBA picture.
    bool ReadPixels(engine::Sprite& out, std::string& error) const;

private:
    SdlWindow() = default;
    bool CreateRenderer(const WindowConfig& config);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::string rendererName_;
    bool vsync_ = false;
    void (*glFinish_)() = nullptr;
};

}  // namespace platform
