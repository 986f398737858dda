#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>

#include <algorithm>
#include <thread>

#include "engine/Application.h"
#include "engine/AudioBackend.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/ui/TextMeasurer.h"
#include "platform/sdl/BackdropLayer.h"
#include "platform/sdl/DrawListPainter.h"
#include "platform/sdl/MixerAudioBackend.h"
#include "platform/sdl/SdlFontSet.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSession.h"
#include "platform/sdl/SdlTextMeasurer.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto FRAME_PERIOD = std::chrono::microseconds(16667);
constexpr double FRAME_PERIOD_MS = std::chrono::duration<double, std::milli>(FRAME_PERIOD).count();
constexpr float FIRST_FRAME_SECONDS = 1.f / 60.f;

double MillisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

}  // namespace

SdlPlatform::SdlPlatform(const PlatformConfig& config) : config_(config) {}

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const PlatformConfig& config, std::string& error) {
    std::unique_ptr<SdlPlatform> self(new SdlPlatform(config));
    self->session_ = SdlSession::Start(error);
    if (!self->session_) return nullptr;
    // The font before the window: a missing font must not flash a window open and shut.
    self->fonts_ = SdlFontSet::OpenConfigured(config.fontPath, error);
    if (!self->fonts_) return nullptr;
    self->window_ = SdlWindow::Create(config.window, error);
    if (!self->window_) {
        error = "fangzhen cannot open its window: " + error;
        return nullptr;
    }
    self->FitSafeAreaToWindow();
    self->renderer_ = std::make_unique<SdlRenderer>(self->window_->Renderer(), *self->fonts_);
    self->backdrop_ =
        std::make_unique<BackdropLayer>(self->window_->Renderer(), self->window_->PixelFormat());
    self->measurer_ = std::make_unique<SdlTextMeasurer>(*self->fonts_);
    engine::ui::TextMeasurer::SetCurrent(self->measurer_.get());
    if (config.audio) self->StartAudio();
    engine::Application::SetPlatform(SDL_GetPlatform());
    self->UpdateScreen();
    engine::Log::Debug([&] {
        return "[SdlPlatform] " + self->window_->RendererName() + " renderer, font " +
               self->fonts_->File().path;
    });
    return self;
}

SdlPlatform::~SdlPlatform() {
    if (measurer_ && &engine::ui::TextMeasurer::Current() == measurer_.get())
        engine::ui::TextMeasurer::SetCurrent(nullptr);
    if (audio_) engine::AudioBackend::SetCurrent(nullptr);
}

void SdlPlatform::StartAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Warning(std::string("[SdlPlatform] no sound: ") + SDL_GetError());
        return;
    }
    // Without a device the subsystem is not stopped here: that waits for SDL's device watcher
    // thread, which sleeps in steps of 100 ms, on the way to the first frame. SDL_Quit stops it
    // once the window is gone.
    // Opening a device that is not there makes some sound libraries print pages of errors; none
    // listed (rather than an unknown count) means there is nothing to open.
    if (SDL_GetNumAudioDevices(0) == 0) {
        engine::Log::Warning("[SdlPlatform] no sound device, sound is off");
        return;
    }
    audio_ = std::make_unique<MixerAudioBackend>();
    if (!audio_->HasDevice()) {
        audio_.reset();
        return;
    }
    engine::AudioBackend::SetCurrent(audio_.get());
    // The mixer holds the subsystem as long as it plays.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlPlatform::FitSafeAreaToWindow() {
    // The safe area was given for the requested size; a window made smaller to fit the display
    // takes it at the same scale.
    if (!config_.safeArea || config_.window.width <= 0 || config_.window.height <= 0) return;
    const engine::Vector2 size = window_->WindowSize();
    const float sx = size.x / static_cast<float>(config_.window.width);
    const float sy = size.y / static_cast<float>(config_.window.height);
    engine::Rect& area = *config_.safeArea;
    area = {area.x * sx, area.y * sy, area.width * sx, area.height * sy};
}

