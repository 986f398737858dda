#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/MemoryPrefsBackend.h"
#include "engine/RecordingAudioBackend.h"
#include "engine/World.h"

// The headless world every behaviour test starts from: a fresh world, an empty in-memory
// preference store, a calendar frozen at a chosen instant and local offset, seeded randomness,
// a private data directory and a captured log. The destructor tears the world down first and
// then restores the process-wide state.
class TestWorld {
public:
    struct Options {
        // 2026-12-23T12:00:00+08:00.
        engine::DateTime utcNow = engine::DateTime::FromParts(2026, 12, 23, 4, 0, 0, true);
        int localOffsetMinutes = 8 * 60;
        std::uint64_t seed = 20261223;
    };

    TestWorld();
    explicit TestWorld(const Options& options);
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    engine::World& World() { return *world_; }
    // The committed preference values and the number of saves.
    engine::MemoryPrefsBackend& Prefs() { return *prefs_; }
    engine::LogCapture& Log() { return log_; }
    const std::filesystem::path& DataDirectory() const { return dataDirectory_; }

    // Frames of game time (the calendar does not move with them).
    void Step(float seconds = 1.f / 60.f) { world_->Step(seconds); }
    void Advance(double seconds, float frameSeconds = 1.f / 60.f) {
        world_->Advance(seconds, frameSeconds);
    }
    // Moves the frozen calendar.
    void SetUtcNow(const engine::DateTime& utc);
    void AdvanceClock(double seconds);

    // Everything played while the world exists, and at which volume.
    engine::RecordingAudioBackend& Audio() { return audio_; }

private:
    static void ResetDeviceState();

    engine::LogCapture log_;  // first in, last out: captures the teardown too
    engine::RecordingAudioBackend audio_;
    engine::AudioBackend* previousAudio_ = nullptr;
    std::filesystem::path dataDirectory_;
    engine::MemoryPrefsBackend* prefs_ = nullptr;
    std::unique_ptr<engine::World> world_;
};
