#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Color.h"
#include "engine/Sprite.h"
#include "engine/Vector2.h"
#include "engine/ui/DrawList.h"
#include "platform/sdl/FrameTimeRecorder.h"
#include "platform/sdl/InputRouter.h"
#include "platform/sdl/ScreenshotFile.h"
#include "platform/sdl/SdlEventTranslator.h"
#include "platform/sdl/SdlWindow.h"

namespace engine {
class World;
}

namespace platform {

class BackdropLayer;
class MixerAudioBackend;
class SdlFontSet;
class SdlRenderer;
class SdlSession;
class SdlTextMeasurer;

struct PlatformConfig {
    WindowConfig window;
    // A font file (--font); empty: the Chinese font fontconfig finds.
    std::string fontPath;
    // A simulated safe area (--safe-area) in screen pixels from the lower-left corner.
    std::optional<engine::Rect> safeArea;
    bool audio = true;
    // A frame that took longer (a stall, a debugger) advances the game by this much only.
    float maxFrameSeconds = 0.25f;
    engine::Color clearColor = engine::Color::Black();
    // The start-up time is measured from here to the first frame on screen.
    std::chrono::steady_clock::time_point startTime = std::chrono::steady_clock::now();
};

// The desktop platform: SDL2 window, input, drawing, text and sound. While it exists the engine's
// Screen follows the window, its text measurer is the platform's, and its audio goes to SDL2_mixer
// (when enabled and a device opens).
//
// Each frame: poll events (queued as engine input) -> World::Step(real time, clamped) -> draw list
// -> draw -> present, paced to 60 frames per second (vsync where the display has it).
class SdlPlatform {
public:
    // Fails with a message for the player: no display (how to get one, and that --selfplay needs
    // none), no usable font (naming --font), no window.
    static std::unique_ptr<SdlPlatform> Create(const PlatformConfig& config, std::string& error);
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // One frame. False once the window was closed or the game asked to quit; nothing is drawn then.
    bool RunFrame(engine::World& world);
    // Frames until quitting. `beforeStep` runs every frame after input was read and before the
    // world steps (a script queues its taps there).
    void Run(engine::World& world, const std::function<void()>& beforeStep = {});
    void SetBeforeStep(std::function<void()> beforeStep) { beforeStep_ = std::move(beforeStep); }

    // Draws the world as it stands (without stepping it) and reads the frame back.
    bool CaptureFrame(engine::World& world, engine::Sprite& out, std::string& error);
    // The same, written as a PNG file.
    ScreenshotResult SaveScreenshot(engine::World& world, const std::string& path);

    // Milliseconds of work per frame (input, step, drawing and presenting the frame; not the wait
    // for the display's refresh where a graphics card's vsync makes presenting wait for it, nor
    // screenshots taken). The first frame counts as start-up.
    FrameTimeRecorder& FrameTimes() { return frameTimes_; }
    const FrameTimeRecorder& FrameTimes() const { return frameTimes_; }
    // From PlatformConfig::startTime to the first frame on screen; negative before it.
    double StartupMilliseconds() const { return startupMs_; }

    bool QuitRequested() const { return quit_; }
    void RequestQuit() { quit_ = true; }

    SdlWindow& Window() { return *window_; }
    SdlRenderer& Renderer() { return *renderer_; }
    BackdropLayer& Backdrop() { return *backdrop_; }
    SdlFontSet& Fonts() { return *fonts_; }
    // Null when sound is off or no device opened.
    MixerAudioBackend* Audio() { return audio_.get(); }

private:
    explicit SdlPlatform(const PlatformConfig& config);
    void StartAudio();
    void FitSafeAreaToWindow();
    void PumpEvents();
    void UpdateScreen();
    void Draw(engine::World& world);
    void Pace(std::chrono::steady_clock::time_point frameStart);

    PlatformConfig config_;
    // Declared first, destroyed last: everything below needs SDL running.
    std::unique_ptr<SdlSession> session_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<SdlFontSet> fonts_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<BackdropLayer> backdrop_;
    std::unique_ptr<SdlTextMeasurer> measurer_;
    std::unique_ptr<MixerAudioBackend> audio_;

    SdlEventTranslator events_;
    PointerSpace pointerSpace_;
    engine::ui::DrawList drawList_;
    FrameTimeRecorder frameTimes_;
    std::function<void()> beforeStep_;
    std::optional<std::chrono::steady_clock::time_point> lastFrameStart_;
    std::optional<std::chrono::steady_clock::time_point> nextFrameDue_;
    double startupMs_ = -1;
    double captureMs_ = 0;  // spent on screenshots during the current frame
    bool quit_ = false;
};

}  // namespace platform