void SdlPlatform::UpdateScreen() {
    const engine::Vector2 pixels = window_->PixelSize();
    engine::Screen::SetSize(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
    engine::Screen::SetDpi(window_->Dpi());
    if (config_.safeArea) {
        engine::Screen::SetSafeArea(*config_.safeArea);
    } else {
        engine::Screen::ClearSafeArea();
    }
    pointerSpace_.pixelSize = pixels;
    pointerSpace_.pixelRatio = window_->PixelRatio();
}

void SdlPlatform::PumpEvents() {
    SDL_Event event;
    bool resized = false;
    while (SDL_PollEvent(&event)) {
        const SdlEventTranslator::Outcome outcome = events_.Handle(event, pointerSpace_);
        quit_ = quit_ || outcome.quit;
        resized = resized || outcome.resized;
        if (outcome.texturesLost) {
            backdrop_->Invalidate();
            renderer_->SpriteCache().Clear();
            renderer_->TextCache().Clear();
        }
    }
    if (resized) UpdateScreen();
}

void SdlPlatform::Draw(engine::World& world) {
    engine::ui::BuildDrawList(world, drawList_);
    renderer_->BeginFrame();
    // The backdrop covers the whole frame, so the frame needs no clearing under it.
    const std::vector<std::uint8_t>& drawn =
        backdrop_->Draw(drawList_, *renderer_, config_.clearColor);
    DrawListPainter::Paint(drawList_, *renderer_, drawn);
    renderer_->EndFrame();
}

void SdlPlatform::Pace(Clock::time_point frameStart) {
    // Vsync normally holds the frame rate; this covers displays and renderers without it (a hidden
    // window, a virtual display, the software renderer). Frames are due on a steady 60 Hz schedule;
    // a late frame starts the schedule over instead of hurrying the next ones.
    const Clock::time_point now = Clock::now();
    nextFrameDue_ = (nextFrameDue_ ? *nextFrameDue_ : frameStart) + FRAME_PERIOD;
    if (*nextFrameDue_ <= now) {
        nextFrameDue_ = now;
        return;
    }
    std::this_thread::sleep_until(*nextFrameDue_);
}

bool SdlPlatform::RunFrame(engine::World& world) {
    const Clock::time_point frameStart = Clock::now();
    PumpEvents();
    if (quit_ || engine::Application::IsQuitRequested()) {
        quit_ = true;
        return false;
    }
    float dt = FIRST_FRAME_SECONDS;
    if (lastFrameStart_) {
        dt = static_cast<float>(
            std::chrono::duration<double>(frameStart - *lastFrameStart_).count());
        dt = std::clamp(dt, 0.f, config_.maxFrameSeconds);
    }
    lastFrameStart_ = frameStart;
    if (beforeStep_) beforeStep_();
    world.Step(dt);
    if (engine::Application::IsQuitRequested()) {
        quit_ = true;
        return false;
    }
    Draw(world);
    window_->FinishRendering();
    Clock::time_point ready = Clock::now();
    window_->Present();
    // Presenting is work too (the software renderer copies the frame to the display), unless a
    // graphics card's vsync makes it wait for the refresh.
    if (window_->IsSoftware() || !window_->VsyncEnabled()) ready = Clock::now();
    // The work between frames (writing what changed) holds no picture back unless it runs
    // past the frame's period and so delays the next one: then it counts as this frame's.
    const Clock::time_point shown = Clock::now();
    world.FrameShown().Raise();
    const double betweenMs = MillisecondsBetween(shown, Clock::now());
    if (startupMs_ < 0) {
        startupMs_ = MillisecondsBetween(config_.startTime, shown);
    } else {
        // Screenshots taken during the frame (a script's) are not the game's work.
        const double frameMs = MillisecondsBetween(frameStart, ready) - captureMs_;
        frameTimes_.Record(frameMs + betweenMs > FRAME_PERIOD_MS ? frameMs + betweenMs : frameMs);
    }
    captureMs_ = 0;
    Pace(frameStart);
    return true;
}

void SdlPlatform::Run(engine::World& world, const std::function<void()>& beforeStep) {
    if (beforeStep) beforeStep_ = beforeStep;
    while (RunFrame(world)) {
    }
}

bool SdlPlatform::CaptureFrame(engine::World& world, engine::Sprite& out, std::string& error) {
    const Clock::time_point start = Clock::now();
    Draw(world);
    const bool read = window_->ReadPixels(out, error);
    captureMs_ += MillisecondsBetween(start, Clock::now());
    return read;
}

ScreenshotResult SdlPlatform::SaveScreenshot(engine::World& world, const std::string& path) {
    const Clock::time_point start = Clock::now();
    const double before = captureMs_;
    engine::Sprite frame;
    ScreenshotResult result;
    if (CaptureFrame(world, frame, result.error)) result = ScreenshotFile::WritePng(frame, path);
    // The whole capture, encoding included, instead of the part CaptureFrame counted.
    captureMs_ = before + MillisecondsBetween(start, Clock::now());
    return result;
}

}  // namespace platform
